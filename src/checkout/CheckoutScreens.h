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

// The front desk's screens, joined to their menu items and toolbar buttons.
void installCheckoutScreens(TFmain &main, TDM &dm, OperatorContext &ctx);

} // namespace ui
