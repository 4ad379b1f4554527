#include "stock/Uchuku_add.h"
namespace ui {} // namespace ui
