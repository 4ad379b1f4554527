#pragma once
// The sales analysis' summaries (销售日汇总, 销售商品汇总, 销售尺码汇总) and how they catch up with
// the lines. A posting only notes its lines' numbers in 销售待汇总 (a trigger on 销售明细表 does
// it), so no two tills ever write the same row; whoever reads the summaries first moves the noted
// lines into them, in short transactions of their own.
#include "core/MemberExchange.h"

namespace core {

// How many lines a fold moves in one transaction: it starts with `first` (a day of a busy shop)
// and doubles while a batch is quick (under two seconds on SQLite, five on the server), up to
// `largest`; a batch over twice that halves the next. A year of history after the upgrade thus
// goes in large batches, and on SQLite a till waits for one batch at most.
struct FoldPace {
    int first = 5000;
    int largest = 200000;
};

// Moves every line noted so far into the summaries; returns how many. Two workstations folding at
// once take turns, and a line committed while a fold runs is folded by the next one. `progress`
// hears after each batch how many lines are done of how many were noted (only when there are more
// than one batch's worth); false from it stops the fold there, its done batches staying done.
qint64 foldSalesSummaries(Connection &c, const ExchangeProgress &progress = {}, FoldPace pace = {});

} // namespace core
