#pragma once

namespace db {
class TDM;
}
namespace core {
struct OperatorContext;
}
namespace ui {
class TFmain;
}

namespace ui {
using namespace db;
using namespace core;

// The goods master-data screens, joined to the main window's "基础资料" menu.
void installGoodsScreens(TFmain &main, TDM &dm, OperatorContext &ctx);

} // namespace ui
