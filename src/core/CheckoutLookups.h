#pragma once
// What the checkout screens read to fill their lists and pickers: the shopping guides, the
// member search, an article's stock by size and colour, the till's first match for a typed
// article number, and the customer return's composed lines.
#include "core/SaleList.h"
#include "core/SizeColorMatrix.h"
#include "db/PagedSource.h"

#include <functional>
#include <optional>

namespace core {
using namespace db;

// The shopping guides' names in order of entry (导购员).
QStringList shoppingGuides(Connection &main);

// Members whose card, telephone or name contains `text`, for the member lookup's list.
ListQuery memberSearchQuery(const QString &text);
// The same list with no member in it (the lookup before a search).
ListQuery noMembersQuery();

// An article's stock in a warehouse on the sizes of its rule and the colours of its group.
SizeColorMatrix warehouseSizeStock(Connection &main, const QString &sizeRule, const QString &colorGroup,
                                   qint64 goodsCode, const QString &warehouse);

// An article as the till adds it: the line's goods and the rule and group its picker shows.
struct TillGoods {
    SaleGoods goods;
    QString sizeRule, colorGroup;
};
// From a row of the till's lookup (tillLookupQuery); `column` answers by column name.
TillGoods tillGoodsFrom(const std::function<Value(const QString &)> &column);
// The first article the lookup finds for the whole text, read at once.
std::optional<TillGoods> firstTillGoods(Connection &main, const QString &text);

// The lines composed for a customer return (入库临时表), in entry order.
ResultSet customerReturnLines(Connection &temp);

} // namespace core
