#include "members/MembersScreens.h"

#include "members/Udaogouyuan_list.h"
#include "members/Ugonghuoshang_list.h"
#include "members/Ukehu_leixing_list.h"
#include "members/Ukehu_list.h"
#include "members/Upifa_kehu_list.h"
#include "members/Uquyu_list.h"
#include "shell/Umain.h"

namespace ui {

template <class Screen>
static Screen *add(TFmain &main, TDM &dm, const char *menu, const char *item)
{
    auto *screen = new Screen(dm, &main);
    main.registerScreen(QString::fromUtf8(menu), QString::fromUtf8(item), [screen] { screen->exec(); });
    return screen;
}

void installMembersScreens(TFmain &main, TDM &dm, OperatorContext &ctx)
{
    add<Tkehu_list>(main, dm, "客户资料", "零售会员")->setCashier(&ctx);
    add<TFpifa_kehu_list>(main, dm, "客户资料", "批发客户");
    add<TFgonghuoshang_list>(main, dm, "客户资料", "供货商管理");
    add<TFkehu_leixing_list>(main, dm, "客户资料", "零售会员类型");
    add<TFdaogouyuan_list>(main, dm, "基础资料", "导购员设置");
    add<TFquyu_list>(main, dm, "基础资料", "区域设置");
}

} // namespace ui
