#include "goods/GoodsScreens.h"

#include "goods/Ufendian_shezhi.h"
#include "goods/Ukufang_list.h"
#include "goods/Upinpai_list.h"
#include "goods/Ushangpin_chima.h"
#include "goods/Ushangpin_leibie.h"
#include "goods/Ushangpin_list.h"
#include "goods/Uyanse_list.h"
#include "shell/Umain.h"

namespace ui {

template <class Screen>
static void add(TFmain &main, TDM &dm, const char *item)
{
    auto *screen = new Screen(dm, &main);
    main.registerScreen(QStringLiteral("基础资料"), QString::fromUtf8(item), [screen] { screen->exec(); });
}

void installGoodsScreens(TFmain &main, TDM &dm, OperatorContext &)
{
    add<TFshangpin_leibie>(main, dm, "商品类别设置");
    add<TFshangpin_chima>(main, dm, "商品尺码设置");
    add<TFyanse_list>(main, dm, "商品颜色设置");
    add<TFshangpin_list>(main, dm, "商品设置");
    add<TFfendian_shezhi>(main, dm, "分店设置");
    add<TFkufang_list>(main, dm, "库房设置");
    add<TFpinpai_list>(main, dm, "品牌设置");
}

} // namespace ui
