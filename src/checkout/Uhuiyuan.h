#pragma once
// The member lookup at the till ("输入会员卡号"): by card number, telephone or name.
#include "db/Money.h"

#include <QDialog>

class PagedTableModel;
class QLineEdit;
class QTableView;
class TDM;

struct PickedMember {
    bool picked = false;
    QString card, name, points, level, balance;
    Decimal rate; // percent, for repricing the lines
};

class TFhuiyuan : public QDialog {
    Q_OBJECT
public:
    TFhuiyuan(TDM &dm, QWidget *parent = nullptr);
    void prepare();
    const PickedMember &result() const { return result_; }
    QLineEdit *searchBox() const { return search_; }
    QTableView *grid() const { return grid_; }
    PagedTableModel *model() const { return model_; }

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
    PickedMember result_;
};
