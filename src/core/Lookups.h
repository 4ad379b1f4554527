#pragma once
// The short lists that the drop-downs and trees of the screens offer: branches, warehouses,
// regions, the goods' types, size rules, colour groups and brands, the members' types. Each
// comes in the order its screen has always shown.
#include "db/Connection.h"

namespace core {
using namespace db;

enum class Lookup {
    Branches,      // 分店, in the order they were made
    Warehouses,    // 库房名称 of every branch, in the order they were made
    GoodsTypes,    // 商品类型
    SizeRules,     // 尺码规则
    ColourGroups,  // 颜色组
    Brands,        // 品牌
    Regions,       // 区域, by name
    CustomerTypes, // 客户类型, as the table keeps them
};

QStringList lookupList(Connection &c, Lookup which);

// The warehouses of one branch, in the order they were made.
QStringList warehousesOfBranch(Connection &c, const QString &branch);

// Whether a warehouse of that name is on file (letter case aside).
bool isWarehouse(Connection &c, const QString &name);

// `column` of the rows of `table` whose `keyColumn` holds `key`, in the order they were made
// (the sizes of a size rule, say). The names are the program's own, never typed text.
QStringList namesWhere(Connection &c, const QString &table, const QString &column, const QString &keyColumn,
                       const QString &key);

} // namespace core
