#include "Ucaigou_jinhuo.h"
