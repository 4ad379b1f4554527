#pragma once
// The batch discount ("成批打折"): one rate for every line. The box keeps its last text.
#include <QDialog>

class QLineEdit;

class TFchengpi_dazhe : public QDialog {
    Q_OBJECT
public:
    explicit TFchengpi_dazhe(QWidget *parent = nullptr);
    QLineEdit *rateBox() const { return rate_; }

private:
    QLineEdit *rate_;
};
