#pragma once
// The sales analysis' summaries (销售日汇总, 销售商品汇总, 销售尺码汇总) and how they catch up with
// the lines. A posting only notes its lines' numbers in 销售待汇总 (a trigger on 销售明细表 does
// it), so no two tills ever write the same row; whoever reads the summaries first moves the noted
// lines into them, in short transactions of their own.
#include "db/Connection.h"

namespace core {
using db::Connection;

// Moves every line noted so far into the summaries; returns how many. Two workstations folding at
// once take turns, and a line committed while a fold runs is folded by the next one.
qint64 foldSalesSummaries(Connection &c);

} // namespace core
