#include "goods/Ubiaoqian_dayin.h"

#include "checkout/ReceiptPrinting.h"
#include "checkout/Uxiaopiao_sheji.h"
#include "core/ReceiptRenderer.h"
#include "db/Udm.h"
#include "shell/DialogParts.h"
#include "shell/MessageBox.h"
#include "shell/SizeColorGrid.h"
#include "shell/WorkbookDialogs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

namespace ui {
using namespace db;
using namespace core;

namespace {

// The box that shows how far a long run of labels is. It appears only once the labels are
// painted, so that it never stands over the print dialog that comes first.
class LabelProgress {
public:
    LabelProgress(QWidget *parent, int labels) : parent_(parent), labels_(labels) {}
    bool operator()(qint64 done, qint64 total)
    {
        if (!box_) {
            box_ = std::make_unique<QProgressDialog>(QStringLiteral("正在生成 %1 张标签……").arg(labels_),
                                                     QStringLiteral("停止"), 0, int(total), parent_);
            box_->setObjectName(QStringLiteral("LabelProgress"));
            box_->setWindowTitle(QStringLiteral("打印标签"));
            box_->setWindowModality(Qt::WindowModal);
            box_->setMinimumDuration(300);
        }
        box_->setValue(int(done));
        return !box_->wasCanceled();
    }
    // Gone before any message shows.
    void close() { box_.reset(); }

private:
    QWidget *parent_;
    int labels_;
    std::unique_ptr<QProgressDialog> box_;
};

const QColor kNoBarcode(255, 205, 210);

} // namespace

TFbiaoqian_dayin::TFbiaoqian_dayin(TDM &dm, const QList<LabelArticle> &articles, const QString &caption,
                                   QWidget *parent)
    : QDialog(parent), dm_(dm), articles_(articles), caption_(caption)
{
    setObjectName(QStringLiteral("Fbiaoqian_dayin"));
    setWindowTitle(QStringLiteral("打印标签 - ") + caption);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(headingLabel(caption, this, 4));
    auto *middle = new QHBoxLayout;
    middle->addWidget(buildArticles(), 2);
    auto *right = new QVBoxLayout;
    grid_ = new SizeColorGrid(this);
    grid_->setObjectName(QStringLiteral("CountGrid"));
    grid_->setCornerText(QStringLiteral("颜色＼尺码"));
    grid_->setShowTotals(true);
    right->addWidget(new QLabel(QStringLiteral("每个颜色、尺码打印的标签张数（可修改）："), this));
    right->addWidget(grid_, 1);
    auto *note = new QLabel(QStringLiteral("红色的格子没有条形码，不能打印标签。"), this);
    note->setStyleSheet(QStringLiteral("color: #b71c1c"));
    right->addWidget(note);
    middle->addLayout(right, 3);
    layout->addLayout(middle, 1);
    total_ = new QLabel(this);
    total_->setObjectName(QStringLiteral("TotalLabel"));
    layout->addWidget(total_);
    const auto b = addButtonRow(this, layout,
                                {QStringLiteral("设计标签"), QStringLiteral("预览"), QStringLiteral("打印"),
                                 QStringLiteral("保存为PDF"), QStringLiteral("关闭")});
    const char *names[] = {"DesignButton", "PreviewButton", "PrintButton", "PdfButton", "CloseButton"};
    for (int i = 0; i < b.size(); ++i)
        b[i]->setObjectName(QString::fromLatin1(names[i]));
    connect(b[0], &QPushButton::clicked, this, &TFbiaoqian_dayin::DesignClick);
    connect(b[1], &QPushButton::clicked, this, &TFbiaoqian_dayin::PreviewClick);
    connect(b[2], &QPushButton::clicked, this, &TFbiaoqian_dayin::PrintClick);
    connect(b[3], &QPushButton::clicked, this, &TFbiaoqian_dayin::PdfClick);
    connect(b[4], &QPushButton::clicked, this, &QDialog::reject);
    connect(grid_->sizeColorModel(), &QAbstractItemModel::dataChanged, this, &TFbiaoqian_dayin::countsEdited);
    showArticle(0);
    showTotals();
    // The counts are what one changes here: the cursor starts in them.
    grid_->focusFirstCell();
    resize(900, 520);
}

QWidget *TFbiaoqian_dayin::buildArticles()
{
    list_ = new QTableWidget(int(articles_.size()), 3, this);
    list_->setObjectName(QStringLiteral("ArticleList"));
    list_->setHorizontalHeaderLabels({QStringLiteral("商品名称"), QStringLiteral("货号"), QStringLiteral("标签数")});
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->hide();
    list_->horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < articles_.size(); ++r) {
        list_->setItem(r, 0, new QTableWidgetItem(articles_[r].name));
        list_->setItem(r, 1, new QTableWidgetItem(articles_[r].article));
        list_->setItem(r, 2, new QTableWidgetItem);
    }
    list_->resizeColumnToContents(0);
    connect(list_, &QTableWidget::currentCellChanged, this, [this](int row, int, int before) {
        if (row == current_ || row < 0)
            return;
        // A bad count keeps the cursor on its article until it is put right.
        if (!takeGrid()) {
            QSignalBlocker hold(list_);
            list_->setCurrentCell(before, 0);
            return;
        }
        showArticle(row);
    });
    return list_;
}

