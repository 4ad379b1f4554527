#pragma once
// Small pieces every dialog of the program is built from.
#include <QList>
#include <QStringList>

class QBoxLayout;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QWidget;
namespace db {
class Connection;
}

namespace ui {
using namespace db;

// A right-aligned row of buttons named Button1, Button2... in caption order. A button does not
// take Enter while another field has the focus (Enter belongs to that field), but Enter on the
// focused button presses it, so a screen can be used from the keyboard alone.
QList<QPushButton *> addButtonRow(QWidget *parent, QBoxLayout *layout, const QStringList &captions);
// Enter and Return press the button while it has the focus.
void pressOnEnter(QPushButton *button);

// The longest name a box takes: an article number, a goods name, a size, a colour, a warehouse, a
// card number. Names become parts of the stock keys and of the server's indexes, whose entries
// hold about 2,700 bytes; three names of this length fit there even in four-byte characters.
// SQLite would keep any length: both engines are held to the same.
inline constexpr int MaxNameLength = 200;
// False, after saying so and putting the cursor into `box`, when `text` is longer than that.
bool nameFits(QWidget *box, const QString &what, const QString &text);

// Shows `text` in an editable drop-down. When the text is none of its entries the drop-down
// has no current entry, so that Down selects the first one rather than the second.
void setComboText(QComboBox *box, const QString &text);

// A screen's title line: bold, centred, `larger` points above the dialog's font.
QLabel *headingLabel(const QString &text, QWidget *parent, int larger = 6);

// Fills the drop-down with the branch's warehouses, in the order they were made, the first one
// chosen (none when the branch has none). Database errors are thrown as they are.
void fillWarehouses(QComboBox *box, Connection &main, const QString &department);

// A list of rows: a row is chosen whole and one at a time, nothing is typed into it, Tab leaves
// it for the next field (the screens are used from the keyboard alone), no row numbers.
void makeRowList(QTableView *view);

} // namespace ui
