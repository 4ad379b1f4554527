#include "stock/Ucaigou_jinhuo.h"
namespace ui {} // namespace ui
