#pragma once
// The main window: the home screen from which every other screen is opened.
#include <QMainWindow>

class QLabel;
class TDM;
struct OperatorContext;

class TFmain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFmain(QWidget *parent = nullptr);
    // Joins the window to the data module and the operator context once start-up has them.
    void attach(TDM *dm, OperatorContext *ctx);
    void setOperatorStatus(const QString &operatorName);
    QLabel *statusPanel(int i) const { return status_[i]; }

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    TDM *dm_ = nullptr;
    OperatorContext *ctx_ = nullptr;
    QLabel *status_[3] = {};
};
