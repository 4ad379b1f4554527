#include "CheckoutScreens.h"

#include "Umain.h"
#include "Uxiaoshou_tuihuo.h"

void installCheckoutScreens(TFmain &main, TDM &dm, OperatorContext &ctx)
{
    auto *returns = new TFxiaoshou_tuihuo(dm, ctx, &main);
    // Reached from the toolbar only, under the right of the till.
    main.registerScreen(QStringLiteral("日常销售"), QStringLiteral("顾客退货"), [returns, &main] {
        returns->exec();
        main.shuaxinmain();
    });
}
