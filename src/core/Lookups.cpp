#include "core/Lookups.h"

#include "db/Query.h"

namespace core {
using namespace db;

QStringList lookupList(Connection &c, Lookup which)
{
    switch (which) {
    case Lookup::Branches: return firstColumn(c, QStringLiteral("select 分店 from 分店 order by id"));
    case Lookup::Warehouses:
        return firstColumn(c, QStringLiteral("select 库房名称 from 库房名称 order by id"));
    case Lookup::GoodsTypes:
        return firstColumn(c, QStringLiteral("select 商品类型 from 商品类型 order by id"));
    case Lookup::SizeRules:
        return firstColumn(c, QStringLiteral("select 尺码规则 from 尺码规则 order by id"));
    case Lookup::ColourGroups: return firstColumn(c, QStringLiteral("select 颜色组 from 颜色组 order by id"));
    case Lookup::Brands: return firstColumn(c, QStringLiteral("select 品牌 from 品牌 order by id"));
    case Lookup::Regions: return firstColumn(c, QStringLiteral("select 区域 from 区域 order by 区域"));
    case Lookup::CustomerTypes: return firstColumn(c, QStringLiteral("select 客户类型 from 客户类型"));
    }
    return {};
}

QStringList warehousesOfBranch(Connection &c, const QString &branch)
{
    return namesWhere(c, QStringLiteral("库房名称"), QStringLiteral("库房名称"), QStringLiteral("所属分店"),
                      branch);
}

bool isWarehouse(Connection &c, const QString &name)
{
    Query q(c, QStringLiteral("select id from 库房名称 where 库房名称=:库房名称"));
    q.bindText(QStringLiteral("库房名称"), name.trimmed()).open();
    return !q.eof();
}

QStringList namesWhere(Connection &c, const QString &table, const QString &column, const QString &keyColumn,
                       const QString &key)
{
    Query q(c, QStringLiteral("select %1 from %2 where %3=:key order by id").arg(column, table, keyColumn));
    q.bindText(QStringLiteral("key"), key).open();
    QStringList out;
    for (; !q.eof(); q.next())
        out << q.valueAt(q.rowIndex(), 0).asString();
    return out;
}

} // namespace core
