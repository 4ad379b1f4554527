#pragma once
// The shift's start and end at the till. "开班" asks for the opening float. "交班" is a blind
// count: the cashier types the cash in the drawer (by notes, or as one sum) before seeing what
// the till expects; then the shift's figures and the over/short; "重新点钞" goes back to the
// count, "确认交班" closes the shift and prints its report.
#include "core/Shifts.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QStackedWidget;

namespace db {
class TDM;
}
namespace core {
struct OperatorContext;
}

namespace ui {
using namespace db;
using namespace core;

class TFkaiban : public QDialog {
    Q_OBJECT
public:
    TFkaiban(Connection &main, const OperatorContext &ctx, QWidget *parent = nullptr);

public slots:
    void confirm();

private:
    Connection &main_;
    const OperatorContext &ctx_;
    QLineEdit *float_;
};

class TFjiaoban : public QDialog {
    Q_OBJECT
public:
    TFjiaoban(TDM &dm, const OperatorContext &ctx, QWidget *parent = nullptr);
    // Starts over at the count for the operator's open shift on this workstation; false (after
    // saying so) when there is none.
    bool prepare();
    // The closed shift, once 确认交班 went through.
    const std::optional<Shift> &closed() const { return closed_; }

public slots:
    void countDone();
    void recount();
    void confirm();

private:
    QWidget *buildCount();
    QWidget *buildFigures();
    void sumNotes();
    TDM &dm_;
    const OperatorContext &ctx_;
    std::optional<Shift> shift_, closed_;
    CashCount count_;
    Money counted_;
    QStackedWidget *pages_;
    QList<QLineEdit *> notes_;
    QLineEdit *total_;
    QLabel *figures_;
};

} // namespace ui
