#include "checkout/Uhuiyuan.h"

#include "core/CheckoutLookups.h"
#include "db/Udm.h"
#include "shell/DialogParts.h"
#include "shell/MessageBox.h"
#include "shell/PagedTableModel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {
using namespace db;
using namespace core;

TFhuiyuan::TFhuiyuan(TDM &dm, QWidget *parent) : QDialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("Fhuiyuan"));
    setWindowTitle(QStringLiteral("输入会员卡号"));
    auto *top = new QGroupBox(this);
    auto *row = new QHBoxLayout(top);
    search_ = new QLineEdit(top);
    search_->setObjectName(QStringLiteral("Edit1"));
    row->addWidget(new QLabel(QStringLiteral("会员卡号/姓名/电话："), top));
    row->addWidget(search_, 1);
    auto *ok = new QPushButton(QStringLiteral("确定"), top);
    ok->setObjectName(QStringLiteral("Button1"));
    auto *cancel = new QPushButton(QStringLiteral("取消"), top);
    cancel->setObjectName(QStringLiteral("Button2"));
    pressOnEnter(ok);
    pressOnEnter(cancel);
    row->addWidget(ok);
    row->addWidget(cancel);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    // Read at once on the main connection: the cashier picks from what the search just found.
    model_ = new PagedTableModel(dm.main(), nullptr, this);
    model_->setColumns({QStringLiteral("客户类型"), QStringLiteral("手工编码"), QStringLiteral("联系电话"),
                        QStringLiteral("客户姓名"), QStringLiteral("联系地址"), QStringLiteral("客户备注"),
                        QStringLiteral("购物次数"), QStringLiteral("购物金额"), QStringLiteral("积分"),
                        QStringLiteral("帐户余额")});
    grid_->setModel(model_);
    makeRowList(grid_);
    grid_->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(grid_, 1);
    connect(ok, &QPushButton::clicked, this, &TFhuiyuan::search);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(search_, &QLineEdit::returnPressed, this, &TFhuiyuan::search);
    connect(grid_, &QTableView::doubleClicked, this, &TFhuiyuan::pick);
    resize(900, 480);
}

void TFhuiyuan::prepare()
{
    result_.reset();
    search_->clear();
    Msg::attempt(this, [this] { model_->setQuery(noMembersQuery()); });
    search_->setFocus();
}

void TFhuiyuan::search()
{
    if (!Msg::attempt(this, [this] { model_->setQuery(memberSearchQuery(search_->text())); }))
        return;
    if (model_->rowCount() == 0) {
        Msg::info(this, QStringLiteral("没有找到该会员"));
        search_->setFocus();
        return;
    }
    grid_->setCurrentIndex(model_->index(0, 0));
    grid_->setFocus();
}

void TFhuiyuan::pick()
{
    const int row = grid_->currentIndex().row();
    if (row < 0)
        return;
    const bool read = Msg::attempt(this, [this, row] {
        result_ = saleMemberFrom(dm_.main(),
                                 [this, row](const QString &column) { return model_->value(row, column); });
    });
    if (!read) {
        result_.reset();
        return;
    }
    accept();
}

bool TFhuiyuan::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            pick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace ui
