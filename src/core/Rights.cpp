#include "core/Rights.h"

namespace core {

const QList<RightsGroup> &rightsGroups()
{
    static const QList<RightsGroup> groups = {
        {1,
         QStringLiteral("1. 基础资料"),
         QStringLiteral("基础资料"),
         {QStringLiteral("商品类别设置"), QStringLiteral("商品尺码设置"), QStringLiteral("商品颜色设置"),
          QStringLiteral("商品设置"), QStringLiteral("分店设置"), QStringLiteral("库房设置"),
          QStringLiteral("品牌设置"), QStringLiteral("导购员设置"), QStringLiteral("区域设置")},
         {QStringLiteral("商品类别设置"), QStringLiteral("商品尺码设置"), QStringLiteral("商品颜色设置"),
          QStringLiteral("商品设置"), QStringLiteral("分店设置"), QStringLiteral("库房设置"),
          QStringLiteral("品牌设置"), QStringLiteral("导购员设置"), QStringLiteral("区域设置")}},
        {2,
         QStringLiteral("2. 客户资料"),
         QStringLiteral("客户资料"),
         {QStringLiteral("零售会员"), QStringLiteral("批发客户"), QStringLiteral("供货商管理"),
          QStringLiteral("零售会员类型设置")},
         {QStringLiteral("零售会员"), QStringLiteral("批发客户"), QStringLiteral("供货商管理"),
          QStringLiteral("零售会员类型")}},
        {3,
         QStringLiteral("3. 库存管理"),
         QStringLiteral("库存管理"),
         {QStringLiteral("采购进货"), QStringLiteral("采购退货"), QStringLiteral("库存调拨"),
          QStringLiteral("库存盘点")},
         {QStringLiteral("采购进货"), QStringLiteral("采购退货"), QStringLiteral("库存调拨"),
          QStringLiteral("库存盘点")}},
        {4,
         QStringLiteral("4. 日常销售"),
         QStringLiteral("日常销售"),
         {QStringLiteral("前台零售"), QStringLiteral("销售查询"), QStringLiteral("商品批发"),
          QStringLiteral("顾客退货"), QStringLiteral("交班记录"), QStringLiteral("销售分析")},
         {QStringLiteral("前台零售"), QStringLiteral("销售查询"), QStringLiteral("商品批发"),
          QStringLiteral("顾客退货"), QStringLiteral("交班记录"), QStringLiteral("销售分析")}},
        {5,
         QStringLiteral("5. 系统设置"),
         QStringLiteral("系统"),
         {QStringLiteral("系统设置"), QStringLiteral("权限管理"), QStringLiteral("密码修改"),
          QStringLiteral("数据初始化"), QStringLiteral("数据备份"), QStringLiteral("数据恢复")},
         {QStringLiteral("系统设置"), QStringLiteral("权限管理"), QStringLiteral("密码修改"),
          QStringLiteral("数据初始化"), QStringLiteral("数据备份"), QStringLiteral("数据恢复")}},
    };
    return groups;
}

QString rightsOf(const OperatorContext &ctx, int column)
{
    switch (column) {
    case 1: return ctx.right1;
    case 2: return ctx.right2;
    case 3: return ctx.right3;
    case 4: return ctx.right4;
    case 5: return ctx.right5;
    }
    return QString();
}

bool mayUse(const OperatorContext &ctx, const QString &menu, const QString &item)
{
    // Handing over one's own shift belongs to whoever may work the till.
    if (menu == QStringLiteral("日常销售") && item == QStringLiteral("交班"))
        return mayUse(ctx, menu, QStringLiteral("前台零售"));
    for (const RightsGroup &g : rightsGroups()) {
        if (g.menu != menu)
            continue;
        const int pos = int(g.menuItems.indexOf(item)) + 1;
        return pos > 0 && OperatorContext::granted(rightsOf(ctx, g.column), pos);
    }
    return false;
}

} // namespace core
