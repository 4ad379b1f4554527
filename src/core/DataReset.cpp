#include "core/DataReset.h"

namespace core {

void resetBusinessData(Connection &main, const ResetChoice &choice)
{
    QStringList statements;
    if (choice.members)
        statements << QStringLiteral("delete from 零售会员") << QStringLiteral("delete from 充值记录")
                   << QStringLiteral("delete from 积分兑换记录");
    if (choice.stock)
        statements << QStringLiteral("delete from 库存总表") << QStringLiteral("delete from 库存尺码表")
                   << QStringLiteral("update 商品列表 set 数量=0")
                   << QStringLiteral("delete from 出库入库总表")
                   << QStringLiteral("delete from 出库入库明细表") << QStringLiteral("delete from 批发明细表")
                   << QStringLiteral("delete from 销售明细表") << QStringLiteral("delete from 销售总表")
                   // The analysis' summaries of those lines go with them.
                   << QStringLiteral("delete from 销售待汇总") << QStringLiteral("delete from 销售日汇总")
                   << QStringLiteral("delete from 销售商品汇总") << QStringLiteral("delete from 销售尺码汇总")
                   << QStringLiteral("delete from 出库入库尺码明细");
    if (choice.goods)
        statements << QStringLiteral("delete from 商品列表");
    Transaction tx(main);
    for (const QString &s : statements)
        main.run(s);
    tx.commit();
}

} // namespace core
