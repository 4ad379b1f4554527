#include "checkout/Uxiaoshou_chaxun.h"

#include "core/CheckoutLookups.h"
#include "core/Clock.h"
#include "core/SalesQuery.h"
#include "db/Udm.h"
#include "shell/DateBox.h"
#include "shell/DialogParts.h"
#include "shell/MessageBox.h"
#include "shell/QueryGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace ui {
using namespace db;
using namespace core;

TFxiaoshou_chaxun::TFxiaoshou_chaxun(TDM &dm, QWidget *parent) : QDialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("Fxiaoshou_chaxun"));
    setWindowTitle(QStringLiteral("销售查询"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);

    QPushButton *query = nullptr, *exportButton = nullptr;
    QWidget *bar = buildBar(&query, &exportButton);

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    receiptsPage_ = new QWidget(pages_);
    receiptsPage_->setObjectName(QStringLiteral("ReceiptsPage"));
    receipts_ = new QueryGrid(dm_, receiptsPage_);
    receipts_->setObjectName(QStringLiteral("ReceiptsGrid"));
    const QStringList receiptColumns = {QStringLiteral("销售单号"),   QStringLiteral("现金收入"),
                                        QStringLiteral("账户支付"),   QStringLiteral("代金卷"),
                                        QStringLiteral("信用卡收取"), QStringLiteral("日期时间"),
                                        QStringLiteral("操作员")};
    receipts_->setColumns(receiptColumns, {}, {150, 90, 90, 90, 90, 150, 0});
    receipts_->setSumColumns({QStringLiteral("现金收入"), QStringLiteral("账户支付"),
                              QStringLiteral("代金卷"), QStringLiteral("信用卡收取")});
    (new QVBoxLayout(receiptsPage_))->addWidget(receipts_);
    linesPage_ = new QWidget(pages_);
    linesPage_->setObjectName(QStringLiteral("LinesPage"));
    lines_ = new QueryGrid(dm_, linesPage_);
    lines_->setObjectName(QStringLiteral("LinesGrid"));
    lines_->setColumns({QStringLiteral("销售单号"), QStringLiteral("品名"), QStringLiteral("条形码"),
                        QStringLiteral("计量单位"), QStringLiteral("销售价"), QStringLiteral("数量"),
                        QStringLiteral("可退数量"), QStringLiteral("打折"), QStringLiteral("金额合计"),
                        QStringLiteral("利润"), QStringLiteral("操作员"), QStringLiteral("日期时间"),
                        QStringLiteral("商品类别"), QStringLiteral("尺码"), QStringLiteral("颜色")},
                       {QStringLiteral("销售单号"), QStringLiteral("品名"), QStringLiteral("条形码"),
                        QStringLiteral("单位"), QStringLiteral("销售价"), QStringLiteral("数量"),
                        QStringLiteral("可退数量"), QStringLiteral("打折%"), QStringLiteral("销售额"),
                        QStringLiteral("利润"), QStringLiteral("操作员"), QStringLiteral("日期时间"),
                        QStringLiteral("商品类别"), QStringLiteral("尺码"), QStringLiteral("颜色")},
                       {140, 120, 100, 45, 70, 55, 65, 55, 80, 70, 70, 140, 80, 50, 0});
    lines_->setSumColumns({QStringLiteral("金额合计"), QStringLiteral("利润")});
    (new QVBoxLayout(linesPage_))->addWidget(lines_);
    pages_->addTab(receiptsPage_, QStringLiteral("按订单"));
    pages_->addTab(linesPage_, QStringLiteral("按商品"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(pages_, 1);
    connect(query, &QPushButton::clicked, this, &TFxiaoshou_chaxun::runQuery);
    connect(exportButton, &QPushButton::clicked, this, &TFxiaoshou_chaxun::exportSheet);
    opener_ = [](const QString &path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    resize(1100, 650);
}

// The filters of the query and its two buttons.
QWidget *TFxiaoshou_chaxun::buildBar(QPushButton **query, QPushButton **exportButton)
{
    auto *bar = new QGroupBox(this);
    auto *b = new QHBoxLayout(bar);
    auto dateBox = [bar](const QString &name, const QString &caption) {
        auto *d = new DateBox(caption, bar);
        d->setObjectName(name);
        return d;
    };
    periodCheck_ = new QCheckBox(QStringLiteral("时间从"), bar);
    periodCheck_->setObjectName(QStringLiteral("CheckBox1"));
    // A shop with years of sales starts with today's rather than with all of them.
    periodCheck_->setChecked(true);
    from_ = dateBox(QStringLiteral("DateTimePicker1"), QStringLiteral("开始日期"));
    to_ = dateBox(QStringLiteral("DateTimePicker2"), QStringLiteral("结束日期"));
    returnsCheck_ = new QCheckBox(QStringLiteral("退货"), bar);
    returnsCheck_->setObjectName(QStringLiteral("CheckBox2"));
    guideCheck_ = new QCheckBox(QStringLiteral("导购员"), bar);
    guideCheck_->setObjectName(QStringLiteral("CheckBox3"));
    guide_ = new QComboBox(bar);
    guide_->setObjectName(QStringLiteral("ComboBox1"));
    guide_->setMinimumWidth(100);
    cardCheck_ = new QCheckBox(QStringLiteral("会员卡"), bar);
    cardCheck_->setObjectName(QStringLiteral("CheckBox4"));
    card_ = new QLineEdit(bar);
    card_->setObjectName(QStringLiteral("Edit1"));
    *query = new QPushButton(QStringLiteral("查询"), bar);
    (*query)->setObjectName(QStringLiteral("Button1"));
    *exportButton = new QPushButton(QStringLiteral("导出到excel"), bar);
    (*exportButton)->setObjectName(QStringLiteral("Button2"));
    pressOnEnter(*query);
    pressOnEnter(*exportButton);
    b->addWidget(periodCheck_);
    b->addWidget(from_);
    b->addWidget(new QLabel(QStringLiteral("到"), bar));
    b->addWidget(to_);
    b->addSpacing(12);
    b->addWidget(returnsCheck_);
    b->addSpacing(12);
    b->addWidget(guideCheck_);
    b->addWidget(guide_);
    b->addSpacing(12);
    b->addWidget(cardCheck_);
    b->addWidget(card_);
    b->addStretch();
    b->addWidget(*query);
    b->addWidget(*exportButton);
    return bar;
}

void TFxiaoshou_chaxun::showEvent(QShowEvent *e)
{
    setWindowState(windowState() | Qt::WindowMaximized);
    const QDate today = shopToday();
    from_->setDate(today);
    to_->setDate(today);
    pages_->setCurrentWidget(linesPage_);
    guide_->clear();
    Msg::attempt(this, [this] { guide_->addItems(shoppingGuides(dm_.main())); });
    // Nothing is shown until asked for.
    receipts_->clear();
    lines_->clear();
    queried_ = false;
    QDialog::showEvent(e);
}

void TFxiaoshou_chaxun::runQuery()
{
    SalesFilter f;
    f.byPeriod = periodCheck_->isChecked();
    if (f.byPeriod && !(from_->check() && to_->check()))
        return;
    f.from = from_->date();
    f.to = to_->date();
    f.returnsOnly = returnsCheck_->isChecked();
    f.byGuide = guideCheck_->isChecked();
    f.guide = guide_->currentText();
    f.byCard = cardCheck_->isChecked();
    f.card = card_->text().trimmed();
    lines_->setQuery(salesLinesQuery(f));
    receipts_->setQuery(salesReceiptsQuery(f));
    queried_ = true;
}

void TFxiaoshou_chaxun::exportSheet()
{
    const bool receipts = pages_->currentWidget() == receiptsPage_;
    if (!queried_) {
        Msg::info(this, QStringLiteral("请先查询，再导出查询的结果"));
        return;
    }
    const QString caption = receipts ? QStringLiteral("订单明细表") : QStringLiteral("商品销售明细表");
    const QString start = QDir(lastFolder_.isEmpty() ? QDir::homePath() : lastFolder_)
                              .filePath(caption + QStringLiteral(".xlsx"));
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("导出到excel"), start,
                                                QStringLiteral("Excel 工作簿 (*.xlsx)"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().compare(QStringLiteral("xlsx"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".xlsx");
    lastFolder_ = QFileInfo(path).absolutePath();
    const QueryGrid *grid = receipts ? receipts_ : lines_;
    QProgressDialog progress(QStringLiteral("正在导出%1……").arg(caption), QStringLiteral("取消"), 0, 100,
                             this);
    progress.setWindowTitle(QStringLiteral("导出到excel"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    SalesExportOutcome out;
    try {
        out = exportSales(dm_.main(), grid->model()->source()->query(),
                          receipts ? salesReceiptColumns() : salesLineColumns(), path, caption,
                          [&](qint64 done, qint64 total) {
                              progress.setMaximum(int(std::max<qint64>(total, 1)));
                              progress.setValue(int(done));
                              return !progress.wasCanceled();
                          });
        progress.reset();
    } catch (const AppError &e) {
        progress.reset();
        Msg::error(this, e.text);
        return;
    }
    if (out.cancelled) {
        Msg::info(this, QStringLiteral("导出已取消，没有写入文件。"));
        return;
    }
    if (!Msg::confirm(this, QStringLiteral("导出完毕，共导出 %1 行到“%2”。\n现在打开这个文件吗？")
                                .arg(out.rows)
                                .arg(QDir::toNativeSeparators(path))))
        return;
    if (!opener_ || !opener_(path))
        Msg::info(
            this,
            QStringLiteral("无法打开“%1”，请用电子表格程序打开它。").arg(QDir::toNativeSeparators(path)));
}

} // namespace ui
