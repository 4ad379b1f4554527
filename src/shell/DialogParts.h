#pragma once
// Small pieces every dialog of the program is built from.
#include <QList>
#include <QStringList>

class QBoxLayout;
class QPushButton;
class QWidget;

// A right-aligned row of buttons named Button1, Button2... in caption order. The buttons do
// not take Enter for themselves: Enter belongs to the field that has the focus.
QList<QPushButton *> addButtonRow(QWidget *parent, QBoxLayout *layout, const QStringList &captions);
