#include "stock/Ucaigou_tuihuo.h"
namespace ui {} // namespace ui
