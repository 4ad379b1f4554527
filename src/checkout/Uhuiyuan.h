#pragma once
// The member lookup at the till ("输入会员卡号"): by card number, telephone or name.
#include "core/TillSession.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QTableView;
namespace db {
class TDM;
}
namespace ui {
class PagedTableModel;
}

namespace ui {
using namespace db;
using namespace core;

class TFhuiyuan : public QDialog {
    Q_OBJECT
public:
    TFhuiyuan(TDM &dm, QWidget *parent = nullptr);
    void prepare();
    // The member picked; none when the lookup was left without one.
    const std::optional<SaleMember> &result() const { return result_; }

public slots:
    void search(); // 确定, or Enter in the search box
    void pick();   // Enter or a double click in the list

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TDM &dm_;
    QLineEdit *search_;
    QTableView *grid_;
    PagedTableModel *model_;
    std::optional<SaleMember> result_;
};

} // namespace ui
