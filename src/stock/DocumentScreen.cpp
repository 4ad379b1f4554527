#include "stock/DocumentScreen.h"

#include "core/Clock.h"
#include "db/Udm.h"
#include "shell/DialogParts.h"
#include "shell/MessageBox.h"
#include "shell/ResultSetModel.h"
#include "stock/DocumentParts.h"
#include "stock/Uchuku.h"
#include "stock/Uruku.h"

#include <QComboBox>
#include "shell/DateBox.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {
using namespace db;
using namespace core;

namespace {

// The composed lines, whose open cell editor can be made to hand over its text (before a
// posting, or before its line goes).
class LinesView : public QTableView {
public:
    using QTableView::QTableView;
    void commitOpenEditor()
    {
        if (state() != EditingState)
            return;
        if (QWidget *editor = indexWidget(currentIndex())) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
};

} // namespace

DocumentScreen::DocumentScreen(TDM &dm, const OperatorContext &ctx, Shape shape, ResultSetModel *linesModel,
                               QWidget *parent)
    : QDialog(parent), dm_(dm), ctx_(ctx), shape_(std::move(shape))
{
    setObjectName(shape_.objectName);
    setWindowTitle(shape_.title);
    linesModel_ = linesModel ? linesModel : new ResultSetModel;
    linesModel_->setParent(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    pages_->addTab(buildComposePage(), shape_.composeTab);
    pages_->addTab(buildQueryPage(), shape_.queryTab);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    if (shape_.side == ScratchSide::In)
        picker_ = new TFruku(dm, this);
    else
        picker_ = new TFchuku(dm, this);
    resize(920, 620);
}

QWidget *DocumentScreen::buildComposePage()
{
    auto *page = new QWidget(this);
    auto *v = new QVBoxLayout(page);
    v->addWidget(headingLabel(shape_.heading, page));

    const DocumentTopRow top = addDocumentTopRow(page, v, shape_.warehouseCaption, shape_.partyCaption,
                                                 shape_.warehouseEditable);
    date_ = top.date;
    warehouse_ = top.warehouse;
    party_ = top.party;
    addButton_ = top.add;

    lines_ = new LinesView(page);
    lines_->setObjectName(QStringLiteral("DBGrid1"));
    lines_->setModel(linesModel_);
    makeRowList(lines_);
    lines_->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(lines_, 1);

    const DocumentAmounts amounts = documentAmounts(page);
    payable_ = amounts.payable;
    paid_ = amounts.paid;
    employee_ = amounts.employee;
    payable_->setReadOnly(shape_.payableFromLines);
    if (!shape_.withAmounts)
        hideAmounts(amounts);
    if (shape_.remarkCaption.isEmpty()) {
        amounts.row->addStretch();
    } else {
        remark_ = new QLineEdit(page);
        remark_->setObjectName(QStringLiteral("Edit4"));
        amounts.row->addWidget(new QLabel(shape_.remarkCaption, page));
        amounts.row->addWidget(remark_, 1);
    }
    v->addLayout(amounts.row);
    const auto b = addButtonRow(page, v, {QStringLiteral("保存"), QStringLiteral("关闭")});

    connect(top.add, &QPushButton::clicked, this, &DocumentScreen::addGoods);
    connect(top.remove, &QPushButton::clicked, this, &DocumentScreen::deleteGoods);
    connect(b[0], &QPushButton::clicked, this, &DocumentScreen::save);
    connect(b[1], &QPushButton::clicked, this, &QDialog::reject);
    return page;
}

QWidget *DocumentScreen::buildQueryPage()
{
    query_ = new DocumentQueryPage(dm_, shape_.query, this);
    query_->queryFor = [this](DocumentListView view) { return shape_.documents(view, query_->filter()); };
    query_->linesOf = shape_.documentLines;
    return query_;
}

void DocumentScreen::showEvent(QShowEvent *e)
{
    const QDate today = shopToday();
    date_->setDate(today);
    query_->reset(today);
    pages_->setCurrentIndex(0);
    for (QLineEdit *box : {payable_, paid_, employee_, remark_})
        if (box)
            box->clear();
    Msg::attempt(this, [&] {
        clearScratch(dm_.ADOtemp(), shape_.side);
        fillWarehouses(warehouse_, dm_.main(), ctx_.department);
        party_->clear();
        party_->addItems(shape_.partyNames(dm_.main()));
        party_->setCurrentIndex(-1);
    });
    reloadLines();
    QDialog::showEvent(e);
}

void DocumentScreen::reloadLines()
{
    const int row = lines_->currentIndex().row();
    Msg::attempt(
        this, [&] { linesModel_->setResult(scratchLines(dm_.ADOtemp(), shape_.side), shape_.lineColumns); });
    if (linesModel_->rowCount() > 0)
        placeCursor(row);
}

void DocumentScreen::placeCursor(int)
{
    lines_->setCurrentIndex(linesModel_->index(linesModel_->rowCount() - 1, 0));
}

void DocumentScreen::commitOpenEditor()
{
    static_cast<LinesView *>(lines_)->commitOpenEditor();
}

void DocumentScreen::addGoods()
{
    if (auto *out = qobject_cast<TFchuku *>(picker_))
        out->prepare(warehouse_->currentText(), shape_.pickerCaption);
    picker_->exec();
    reloadLines();
}

void DocumentScreen::deleteGoods()
{
    if (removeLineUnderCursor(this, dm_.ADOtemp(), shape_.side, *lines_))
        reloadLines();
}

} // namespace ui
