#include "stock/DocumentParts.h"

#include "core/Posting.h"
#include "db/Errors.h"
#include "shell/DateBox.h"
#include "shell/DialogParts.h"
#include "shell/MessageBox.h"
#include "shell/ResultSetModel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace ui {
using namespace db;
using namespace core;

DateBox *stockDateBox(QWidget *parent, const QString &objectName, const QString &caption)
{
    auto *d = new DateBox(caption, parent);
    d->setObjectName(objectName);
    return d;
}

DocumentTopRow addDocumentTopRow(QWidget *page, QBoxLayout *layout, const QString &warehouseCaption,
                                 const QString &partyCaption, bool warehouseEditable)
{
    DocumentTopRow r;
    auto *top = new QHBoxLayout;
    r.date = stockDateBox(page, QStringLiteral("DateTimePicker1"), QStringLiteral("填表日期"));
    r.warehouse = new QComboBox(page);
    r.warehouse->setObjectName(QStringLiteral("ComboBox1"));
    r.warehouse->setEditable(warehouseEditable);
    r.warehouse->setInsertPolicy(QComboBox::NoInsert);
    r.warehouse->setMinimumWidth(140);
    r.party = new QComboBox(page);
    r.party->setObjectName(QStringLiteral("ComboBox2"));
    r.party->setMinimumWidth(180);
    top->addWidget(new QLabel(QStringLiteral("填表日期"), page));
    top->addWidget(r.date);
    top->addWidget(new QLabel(warehouseCaption, page));
    top->addWidget(r.warehouse);
    top->addWidget(new QLabel(partyCaption, page));
    top->addWidget(r.party);
    top->addStretch();
    r.add = new QPushButton(QStringLiteral("添加产品"), page);
    r.add->setObjectName(QStringLiteral("ButtonAdd"));
    r.remove = new QPushButton(QStringLiteral("删除产品"), page);
    r.remove->setObjectName(QStringLiteral("ButtonDelete"));
    pressOnEnter(r.add);
    pressOnEnter(r.remove);
    top->addWidget(r.add);
    top->addWidget(r.remove);
    layout->addLayout(top);
    return r;
}

DocumentAmounts documentAmounts(QWidget *page)
{
    auto edit = [page](const QString &name) {
        auto *e = new QLineEdit(page);
        e->setObjectName(name);
        return e;
    };
    DocumentAmounts a;
    a.payable = edit(QStringLiteral("Edit1"));
    a.paid = edit(QStringLiteral("Edit2"));
    a.employee = edit(QStringLiteral("Edit3"));
    a.payable->setAlignment(Qt::AlignRight);
    a.paid->setAlignment(Qt::AlignRight);
    a.row = new QHBoxLayout;
    a.row->addWidget(new QLabel(QStringLiteral("应付货款"), page));
    a.row->addWidget(a.payable);
    a.row->addWidget(new QLabel(QStringLiteral("实付货款"), page));
    a.row->addWidget(a.paid);
    a.row->addWidget(new QLabel(QStringLiteral("经手员工"), page));
    a.row->addWidget(a.employee);
    return a;
}

void hideAmounts(const DocumentAmounts &a)
{
    // The captions are the widgets just before the boxes they name.
    for (QLineEdit *box : {a.payable, a.paid}) {
        const int at = a.row->indexOf(box);
        if (QWidget *caption = at > 0 ? a.row->itemAt(at - 1)->widget() : nullptr)
            caption->hide();
        box->hide();
    }
}

bool removeLineUnderCursor(QWidget *parent, Connection &temp, ScratchSide side, const QTableView &lines)
{
    const auto *model = qobject_cast<const ResultSetModel *>(lines.model());
    const int row = lines.currentIndex().row();
    if (!model || model->rowCount() == 0 || row < 0)
        return false;
    Msg::attempt(parent, [&] {
        removeScratchLine(temp, side, model->value(row, QStringLiteral("临时码")).asString());
    });
    return true;
}

bool postDocument(QWidget *parent, const QString &failure, const std::function<void()> &post)
{
    try {
        post();
        return true;
    } catch (const Refusal &r) {
        Msg::info(parent, r.text);
    } catch (const PostingFailed &e) {
        Msg::error(parent, e.text);
    } catch (const AppError &e) {
        Msg::error(parent, failure + e.text);
    }
    return false;
}

} // namespace ui
