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

// The shell's own screens (operators, password, data reset) joined to the main window's menu.

void installShellScreens(TFmain &main, TDM &dm, OperatorContext &ctx);

} // namespace ui
