#pragma once
#include <QDialog>

class QLineEdit;
namespace db {
class TDM;
}
namespace core {
struct OperatorContext;
}

namespace ui {
using namespace db;
using namespace core;

// The logged-in operator changes their own password.
class Txiugai_mima : public QDialog {
    Q_OBJECT
public:
    Txiugai_mima(TDM &dm, const OperatorContext &ctx, QWidget *parent = nullptr);

public slots:
    void Button1Click();

protected:
    void showEvent(QShowEvent *e) override;

private:
    TDM &dm_;
    const OperatorContext &ctx_;
    QLineEdit *old_, *new_, *repeat_;
};

} // namespace ui
