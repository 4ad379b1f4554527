#pragma once
// The shifts' history ("交班记录"): the shifts of a period, of one operator or all, with their
// figures and over/short; a report printed again, a note added to a closed shift (its figures
// are never edited), the list to .xlsx, the day's close of a branch, and the design of the
// report.
#include "core/Shifts.h"

#include <QDialog>

class QComboBox;
class QTableWidget;
class QTextBrowser;

namespace db {
class TDM;
}
namespace core {
struct OperatorContext;
}

namespace ui {
using namespace db;
using namespace core;
class DateBox;

class TFjiaoban_jilu : public QDialog {
    Q_OBJECT
public:
    TFjiaoban_jilu(TDM &dm, const OperatorContext &ctx, QWidget *parent = nullptr);

public slots:
    void search();
    void reprint();
    void addNote();
    void exportList();
    void showDayClose();
    void designReport();

protected:
    void showEvent(QShowEvent *e) override;

private:
    const Shift *current() const;
    TDM &dm_;
    const OperatorContext &ctx_;
    DateBox *from_, *to_;
    QComboBox *operator_, *branch_;
    QTableWidget *grid_;
    QList<Shift> shifts_;
};

// The day's close of a branch, shown as a table to print or export.
class TFrijie : public QDialog {
    Q_OBJECT
public:
    TFrijie(const DayClose &d, QWidget *parent = nullptr);
    // The close as the page prints it.
    static QString html(const DayClose &d);

public slots:
    void print();
    void exportTo();

private:
    DayClose d_;
    QTextBrowser *text_;
};

} // namespace ui
