#include "checkout/CheckoutScreens.h"

#include "checkout/Uxiaoshou_chaxun.h"
#include "checkout/Uxiaoshou_fenxi.h"
#include "checkout/Uxiaoshou_fukuan.h"
#include "checkout/Uxiaoshou_tuihuo.h"
#include "shell/Umain.h"

#include <QScreen>

namespace ui {

void installCheckoutScreens(TFmain &main, TDM &dm, OperatorContext &ctx)
{
    auto *till = new TFxiaoshou_fukuan(dm, ctx, &main);
    QObject::connect(till, &TFxiaoshou_fukuan::salePosted, &main, &TFmain::shuaxinmain);
    // The till fills the whole screen. The geometry is set as well because a
    // till without a window manager ignores the full-screen state.
    main.registerScreen(QStringLiteral("日常销售"), QStringLiteral("前台零售"), [till, &main] {
        if (QScreen *screen = main.screen())
            till->setGeometry(screen->geometry());
        till->setWindowState(till->windowState() | Qt::WindowFullScreen);
        till->exec();
        main.shuaxinmain();
    });
    auto *returns = new TFxiaoshou_tuihuo(dm, ctx, &main);
    // Reached from the toolbar only, under the right of the till.
    main.registerScreen(QStringLiteral("日常销售"), QStringLiteral("顾客退货"), [returns, &main] {
        returns->exec();
        main.shuaxinmain();
    });
    auto *query = new TFxiaoshou_chaxun(dm, &main);
    main.registerScreen(QStringLiteral("日常销售"), QStringLiteral("销售查询"), [query] { query->exec(); });
    auto *analysis = new TFxiaoshou_fenxi(dm, &main);
    main.registerScreen(QStringLiteral("日常销售"), QStringLiteral("销售分析"),
                        [analysis] { analysis->exec(); });
}

} // namespace ui
