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

// Member types, wholesale customers, suppliers, shop assistants and regions.
void installMembersScreens(TFmain &main, TDM &dm, OperatorContext &ctx);

} // namespace ui
