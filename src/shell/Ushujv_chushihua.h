#pragma once
#include <QDialog>

class QCheckBox;
class QLineEdit;
namespace db {
class TDM;
}

namespace ui {
using namespace db;

// Empties chosen groups of business data after the reset code and a confirmation.
class TFshujv_chushihua : public QDialog {
    Q_OBJECT
public:
    explicit TFshujv_chushihua(TDM &dm, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *e) override;

public slots:
    void Button1Click();

private:
    TDM &dm_;
    QLineEdit *code_;
    QCheckBox *members_, *stock_, *goods_;
};

} // namespace ui
