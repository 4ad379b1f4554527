#pragma once
// The rows every stock document screen composes its document with (purchase receipt, purchase
// return, wholesale sale), so that they look and are named alike.
#include "core/ScratchDocument.h"

#include <QString>
#include <functional>

class QBoxLayout;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace ui {
using namespace db;
using namespace core;
class DateBox;

// A date box of the stock screens, named `caption` in its messages.
DateBox *stockDateBox(QWidget *parent, const QString &objectName, const QString &caption);

// The document's first row: "填表日期", the warehouse under `warehouseCaption`, the other party under `partyCaption`, and the
// buttons "添加产品" and "删除产品" (Enter presses them).
struct DocumentTopRow {
    DateBox *date;
    QComboBox *warehouse, *party;
    QPushButton *add, *remove;
};
DocumentTopRow addDocumentTopRow(QWidget *page, QBoxLayout *layout, const QString &warehouseCaption,
                                 const QString &partyCaption, bool warehouseEditable);

// The amounts: "应付货款", "实付货款" (figures, right-aligned) and "经手员工", in a row the caller
// may add to before placing it.
struct DocumentAmounts {
    QLineEdit *payable, *paid, *employee;
    QHBoxLayout *row;
};
DocumentAmounts documentAmounts(QWidget *page);
// Leaves only "经手员工" of the row.
void hideAmounts(const DocumentAmounts &a);

// Removes the composed line under the cursor of `lines` (a grid of the scratch lines of `side`)
// with its size rows; false when the cursor is on no line.
bool removeLineUnderCursor(QWidget *parent, Connection &temp, ScratchSide side, const QTableView &lines);

// Runs the posting of a document: a Refusal of its checks is shown as information, any other
// failure as an error whose text follows `failure` ("入库失败，错误提示"). True when it posted.
bool postDocument(QWidget *parent, const QString &failure, const std::function<void()> &post);

} // namespace ui
