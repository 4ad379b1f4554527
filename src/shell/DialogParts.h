#pragma once
// Small pieces every dialog of the program is built from.
#include <QList>
#include <QStringList>

class QBoxLayout;
class QComboBox;
class QPushButton;
class QWidget;

// A right-aligned row of buttons named Button1, Button2... in caption order. A button does not
// take Enter while another field has the focus (Enter belongs to that field), but Enter on the
// focused button presses it, so a screen can be used from the keyboard alone.
QList<QPushButton *> addButtonRow(QWidget *parent, QBoxLayout *layout, const QStringList &captions);
// Enter and Return press the button while it has the focus.
void pressOnEnter(QPushButton *button);

// Shows `text` in an editable drop-down. When the text is none of its entries the drop-down
// has no current entry, so that Down selects the first one rather than the second.
void setComboText(QComboBox *box, const QString &text);
