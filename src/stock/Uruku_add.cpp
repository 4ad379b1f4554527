#include "stock/Uruku_add.h"
