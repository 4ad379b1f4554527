#include "stock/Uruku_add.h"
namespace ui {} // namespace ui
