#pragma once
// The dialogs around an exchange with a spreadsheet: where to save it, and how far it is.
#include "core/MemberExchange.h"

#include <QString>
#include <functional>

class QWidget;

namespace ui {
using namespace core;

// Asks where to save a file: `fileName` in `folder` (the home folder at first), the file type's
// `suffix` added to a name without it. Remembers the chosen folder in `folder`; empty when
// cancelled.
QString askFileToSave(QWidget *parent, const QString &caption, const QString &fileName, QString &folder,
                      const QString &filter, const QString &suffix);
// The same for a workbook (.xlsx).
QString askWorkbookToSave(QWidget *parent, const QString &caption, const QString &fileName, QString &folder);
// Runs an exchange with a spreadsheet under a cancellable progress box that is gone before any
// message shows; `work` gets the box's progress callback. False, after showing the error, when
// the work failed.
bool runWithProgress(QWidget *parent, const QString &caption, const QString &label,
                     const std::function<void(const ExchangeProgress &)> &work);

} // namespace ui
