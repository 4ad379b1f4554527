#include "app/Screens.h"

#include "checkout/CheckoutScreens.h"
#include "checkout/ReceiptScreens.h"
#include "goods/GoodsScreens.h"
#include "members/MembersScreens.h"
#include "shell/ShellScreens.h"
#include "stock/StockScreens.h"

namespace app {
using namespace ui;

void installScreens(TFmain &main, TDM &dm, OperatorContext &ctx)
{
    installShellScreens(main, dm, ctx);
    installGoodsScreens(main, dm, ctx);
    installMembersScreens(main, dm, ctx);
    installStockScreens(main, dm, ctx);
    installCheckoutScreens(main, dm, ctx);
    installReceiptScreens(main, dm, ctx);
}

} // namespace app
