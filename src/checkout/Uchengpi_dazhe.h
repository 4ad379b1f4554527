#pragma once
// The batch discount ("成批打折"): one rate for every line. The box keeps its last text.
#include "db/Money.h"

#include <QDialog>
#include <optional>

class QLineEdit;

namespace ui {
using namespace db;

class TFchengpi_dazhe : public QDialog {
    Q_OBJECT
public:
    explicit TFchengpi_dazhe(QWidget *parent = nullptr);
    // The rate for every line as the box says it; none for "0" (cancelled: nothing changes).
    // Refuses a text that is no figure (MoneyError).
    std::optional<Decimal> rate() const;

protected:
    void showEvent(QShowEvent *e) override;

private:
    QLineEdit *rate_;
};

} // namespace ui
