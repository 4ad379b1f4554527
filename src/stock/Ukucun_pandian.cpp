#include "stock/Ukucun_pandian.h"

#include "core/GoodsBarcodes.h"
#include "core/Stocktake.h"
#include "db/Udm.h"
#include "shell/DialogParts.h"
#include "shell/MessageBox.h"
#include "shell/QueryGrid.h"
#include "shell/ResultSetModel.h"
#include "shell/WorkbookDialogs.h"
#include "stock/DocumentParts.h"
#include "stock/Ukucun_pandian_add.h"
#include "stock/Upandian_luru.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {
using namespace db;
using namespace core;

namespace {

QTableView *rowList(QWidget *parent, const QString &objectName, ResultSetModel *model)
{
    auto *v = new QTableView(parent);
    v->setObjectName(objectName);
    v->setModel(model);
    makeRowList(v);
    v->horizontalHeader()->setStretchLastSection(true);
    return v;
}

QPushButton *button(QWidget *parent, const QString &caption, const QString &objectName)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    pressOnEnter(b);
    return b;
}

QString totalsText(const Variance &v)
{
    return QStringLiteral("合计：账面 %1，实盘 %2，差异 %3；差异金额（进价）%4，差异金额（零售价）%5")
        .arg(v.expected.toString(), v.counted.toString(), v.difference.toString(),
             v.costDifference.toString(), v.retailDifference.toString());
}

} // namespace

TFkucun_pandian::TFkucun_pandian(TDM &dm, const OperatorContext &ctx, QWidget *parent)
    : QDialog(parent), dm_(dm), ctx_(ctx)
{
    setObjectName(QStringLiteral("Fkucun_pandian"));
    setWindowTitle(QStringLiteral("库存盘点"));
    countedModel_ = new ResultSetModel(this);
    varianceModel_ = new ResultSetModel(this);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    counts_ = new QComboBox(this);
    counts_->setObjectName(QStringLiteral("ComboCount"));
    top->addWidget(new QLabel(QStringLiteral("盘点单"), this));
    top->addWidget(counts_, 1);
    QPushButton *fresh = button(this, QStringLiteral("新建盘点"), QStringLiteral("ButtonNew"));
    top->addWidget(fresh);
    layout->addLayout(top);
    about_ = new QLabel(this);
    about_->setObjectName(QStringLiteral("LabelAbout"));
    layout->addWidget(about_);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    pages_->addTab(buildCountPage(), QStringLiteral("盘点录入"));
    pages_->addTab(buildVariancePage(), QStringLiteral("盘点差异表"));
    layout->addWidget(pages_, 1);
    layout->addLayout(buildPostRow());
    entry_ = new TFpandian_luru(dm, this);
    add_ = new TFkucun_pandian_add(dm, ctx, this);
    connect(fresh, &QPushButton::clicked, this, &TFkucun_pandian::newCount);
    connect(counts_, &QComboBox::currentIndexChanged, this, [this] { showCount(); });
    connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1)
            showVariance();
    });
    resize(980, 640);
}

QWidget *TFkucun_pandian::buildCountPage()
{
    auto *page = new QWidget(this);
    auto *v = new QVBoxLayout(page);
    auto *row = new QHBoxLayout;
    article_ = new QLineEdit(page);
    article_->setObjectName(QStringLiteral("EditArticle"));
    correct_ = new QCheckBox(QStringLiteral("更正（减去）"), page);
    correct_->setObjectName(QStringLiteral("CheckCorrect"));
    row->addWidget(new QLabel(QStringLiteral("货号（输入或扫描后回车）"), page));
    row->addWidget(article_, 1);
    row->addWidget(correct_);
    v->addLayout(row);
    v->addWidget(new QLabel(QStringLiteral("回车打开商品的尺码颜色表：输入件数或在格子上按空格每次加一件，"
                                           "Ctrl+回车确定。几台电脑可以同时盘点同一张盘点单，数量累加。"),
                            page));
    counted_ = rowList(page, QStringLiteral("CountedGrid"), countedModel_);
    v->addWidget(counted_, 1);
    connect(article_, &QLineEdit::returnPressed, this, &TFkucun_pandian::countArticle);
    return page;
}

