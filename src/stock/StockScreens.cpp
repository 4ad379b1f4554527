#include "stock/StockScreens.h"

#include "shell/Umain.h"
#include "stock/Ucaigou_jinhuo.h"
#include "stock/Ucaigou_tuihuo.h"
#include "stock/Ukucun_diaobo.h"
#include "stock/Ukucun_pandian.h"
#include "stock/Ushangpin_pifa.h"

namespace ui {

void installStockScreens(TFmain &main, TDM &dm, OperatorContext &ctx)
{
    auto *receipt = new TFcaigou_jinhuo(dm, ctx, &main);
    auto *ret = new TFcaigou_tuihuo(dm, ctx, &main);
    // The stock overview shows what the document changed as soon as the screen closes.
    main.registerScreen(QStringLiteral("库存管理"), QStringLiteral("采购进货"), [receipt, &main] {
        receipt->exec();
        main.shuaxinmain();
    });
    main.registerScreen(QStringLiteral("库存管理"), QStringLiteral("采购退货"), [ret, &main] {
        ret->exec();
        main.shuaxinmain();
    });
    auto *transfer = new TFkucun_diaobo(dm, ctx, &main);
    main.registerScreen(QStringLiteral("库存管理"), QStringLiteral("库存调拨"), [transfer, &main] {
        transfer->exec();
        main.shuaxinmain();
    });
    auto *stocktake = new TFkucun_pandian(dm, ctx, &main);
    main.registerScreen(QStringLiteral("库存管理"), QStringLiteral("库存盘点"), [stocktake, &main] {
        stocktake->exec();
        main.shuaxinmain();
    });
    // The wholesale sale belongs with the day's sales; it stays open from one sale to the next.
    auto *wholesale = new TFshangpin_pifa(dm, ctx, &main);
    main.registerScreen(QStringLiteral("日常销售"), QStringLiteral("商品批发"), [wholesale, &main] {
        wholesale->exec();
        main.shuaxinmain();
    });
}

} // namespace ui
