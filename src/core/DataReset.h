#pragma once
// Empties chosen groups of business data, all in one transaction: a failure leaves
// nothing half deleted.
#include "db/Connection.h"

namespace core {
using namespace db;

struct ResetChoice {
    bool members = false; // 会员资料
    bool stock = false;   // 库存信息
    bool goods = false;   // 商品信息
};

void resetBusinessData(Connection &main, const ResetChoice &choice);

} // namespace core
