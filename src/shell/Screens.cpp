#include "Screens.h"

#include "CheckoutScreens.h"
#include "GoodsScreens.h"
#include "MembersScreens.h"
#include "ReceiptScreens.h"
#include "StockScreens.h"
#include "Ucaozuoyuan_list.h"
#include "Umain.h"
#include "Ushujv_chushihua.h"
#include "Uxiugai_mima.h"

void installShellScreens(TFmain &main, TDM &dm, OperatorContext &ctx)
{
    auto *operators = new Tcaozuoyuan_list(dm, ctx, &main);
    auto *password = new Txiugai_mima(dm, ctx, &main);
    auto *reset = new TFshujv_chushihua(dm, &main);
    main.registerScreen(QStringLiteral("系统"), QStringLiteral("权限管理"),
                        [operators] { operators->exec(); });
    main.registerScreen(QStringLiteral("系统"), QStringLiteral("密码修改"), [password] { password->exec(); });
    main.registerScreen(QStringLiteral("系统"), QStringLiteral("数据初始化"), [reset] { reset->exec(); });
}

void installScreens(TFmain &main, TDM &dm, OperatorContext &ctx)
{
    installShellScreens(main, dm, ctx);
    installGoodsScreens(main, dm, ctx);
    installMembersScreens(main, dm, ctx);
    installStockScreens(main, dm, ctx);
    installCheckoutScreens(main, dm, ctx);
    installReceiptScreens(main, dm, ctx);
}
