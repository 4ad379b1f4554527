#include "stock/DocumentQueryPage.h"

#include "shell/DateBox.h"
#include "shell/DialogParts.h"
#include "shell/MessageBox.h"
#include "shell/QueryGrid.h"
#include "stock/DocumentParts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

// A titled box around a grid of its own.
static QGroupBox *boxedGrid(TDM &dm, QWidget *parent, const QString &title, const QString &objectName,
                            QueryGrid **grid)
{
    auto *box = new QGroupBox(title, parent);
    *grid = new QueryGrid(dm, box);
    (*grid)->setObjectName(objectName);
    (new QVBoxLayout(box))->addWidget(*grid);
    return box;
}

DocumentQueryPage::DocumentQueryPage(TDM &dm, const Layout &layout, QWidget *parent)
    : QWidget(parent), dm_(dm), numberColumn_(layout.numberColumn)
{
    auto *v = new QVBoxLayout(this);
    auto *conditions = new QGroupBox(QStringLiteral("查询条件"), this);
    auto *c = conditions_ = new QHBoxLayout(conditions);
    from_ = stockDateBox(conditions, QStringLiteral("DateTimePicker2"), QStringLiteral("开始日期"));
    to_ = stockDateBox(conditions, QStringLiteral("DateTimePicker3"), QStringLiteral("结束日期"));
    c->addWidget(new QLabel(QStringLiteral("开始日期"), conditions));
    c->addWidget(from_);
    c->addWidget(new QLabel(QStringLiteral("结束日期"), conditions));
    c->addWidget(to_);
    auto *group = new QButtonGroup(this);
    const char *captions[] = {"单据表", "明细表", "汇总表"};
    for (int i = 0; i < 3; ++i) {
        choices_[i] = new QRadioButton(QString::fromUtf8(captions[i]), conditions);
        choices_[i]->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        group->addButton(choices_[i], i);
        c->addWidget(choices_[i]);
    }
    choices_[0]->setChecked(true);
    nameCheck_ = new QCheckBox(QStringLiteral("商品名称"), conditions);
    nameCheck_->setObjectName(QStringLiteral("CheckBox1"));
    name_ = new QLineEdit(conditions);
    name_->setObjectName(QStringLiteral("EditName"));
    c->addWidget(nameCheck_);
    c->addWidget(name_);
    auto *query = new QPushButton(QStringLiteral("查询"), conditions);
    query->setObjectName(QStringLiteral("ButtonQuery"));
    auto *print = new QPushButton(QStringLiteral("打印"), conditions);
    print->setObjectName(QStringLiteral("ButtonPrint"));
    pressOnEnter(query);
    pressOnEnter(print);
    c->addStretch();
    c->addWidget(query);
    c->addWidget(print);
    v->addWidget(conditions);

    results_ = new QStackedWidget(this);
    auto *docsPanel = new QWidget(results_);
    auto *dv = new QVBoxLayout(docsPanel);
    dv->setContentsMargins(0, 0, 0, 0);
    const QStringList amount = {QStringLiteral("金额")};
    QGroupBox *docsBox =
        boxedGrid(dm_, docsPanel, QStringLiteral("单据列表"), QStringLiteral("DocumentsGrid"), &documents_);
    documents_->setColumns(layout.documentColumns, layout.documentTitles, layout.documentWidths);
    documents_->setSumColumns(layout.documentSums);
    QGroupBox *linesBox = boxedGrid(dm_, docsPanel, QStringLiteral("单据明细内容"),
                                    QStringLiteral("DocumentLinesGrid"), &documentLines_);
    documentLines_->setColumns(layout.lineColumns, {}, layout.lineWidths);
    documentLines_->setSumColumns(amount);
    dv->addWidget(docsBox, 3);
    dv->addWidget(linesBox, 2);
    results_->addWidget(docsPanel);
    results_->addWidget(
        boxedGrid(dm_, results_, QStringLiteral("明细表"), QStringLiteral("DetailGrid"), &detail_));
    detail_->setColumns(layout.lineColumns, {}, layout.lineWidths);
    detail_->setSumColumns(amount);
    results_->addWidget(
        boxedGrid(dm_, results_, QStringLiteral("汇总表"), QStringLiteral("SummaryGrid"), &summary_));
    summary_->setColumns({QStringLiteral("商品名称"), QStringLiteral("数量")}, {}, {200, 0});
    summary_->setSumColumns({QStringLiteral("数量")});
    v->addWidget(results_, 1);

    connect(group, &QButtonGroup::idClicked, this, [this] { showChoice(); });
    connect(query, &QPushButton::clicked, this, &DocumentQueryPage::runQuery);
    connect(print, &QPushButton::clicked, this, &DocumentQueryPage::printQuery);
    connect(documents_->view(), &QTableView::clicked, this, [this] { showDocumentLines(); });
    connect(documents_->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showDocumentLines(); });
    connect(documents_, &QueryGrid::reloaded, this, [this] { showDocumentLines(); });
    showChoice();
}

