#include "stock/Uchuku_add.h"
