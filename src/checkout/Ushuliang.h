#pragma once
// A new quantity for the current line ("修改数量"); fractions are allowed.
#include "db/Money.h"

#include <QDialog>

class QLineEdit;

namespace ui {
using namespace db;

class TFshuliang : public QDialog {
    Q_OBJECT
public:
    explicit TFshuliang(QWidget *parent = nullptr);
    void prepare(Quantity current);
    // 0: no change.
    Quantity quantity() const { return result_; }

public slots:
    void Button1Click();

protected:
    void reject() override; // Esc: the quantity handed over

private:
    QLineEdit *box_;
    Quantity given_, result_;
    bool cancelled_ = false;
};

} // namespace ui
