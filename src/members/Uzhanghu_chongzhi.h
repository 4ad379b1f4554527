#pragma once
// The stored-value recharge of one member, opened from the member register.
#include <QDateTime>
#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;
namespace db {
class Connection;
}
namespace core {
struct OperatorContext;
}

namespace ui {
using namespace db;

// The member as the register hands it over.
struct RechargeMember {
    qint64 id = 0;
    QString type, region, name, phone, address, balance, card;
};

class TFzhanghu_chongzhi : public QDialog {
    Q_OBJECT
public:
    explicit TFzhanghu_chongzhi(Connection &c, QWidget *parent = nullptr);
    void setMember(const RechargeMember &m);
    // The time a recharge is recorded with (the workstation's clock unless a test sets it).
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    // Who takes the cash, and where: the recharge goes into that operator's shift there.
    const core::OperatorContext *cashier = nullptr;

public slots:
    void Button1Click();

private:
    QLineEdit *field(const QString &label);
    Connection &c_;
    RechargeMember m_;
    QLineEdit *type_, *region_, *name_, *address_, *phone_, *number_, *card_, *balance_, *amount_;
    QPushButton *recharge_;
};

} // namespace ui
