#pragma once
// Every message box of the program goes through here: information boxes and OK/Cancel
// confirmations, captioned with the program title. Tests set a responder instead of a person.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace ui {

namespace Msg {

enum class Kind { Information, Confirmation, Error, Beep };

// Loads Qt's Chinese translations, so that standard buttons and dialogs read 确定, 取消...
void installChineseTranslations();

void setTitle(const QString &title);
QString title();

void info(QWidget *parent, const QString &text);
// A database or posting failure: the same box, kept apart so that tests can tell them.
void error(QWidget *parent, const QString &text);
// Runs `work` and shows what stopped it: a Refusal as information, any other AppError as an
// error. True when the work finished.
bool attempt(QWidget *parent, const std::function<void()> &work);

// The short "no" of a key that did nothing (an article number that matches nothing): a sound,
// no box, so that a cashier scanning on does not have to look up.
void beep();

// OK/Cancel; true only for OK.
bool confirm(QWidget *parent, const QString &text);
// A question about what was typed, Yes/No (是/否), No the default so that a stray Enter takes
// nothing; true only for Yes. Tests answer it as a confirmation.
bool ask(QWidget *parent, const QString &text);

// For tests: answers boxes without showing them. The responder gets the kind and the text
// and returns the answer of a confirmation (ignored for the other kinds).
using Responder = std::function<bool(Kind, const QString &)>;
void setResponder(Responder r);
void clearResponder();

} // namespace Msg

} // namespace ui
