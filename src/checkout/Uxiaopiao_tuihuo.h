#pragma once
// "按小票退货": the cashier types or scans a receipt's number, sees its lines with the price paid
// per piece and what may still come back, and types how many pieces of each line come back.
// 确定 hands the picks to the till, which may refuse them; the dialog then stays open.
#include "core/ReceiptReturn.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QTableWidget;

namespace ui {
using namespace db;
using namespace core;

using ReturnPicks = QList<std::pair<ReturnableLine, Quantity>>;

class TFxiaopiao_tuihuo : public QDialog {
    Q_OBJECT
public:
    explicit TFxiaopiao_tuihuo(Connection &main, QWidget *parent = nullptr);
    // What 确定 does with the picks; a Refusal it throws is shown and the dialog stays open.
    void setTake(std::function<void(const ReturnableReceipt &, const ReturnPicks &)> take)
    {
        take_ = std::move(take);
    }
    // Empties the dialog for the next receipt.
    void prepare();

public slots:
    void loadReceipt();
    void returnAll();
    void confirm();

private:
    ReturnPicks picks() const;
    void showReceipt();
    Connection &main_;
    std::function<void(const ReturnableReceipt &, const ReturnPicks &)> take_;
    std::optional<ReturnableReceipt> receipt_;
    QLineEdit *number_;
    QLabel *about_;
    QTableWidget *lines_;
};

} // namespace ui
