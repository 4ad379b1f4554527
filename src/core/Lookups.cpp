#include "core/Lookups.h"

#include "db/Query.h"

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
    Query q(c, QStringLiteral("select 库房名称 from 库房名称 where 所属分店=:所属分店 order by id"));
    q.bindText(QStringLiteral("所属分店"), branch).open();
    QStringList out;
    for (; !q.eof(); q.next())
        out << q.str(QStringLiteral("库房名称"));
    return out;
}
