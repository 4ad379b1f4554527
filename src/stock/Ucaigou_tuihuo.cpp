#include "stock/Ucaigou_tuihuo.h"
