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

// The purchasing, transfer and stocktake screens, joined to their menu items.
void installStockScreens(TFmain &main, TDM &dm, OperatorContext &ctx);

} // namespace ui
