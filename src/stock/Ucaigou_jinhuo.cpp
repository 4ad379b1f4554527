#include "stock/Ucaigou_jinhuo.h"
