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

namespace app {
using namespace db;
using namespace core;
using namespace ui;

// Creates every screen of the program once and joins it to the main window's menu and toolbar:
// the one place that knows all the features, so that no feature has to know another.

void installScreens(TFmain &main, TDM &dm, OperatorContext &ctx);

} // namespace app
