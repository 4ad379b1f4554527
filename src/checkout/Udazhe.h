#pragma once
// The single-item discount ("单品打折"): a rate, or the amount to take off, for the current line.
#include "db/Money.h"

#include <QDialog>

class QLineEdit;

namespace ui {
using namespace db;

class TFdazhe : public QDialog {
    Q_OBJECT
public:
    explicit TFdazhe(QWidget *parent = nullptr);
    // The line amount (数量 x 单价) the figures are worked out on; empties the boxes.
    void prepare(Money lineAmount);
    // The rate to give the line: 100 unless confirmed with another.
    Decimal rate() const { return rate_; }

public slots:
    void Button1Click(); // 确定
    void Button2Click(); // 取消

private:
    bool fillFromRate();
    bool fillFromDiscount();
    Money lineAmount_;
    Decimal rate_;
    QLineEdit *rateBox_, *discountBox_, *receivableBox_;
};

} // namespace ui
