#include "checkout/CheckoutScreens.h"

#include "checkout/Ujiaoban.h"
#include "checkout/Ujiaoban_jilu.h"
#include "checkout/Uxiaoshou_chaxun.h"
#include "checkout/Uxiaoshou_fenxi.h"
#include "checkout/Uxiaoshou_fukuan.h"
#include "checkout/Uxiaoshou_tuihuo.h"
#include "core/Rights.h"
#include "shell/MessageBox.h"
#include "shell/Umain.h"

#include <QScreen>

namespace ui {

void installCheckoutScreens(TFmain &main, TDM &dm, OperatorContext &ctx)
{
    auto *till = new TFxiaoshou_fukuan(dm, ctx, &main);
    QObject::connect(till, &TFxiaoshou_fukuan::salePosted, &main, &TFmain::shuaxinmain);
    // The till fills the whole screen. The geometry is set as well because a
    // till without a window manager ignores the full-screen state.
    const auto openTill = [till, &main] {
        if (QScreen *screen = main.screen())
            till->setGeometry(screen->geometry());
        till->setWindowState(till->windowState() | Qt::WindowFullScreen);
        till->exec();
        main.shuaxinmain();
    };
    main.registerScreen(QStringLiteral("日常销售"), QStringLiteral("前台零售"), openTill);
    auto *returns = new TFxiaoshou_tuihuo(dm, ctx, &main);
    main.registerScreen(QStringLiteral("日常销售"), QStringLiteral("顾客退货"), [returns, till, openTill, &main, &ctx] {
        returns->exec();
        main.shuaxinmain();
        if (!returns->wantsReceiptReturn())
            return;
        // A return against the receipt moves money and points: it is the till's, under its right.
        if (!mayUse(ctx, QStringLiteral("日常销售"), QStringLiteral("前台零售"))) {
            Msg::info(&main, QStringLiteral("按小票退货在前台零售中办理，您没有前台零售的权限"));
            return;
        }
        till->askReceiptOnShow();
        openTill();
    });
    auto *handover = new TFjiaoban(dm, ctx, &main);
    main.registerScreen(QStringLiteral("日常销售"), QStringLiteral("交班"), [handover] {
        if (handover->prepare())
            handover->exec();
    });
    auto *shifts = new TFjiaoban_jilu(dm, ctx, &main);
    main.registerScreen(QStringLiteral("日常销售"), QStringLiteral("交班记录"), [shifts] { shifts->exec(); });
    auto *query = new TFxiaoshou_chaxun(dm, &main);
    main.registerScreen(QStringLiteral("日常销售"), QStringLiteral("销售查询"), [query] { query->exec(); });
    auto *analysis = new TFxiaoshou_fenxi(dm, &main);
    main.registerScreen(QStringLiteral("日常销售"), QStringLiteral("销售分析"),
                        [analysis] { analysis->exec(); });
}

} // namespace ui