void TFbiaoqian_dayin::showArticle(int row)
{
    if (row < 0 || row >= articles_.size())
        return;
    current_ = row;
    const LabelArticle &a = articles_[row];
    {
        QSignalBlocker hold(grid_->sizeColorModel());
        grid_->setMatrix(a.counts);
    }
    QList<QColor> backgrounds;
    for (const QString &color : a.counts.colors())
        for (const QString &size : a.counts.sizes())
            backgrounds << (a.barcode(size, color).isEmpty() ? kNoBarcode : QColor());
    grid_->sizeColorModel()->setCellBackgrounds(backgrounds);
    grid_->setEditableCells(true);
    {
        QSignalBlocker hold(list_);
        list_->setCurrentCell(row, 0);
    }
}

bool TFbiaoqian_dayin::takeGrid()
{
    if (current_ < 0)
        return true;
    if (!grid_->commitEdit())
        return false;
    return Msg::attempt(this, [&] {
        try {
            articles_[current_].counts = grid_->matrix();
        } catch (const MoneyError &e) {
            throw Refusal(e.text);
        }
    });
}

void TFbiaoqian_dayin::countsEdited()
{
    if (current_ < 0)
        return;
    // Text that is no count yet is left for the check before printing.
    try {
        articles_[current_].counts = grid_->matrix();
    } catch (const AppError &) {
        return;
    }
    showTotals();
}

void TFbiaoqian_dayin::showTotals()
{
    int all = 0;
    for (int r = 0; r < articles_.size(); ++r) {
        list_->item(r, 2)->setText(QString::number(articles_[r].total()));
        all += articles_[r].total();
    }
    total_->setText(QStringLiteral("共 %1 种商品，%2 张标签").arg(articles_.size()).arg(all));
}

std::optional<TFbiaoqian_dayin::Run> TFbiaoqian_dayin::prepare()
{
    if (!takeGrid())
        return std::nullopt;
    Run run;
    if (!Msg::attempt(this, [&] {
            run.pieces = labelPieces(articles_);
            run.layout = templateOf(dm_.paths().configDir, kLabelTemplate);
        }))
        return std::nullopt;
    if (labelCount(run.pieces) == 0) {
        Msg::info(this, QStringLiteral("没有要打印的标签：请在表格中填写每个颜色、尺码的标签张数。"));
        return std::nullopt;
    }
    return run;
}

void TFbiaoqian_dayin::print(const Run &run, const ReceiptTarget &target, bool withProgress)
{
    const QList<LabelPiece> &pieces = run.pieces;
    const ReceiptTemplate &t = run.layout;
    const int n = labelCount(pieces);
    LabelProgress progress(this, n);
    std::function<bool(qint64, qint64)> told;
    if (withProgress)
        told = [&](qint64 done, qint64 total) { return progress(done, total); };
    const ReceiptPrintResult r =
        printPages({receiptPageSizeMm(t, ReceiptSale()), QStringLiteral("标签"), QStringLiteral("标签 ") + caption_,
                    n, [&](QPagedPaintDevice &d) { return paintLabels(d, t, pieces, told); }},
                   target);
    progress.close();
    if (r.stopped)
        Msg::info(this, r.error);
    else if (!r.ok)
        Msg::error(this, r.error);
    else if (target.kind == ReceiptTarget::Kind::PdfFile)
        Msg::info(this, QStringLiteral("已把 %1 张标签保存到“%2”。").arg(n).arg(target.pdfPath));
}

void TFbiaoqian_dayin::PreviewClick()
{
    if (const auto run = prepare())
        print(*run, ReceiptTarget::of(ReceiptTarget::Kind::Preview, this), false);
}

void TFbiaoqian_dayin::PrintClick()
{
    if (const auto run = prepare())
        print(*run, ReceiptTarget::of(ReceiptTarget::Kind::ChosenPrinter, this), true);
}

// The labels are checked before the file is asked for: a piece without a barcode is said first.
void TFbiaoqian_dayin::PdfClick()
{
    const auto run = prepare();
    if (!run)
        return;
    const QString path = askFileToSave(this, QStringLiteral("标签保存为PDF"), QStringLiteral("标签 %1.pdf").arg(caption_),
                                       pdfFolder_, QStringLiteral("PDF 文件 (*.pdf)"), QStringLiteral("pdf"));
    if (!path.isEmpty())
        print(*run, ReceiptTarget::pdf(path), true);
}

void TFbiaoqian_dayin::DesignClick()
{
    const QString dir = dm_.paths().configDir;
    if (!Msg::attempt(this, [&] { ensureDefaultReceiptTemplates(dir); }))
        return;
    TFxiaopiao_sheji designer(receiptTemplatePath(dir, kLabelTemplate), kLabelTemplate, this);
    designer.exec();
}

void TFbiaoqian_dayin::open(TDM &dm, QWidget *parent, const QString &caption,
                            const std::function<QList<LabelArticle>()> &read)
{
    QList<LabelArticle> articles;
    if (!Msg::attempt(parent, [&] { articles = read(); }))
        return;
    TFbiaoqian_dayin dialog(dm, articles, caption, parent);
    dialog.exec();
}

} // namespace ui
