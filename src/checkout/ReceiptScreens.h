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

// The receipt settings screen under 系统 → 系统设置.

void installReceiptScreens(TFmain &main, TDM &dm, OperatorContext &ctx);

} // namespace ui
