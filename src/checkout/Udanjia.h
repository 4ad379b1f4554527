#pragma once
// A new selling price for the current line ("修改单价"); its list price and rate stay.
#include "db/Money.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace ui {
using namespace db;

class Tfdanjia : public QDialog {
    Q_OBJECT
public:
    explicit Tfdanjia(QWidget *parent = nullptr);
    void prepare(Money price, const QString &goodsName);
    Money price() const { return result_; }

public slots:
    void Button1Click();

private:
    QLabel *name_;
    QLineEdit *box_;
    Money result_;
};

} // namespace ui
