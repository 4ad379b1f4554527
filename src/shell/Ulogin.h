#pragma once
// The login dialog: checks the operator against 登陆 and fills the operator context.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
namespace db {
class TDM;
}
namespace core {
struct OperatorContext;
}

namespace ui {
using namespace db;
using namespace core;

class TFlogin : public QDialog {
    Q_OBJECT
public:
    TFlogin(TDM &dm, OperatorContext &ctx, QWidget *parent = nullptr);
    // Reloads the operator names; called when the dialog is shown.
    void loadOperators();

signals:
    // The operator context holds the operator who just logged in.
    void loggedIn();

public slots:
    void Button1Click();

protected:
    void showEvent(QShowEvent *e) override;

private:
    TDM &dm_;
    OperatorContext &ctx_;
    QComboBox *user_;
    QLineEdit *password_;
};

} // namespace ui
