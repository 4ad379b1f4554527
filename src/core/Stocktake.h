#pragma once
// The stocktake (盘点) of one warehouse, optionally of some categories or brands only:
//  1. startStocktake() records what the books hold at that moment, per article, size and colour
//     (盘点明细), for the articles in scope;
//  2. addCountedPieces() adds what a person counted, as rows of their own (盘点录入): a count may
//     take many sittings on many workstations, and what they count adds up, as nothing is ever
//     read, changed and written back;
//  3. stocktakeVariance() sets books against count: expected, counted, the difference in pieces,
//     at the preset cost and at the retail price;
//  4. postStocktake() books (counted - expected) onto the stock through the ledger, so that what
//     was sold or received while the count went on stays booked, as a "库存盘点" document with a
//     number of its own. A count is posted once.
// An article of which nobody counted a single piece is "not counted": the posting leaves it as
// it is or counts it as nothing, as the person chooses. Of an article that was counted, a size
// nobody counted was found empty.
#include "core/SalesQuery.h"
#include "core/SizeColorMatrix.h"

#include <QDateTime>
#include <optional>

namespace core {

struct StocktakeScope {
    QString warehouse;
    QStringList categories, brands; // empty: every one
    QString employee;
};

struct Stocktake {
    qint64 id = 0;
    QString warehouse;
    QStringList categories, brands;
    QDateTime started;
    bool posted = false;
    QString number; // the document's, once posted
};

// What the posting does with the articles nobody counted.
enum class Uncounted { Keep, Zero };

// Starts a count and records the books of its scope; returns its id. Refuses an empty or unknown
// warehouse.
qint64 startStocktake(Connection &main, const StocktakeScope &scope);
std::optional<Stocktake> readStocktake(Connection &main, qint64 id);
// Every count, newest first: id, 库房名称, 开始时间, 状态 ("盘点中", "已过账"), 单据编号, 范围.
ResultSet stocktakeList(Connection &main);
// "全部商品", or the categories and brands the count covers.
QString scopeText(const Stocktake &s);

// Adds (sign +1) or takes back (sign -1, a correction) the pieces of one article. Refuses a
// posted count, an article outside the count's scope, and a matrix without pieces.
void addCountedPieces(Connection &main, qint64 stocktake, qint64 goodsCode, const SizeColorMatrix &pieces,
                      int sign, const QString &operatorName);
// The article a counter typed or scanned: the one with that article number, else the first whose
// number contains the text, as the till finds it.
std::optional<qint64> findArticle(Connection &main, const QString &text);
// Whether the count still takes pieces of that article; throws Refusal saying why not.
void checkCountable(Connection &main, qint64 stocktake, qint64 goodsCode);
// What has been counted of an article so far, on its sizes and colours.
SizeColorMatrix countedPieces(Connection &main, qint64 stocktake, qint64 goodsCode);

struct VarianceRow {
    qint64 goodsCode = 0;
    QString article, name, size, color;
    bool articleCounted = false; // any piece of the article counted
    Quantity expected, counted, difference;
    Money cost, retail;                     // 预设进价, 零售价格
    Money costDifference, retailDifference; // the difference at each
};
struct Variance {
    QList<VarianceRow> rows; // by article, size and colour
    Quantity expected, counted, difference;
    Money costDifference, retailDifference;
};
// What has been counted so far per article (商品编码, 货号, 商品名称, 数量), the latest first.
ResultSet countedArticles(Connection &main, qint64 stocktake);
// The books set against the count, read in one statement. `onlyDifferences` leaves out the rows
// whose difference is nothing; the totals are those of the rows returned.
Variance stocktakeVariance(Connection &main, qint64 stocktake, bool onlyDifferences = false);

// The variance as rows to show, print and export: 货号, 商品名称, 尺码, 颜色, 账面数量, 实盘数量,
// 差异数量, 进价, 进价差异, 零售价格, 零售差异, 未盘 ("未盘" for an article nobody counted).
ResultSet varianceTable(const Variance &v);
// Those columns as a sheet's columns.
const QList<SalesColumn> &varianceColumns();

// Books the count in one transaction and returns the document number ("PD" + day + four digits).
// Refuses a count posted already (by this or another workstation) and a posting that would
// change nothing because nothing was counted.
QString postStocktake(Connection &main, qint64 stocktake, Uncounted uncounted, const QString &employee);

} // namespace core
