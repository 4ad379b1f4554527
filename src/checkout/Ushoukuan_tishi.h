#pragma once
// The payment prompt ("收款提示："): cash with change, signed credit, or a payment combined from
// cash, vouchers, stored value and card. Every box it reads is read as money.
#include "core/RetailPosting.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QTabWidget;
namespace db {
class TDM;
}

namespace ui {
using namespace db;
using namespace core;

class TFshoukuan_tishi : public QDialog {
    Q_OBJECT
public:
    TFshoukuan_tishi(TDM &dm, QWidget *parent = nullptr);
    // The amount due and the member card of the sale; the cash page opens with the amount.
    void prepare(Money due, const QString &memberCard, const QString &totalText);
    bool confirmed() const { return confirmed_; }
    const RetailPayment &payment() const { return payment_; }

public slots:
    void Button1Click(); // 确定

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void updateCashChange();
    void updateCombinedChange();
    bool read(QLineEdit *box, const QString &label, Money *out);

    TDM &dm_;
    Money due_;
    QString card_text_;
    bool confirmed_ = false;
    RetailPayment payment_;
    QTabWidget *pages_;
    QLineEdit *tendered_, *change_, *signer_, *cash_, *voucher_, *stored_, *card_;
    QLabel *combinedChange_;
};

} // namespace ui