QWidget *TFkucun_pandian::buildVariancePage()
{
    auto *page = new QWidget(this);
    auto *v = new QVBoxLayout(page);
    auto *row = new QHBoxLayout;
    onlyDifferences_ = new QCheckBox(QStringLiteral("只看有差异的"), page);
    onlyDifferences_->setObjectName(QStringLiteral("CheckDifferences"));
    row->addWidget(onlyDifferences_);
    row->addStretch();
    QPushButton *refresh = button(page, QStringLiteral("刷新"), QStringLiteral("ButtonRefresh"));
    QPushButton *print = button(page, QStringLiteral("打印"), QStringLiteral("ButtonPrint"));
    QPushButton *exportButton = button(page, QStringLiteral("导出到excel"), QStringLiteral("ButtonExport"));
    for (QPushButton *b : {refresh, print, exportButton})
        row->addWidget(b);
    v->addLayout(row);
    variance_ = rowList(page, QStringLiteral("VarianceGrid"), varianceModel_);
    v->addWidget(variance_, 1);
    totals_ = new QLabel(page);
    totals_->setObjectName(QStringLiteral("LabelTotals"));
    v->addWidget(totals_);
    connect(onlyDifferences_, &QCheckBox::toggled, this, &TFkucun_pandian::showVariance);
    connect(refresh, &QPushButton::clicked, this, &TFkucun_pandian::showVariance);
    connect(print, &QPushButton::clicked, this, &TFkucun_pandian::printVariance);
    connect(exportButton, &QPushButton::clicked, this, &TFkucun_pandian::exportVariance);
    return page;
}

QLayout *TFkucun_pandian::buildPostRow()
{
    auto *row = new QHBoxLayout;
    keep_ = new QRadioButton(QStringLiteral("库存不变"), this);
    keep_->setObjectName(QStringLiteral("RadioKeep"));
    keep_->setChecked(true);
    zero_ = new QRadioButton(QStringLiteral("库存清零"), this);
    zero_->setObjectName(QStringLiteral("RadioZero"));
    row->addWidget(new QLabel(QStringLiteral("没有盘到的商品："), this));
    row->addWidget(keep_);
    row->addWidget(zero_);
    row->addStretch();
    postButton_ = button(this, QStringLiteral("过账"), QStringLiteral("ButtonPost"));
    QPushButton *close = button(this, QStringLiteral("关闭"), QStringLiteral("ButtonClose"));
    row->addWidget(postButton_);
    row->addWidget(close);
    connect(postButton_, &QPushButton::clicked, this, &TFkucun_pandian::post);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    return row;
}

void TFkucun_pandian::showEvent(QShowEvent *e)
{
    pages_->setCurrentIndex(0);
    keep_->setChecked(true);
    correct_->setChecked(false);
    article_->clear();
    fillCounts(0);
    QDialog::showEvent(e);
    article_->setFocus();
}

void TFkucun_pandian::fillCounts(qint64 select)
{
    ResultSet counts;
    if (!Msg::attempt(this, [&] { counts = stocktakeList(dm_.main()); }))
        return;
    const QSignalBlocker quiet(counts_);
    counts_->clear();
    int chosen = -1;
    for (const Row &r : counts.rows) {
        const qint64 id = r[0].asInt();
        const bool open = r[3].asString() == QStringLiteral("盘点中");
        counts_->addItem(
            QStringLiteral("第 %1 次　%2　%3　%4　%5")
                .arg(id)
                .arg(r[1].asString(), r[2].asString().left(16), r[3].asString(), r[5].asString()),
            id);
        if (id == select || (select == 0 && open && chosen < 0))
            chosen = counts_->count() - 1;
    }
    counts_->setCurrentIndex(chosen >= 0 ? chosen : (counts_->count() > 0 ? 0 : -1));
    showCount();
}

qint64 TFkucun_pandian::currentCount() const
{
    return counts_->currentIndex() < 0 ? 0 : counts_->currentData().toLongLong();
}

bool TFkucun_pandian::currentIsOpen() const
{
    const std::optional<Stocktake> s =
        currentCount() ? readStocktake(dm_.main(), currentCount()) : std::nullopt;
    return s && !s->posted;
}

void TFkucun_pandian::showCount()
{
    const qint64 id = currentCount();
    std::optional<Stocktake> s;
    ResultSet counted;
    Msg::attempt(this, [&] {
        if (id)
            s = readStocktake(dm_.main(), id);
        if (s)
            counted = countedArticles(dm_.main(), id);
    });
    about_->setText(!s ? QStringLiteral("还没有盘点单：按“新建盘点”开始。")
                       : QStringLiteral("库房：%1　范围：%2　开始：%3　%4")
                             .arg(s->warehouse, scopeText(*s),
                                  s->started.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                                  s->posted ? QStringLiteral("已过账，单据 %1").arg(s->number)
                                            : QStringLiteral("盘点中")));
    countedModel_->setResult(counted,
                             {QStringLiteral("货号"), QStringLiteral("商品名称"), QStringLiteral("数量")});
    counted_->setColumnWidth(0, 140);
    counted_->setColumnWidth(1, 220);
    const bool open = s && !s->posted;
    article_->setEnabled(open);
    correct_->setEnabled(open);
    postButton_->setEnabled(open);
    if (pages_->currentIndex() == 1)
        showVariance();
}

