#include "Ucaigou_tuihuo.h"