void DocumentQueryPage::reset(const QDate &today)
{
    from_->setDate(today);
    to_->setDate(today);
    documents_->clear();
    documentLines_->clear();
    detail_->clear();
    summary_->clear();
}

DocumentListFilter DocumentQueryPage::filter() const
{
    return {from_->date(), to_->date(), nameCheck_->isChecked(), name_->text()};
}

bool DocumentQueryPage::periodReads()
{
    return from_->check() && to_->check();
}

void DocumentQueryPage::showChoice()
{
    const int i = choices_[1]->isChecked() ? 1 : choices_[2]->isChecked() ? 2 : 0;
    results_->setCurrentIndex(i);
    // The goods name narrows the lines and the summary only.
    nameCheck_->setVisible(i != 0);
    name_->setVisible(i != 0);
    if (i == 0)
        nameCheck_->setChecked(false);
}

void DocumentQueryPage::runQuery()
{
    if (!queryFor || !periodReads())
        return;
    const View view = choices_[1]->isChecked()   ? View::Lines
                      : choices_[2]->isChecked() ? View::Summary
                                                 : View::Documents;
    const ListQuery q = queryFor(view);
    if (view == View::Documents) {
        documentLines_->clear();
        documents_->setQuery(q);
    } else {
        (view == View::Lines ? detail_ : summary_)->setQuery(q);
    }
}

void DocumentQueryPage::showDocumentLines()
{
    const Value number = documents_->currentValue(numberColumn_);
    if (number.isNull() || !linesOf) {
        documentLines_->clear();
        return;
    }
    documentLines_->setQuery(linesOf(number));
}

QPushButton *DocumentQueryPage::addDocumentButton(const QString &caption, const QString &objectName,
                                                  const std::function<void(const QString &)> &act)
{
    auto *b = new QPushButton(caption, conditions_->parentWidget());
    b->setObjectName(objectName);
    pressOnEnter(b);
    conditions_->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, act] {
        const Value number = results_->currentIndex() == 0 ? documents_->currentValue(numberColumn_) : Value();
        if (number.isNull()) {
            Msg::info(this, QStringLiteral("请先在单据表中查询并选中一张单据"));
            return;
        }
        act(number.asString());
    });
    return b;
}

void DocumentQueryPage::printQuery()
{
    if (!periodReads())
        return;
    const int i = results_->currentIndex();
    const QueryGrid *grid = i == 0 ? documents_ : i == 1 ? detail_ : summary_;
    const QString what = i == 0   ? QStringLiteral("单据表")
                         : i == 1 ? QStringLiteral("明细表")
                                  : QStringLiteral("汇总表");
    printQueryGrid(this, dm_,
                   QStringLiteral("%1%2 %3 至 %4")
                       .arg(window()->windowTitle(), what,
                            from_->date().toString(QStringLiteral("yyyy-MM-dd")),
                            to_->date().toString(QStringLiteral("yyyy-MM-dd"))),
                   *grid);
}

} // namespace ui