void TFkucun_pandian::newCount()
{
    if (add_->exec() == QDialog::Accepted)
        fillCounts(add_->started());
    pages_->setCurrentIndex(0);
    article_->setFocus();
}

void TFkucun_pandian::countArticle()
{
    const qint64 id = currentCount();
    if (id == 0) {
        Msg::info(this, QStringLiteral("请先按“新建盘点”开始一次盘点"));
        return;
    }
    std::optional<qint64> code;
    std::optional<ScannedPiece> piece;
    GoodsAxes goods;
    if (!Msg::attempt(this, [&] {
            // A barcode names one piece, before any article number the text also begins.
            piece = pieceOfBarcode(dm_.main(), article_->text());
            code = piece ? std::optional<qint64>(piece->goodsCode) : findArticle(dm_.main(), article_->text());
            if (code) {
                checkCountable(dm_.main(), id, *code);
                goods = goodsAxes(dm_.main(), *code);
            }
        })) {
        article_->selectAll(); // the next scan replaces it
        return;
    }
    if (!code || !goods.found) {
        // Nothing of that number: the next scan replaces the text.
        Msg::beep();
        article_->selectAll();
        return;
    }
    entry_->prepare(id, goods, *code, correct_->isChecked() ? -1 : 1, ctx_.operatorName);
    if (piece)
        entry_->addPiece(piece->size, piece->color);
    entry_->exec();
    correct_->setChecked(false);
    showCount();
    article_->setFocus();
    article_->selectAll();
}

void TFkucun_pandian::showVariance()
{
    const qint64 id = currentCount();
    Variance v;
    if (id)
        Msg::attempt(this, [&] { v = stocktakeVariance(dm_.main(), id, onlyDifferences_->isChecked()); });
    varianceModel_->setResult(varianceTable(v));
    for (int c = 0; c + 1 < varianceModel_->columnCount(); ++c)
        variance_->setColumnWidth(c, c < 2 ? 110 : 70);
    totals_->setText(totalsText(v));
}

void TFkucun_pandian::printVariance()
{
    showVariance();
    const QStringList columns = varianceModel_->result().columns;
    printRows(this, QStringLiteral("盘点差异表 %1").arg(about_->text()), columns, columns,
              varianceModel_->result(), totals_->text());
}

void TFkucun_pandian::exportVariance()
{
    showVariance();
    const QString caption = QStringLiteral("盘点差异表");
    const QString path = askWorkbookToSave(
        this, caption, QStringLiteral("盘点差异表%1.xlsx").arg(currentCount()), lastFolder_);
    if (path.isEmpty())
        return;
    SalesExportOutcome out;
    if (!Msg::attempt(this,
                      [&] { out = exportRows(varianceModel_->result(), varianceColumns(), path, caption); }))
        return;
    Msg::info(
        this,
        QStringLiteral("导出完毕，共导出 %1 行到“%2”。").arg(out.rows).arg(QDir::toNativeSeparators(path)));
}

void TFkucun_pandian::post()
{
    const qint64 id = currentCount();
    if (id == 0) {
        Msg::info(this, QStringLiteral("请先按“新建盘点”开始一次盘点"));
        return;
    }
    const bool zero = zero_->isChecked();
    QSet<qint64> uncounted;
    std::optional<Stocktake> s;
    if (!Msg::attempt(this,
                      [&] {
                          s = readStocktake(dm_.main(), id);
                          for (const VarianceRow &r : stocktakeVariance(dm_.main(), id).rows)
                              if (!r.articleCounted)
                                  uncounted.insert(r.goodsCode);
                      })
        || !s)
        return;
    QString question = QStringLiteral(
        "过账后库存按盘点的数量调整，盘点期间的销售照常保留；这次盘点不能再录入，也不能再次过账。\n");
    if (!uncounted.isEmpty())
        question +=
            zero ? QStringLiteral("注意：有 %1 种商品一件也没有盘到，过账后它们在“%2”的库存将清零！\n")
                       .arg(uncounted.size())
                       .arg(s->warehouse)
                 : QStringLiteral("有 %1 种商品一件也没有盘到，它们的库存保持不变。\n").arg(uncounted.size());
    if (!Msg::ask(this, question + QStringLiteral("确定过账吗？")))
        return;
    QString number;
    if (postDocument(this, QStringLiteral("过账失败，错误提示"), [&] {
            number =
                postStocktake(dm_.main(), id, zero ? Uncounted::Zero : Uncounted::Keep, ctx_.operatorName);
        }))
        Msg::info(this, QStringLiteral("盘点已过账，单据编号 %1").arg(number));
    fillCounts(id);
}

} // namespace ui
