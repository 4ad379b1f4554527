#pragma once
// The shift report printed at a handover, through the receipt engine and its seventh template:
// the shift's figures as the template's [variables].
#include "core/Receipt.h"
#include "core/Shifts.h"

namespace core {

// The variables a shift report's template may print, in the order the designer offers them.
const QStringList &shiftReportVariableNames();

// The report of a shift under the shop's title. Pure: the same shift always gives the same texts.
ReceiptSale shiftReport(const Shift &s, const QString &shopTitle);

// A closed shift for the designer's preview.
ReceiptSale sampleShiftReport();

} // namespace core
