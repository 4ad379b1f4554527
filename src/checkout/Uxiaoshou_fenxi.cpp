#include "checkout/Uxiaoshou_fenxi.h"

#include "checkout/AnalysisParts.h"
#include "core/Clock.h"
#include "core/Lookups.h"
#include "core/SalesSummaries.h"
#include "db/Udm.h"
#include "shell/DateBox.h"
#include "shell/DialogParts.h"
#include "shell/MessageBox.h"
#include "shell/SizeColorGrid.h"
#include "shell/WorkbookDialogs.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValueAxis>

namespace ui {
using namespace db;
using namespace core;

namespace {

struct Series {
    QString name;
    QList<double> values;
};

QChart *newChart(const QString &title)
{
    auto *chart = new QChart;
    chart->setTitle(title);
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

// Bars (or lines) over categories: one series per set of values.
QChart *categoryChart(const QString &title, const QStringList &categories, const QList<Series> &sets,
                      bool lines, bool horizontal = false)
{
    QChart *chart = newChart(title);
    auto *categoryAxis = new QBarCategoryAxis;
    categoryAxis->append(categories);
    auto *valueAxis = new QValueAxis;
    valueAxis->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(categoryAxis, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(valueAxis, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    double top = 0, bottom = 0;
    QAbstractBarSeries *bars = nullptr;
    if (!lines)
        bars = horizontal ? static_cast<QAbstractBarSeries *>(new QHorizontalBarSeries)
                          : static_cast<QAbstractBarSeries *>(new QBarSeries);
    for (const Series &s : sets) {
        for (double v : s.values) {
            top = std::max(top, v);
            bottom = std::min(bottom, v);
        }
        if (lines) {
            auto *line = new QLineSeries;
            line->setName(s.name);
            // A day or a few days alone make no line: their points are drawn.
            line->setPointsVisible(s.values.size() <= 62);
            for (int i = 0; i < s.values.size(); ++i)
                line->append(i, s.values[i]);
            chart->addSeries(line);
            line->attachAxis(categoryAxis);
            line->attachAxis(valueAxis);
        } else {
            auto *set = new QBarSet(s.name);
            for (double v : s.values)
                *set << v;
            bars->append(set);
        }
    }
    if (bars) {
        chart->addSeries(bars);
        bars->attachAxis(categoryAxis);
        bars->attachAxis(valueAxis);
    }
    valueAxis->setRange(bottom, top > bottom ? top * 1.1 : bottom + 1);
    valueAxis->applyNiceNumbers();
    return chart;
}

double figure(Money m)
{
    return m.toDouble();
}
double figure(Quantity q)
{
    return q.toDouble();
}

QComboBox *choices(QWidget *parent, const QString &name, const QStringList &items)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(items);
    return box;
}

QHBoxLayout *row(std::initializer_list<QWidget *> widgets)
{
    auto *r = new QHBoxLayout;
    for (QWidget *w : widgets)
        r->addWidget(w);
    r->addStretch();
    return r;
}

// Sell-through from nothing sold (pale) to everything sold (deep red).
QColor rateColor(Decimal percent)
{
    const int p = int(std::clamp<qint64>(percent.roundToInt(), 0, 100));
    return QColor::fromHsv(5, 20 + p * 200 / 100, 255);
}

} // namespace

TFxiaoshou_fenxi::TFxiaoshou_fenxi(TDM &dm, QWidget *parent) : QDialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("Fxiaoshou_fenxi"));
    setWindowTitle(QStringLiteral("销售分析"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    QWidget *bar = buildBar();
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("Pages"));
    pages_->addTab(buildTrendPage(), QStringLiteral("销售走势"));
    pages_->addTab(buildGroupPage(), QStringLiteral("类别与品牌"));
    pages_->addTab(buildSizePage(), QStringLiteral("尺码颜色售罄"));
    pages_->addTab(buildTopPage(), QStringLiteral("畅销与滞销"));
    pages_->addTab(buildMemberPage(), QStringLiteral("会员"));
    fresh_ = QList<bool>(pages_->count(), false);
    connect(pages_, &QTabWidget::currentChanged, this, [this] { showPage(); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(pages_, 1);
    resize(1200, 760);
}

QWidget *TFxiaoshou_fenxi::buildBar()
{
    auto *bar = new QGroupBox(this);
    preset_ = choices(bar, QStringLiteral("PeriodPreset"),
                      {QStringLiteral("今天"), QStringLiteral("本周"), QStringLiteral("本月"),
                       QStringLiteral("最近30天"), QStringLiteral("今年"), QStringLiteral("自定义")});
    from_ = new DateBox(QStringLiteral("开始日期"), bar);
    from_->setObjectName(QStringLiteral("FromDate"));
    to_ = new DateBox(QStringLiteral("结束日期"), bar);
    to_->setObjectName(QStringLiteral("ToDate"));
    scopeBox_ = choices(bar, QStringLiteral("Scope"), {});
    scopeBox_->setMinimumWidth(140);
    wholesale_ = new QCheckBox(QStringLiteral("含批发"), bar);
    wholesale_->setObjectName(QStringLiteral("Wholesale"));
    // A shop that also sells to the trade wants both; the switch shows the counter alone.
    wholesale_->setChecked(true);
    auto *query = new QPushButton(QStringLiteral("查询"), bar);
    query->setObjectName(QStringLiteral("QueryButton"));
    pressOnEnter(query);
    connect(query, &QPushButton::clicked, this, &TFxiaoshou_fenxi::runQuery);
    connect(preset_, &QComboBox::activated, this, [this] { applyPreset(); });
    for (DateBox *d : {from_, to_})
        connect(d, &QLineEdit::textEdited, this, [this] { preset_->setCurrentIndex(preset_->count() - 1); });
    auto *b = new QHBoxLayout(bar);
    b->addWidget(new QLabel(QStringLiteral("期间"), bar));
    b->addWidget(preset_);
    b->addWidget(from_);
    b->addWidget(new QLabel(QStringLiteral("到"), bar));
    b->addWidget(to_);
    b->addSpacing(12);
    b->addWidget(new QLabel(QStringLiteral("分店/库房"), bar));
    b->addWidget(scopeBox_);
    b->addWidget(wholesale_);
    b->addStretch();
    b->addWidget(query);
    return bar;
}

// A page: its own choices on top, the chart beside (or above) its tables.
static QWidget *page(QWidget *parent, QLayout *controls, QWidget *chart, const QList<QWidget *> &tables,
                     Qt::Orientation o = Qt::Horizontal)
{
    auto *w = new QWidget(parent);
    auto *split = new QSplitter(o, w);
    split->addWidget(chart);
    if (tables.size() == 1) {
        split->addWidget(tables.first());
    } else {
        auto *right = new QSplitter(Qt::Vertical, split);
        for (QWidget *t : tables)
            right->addWidget(t);
        split->addWidget(right);
    }
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    auto *layout = new QVBoxLayout(w);
    if (controls)
        layout->addLayout(controls);
    layout->addWidget(split, 1);
    return w;
}

QWidget *TFxiaoshou_fenxi::buildTrendPage()
{
    trendStep_ = choices(this, QStringLiteral("TrendStep"),
                         {QStringLiteral("按日"), QStringLiteral("按周"), QStringLiteral("按月")});
    trendKind_ =
        choices(this, QStringLiteral("TrendKind"), {QStringLiteral("折线图"), QStringLiteral("柱形图")});
    trendMeasure_ = choices(
        this, QStringLiteral("TrendMeasure"),
        {QStringLiteral("销售额"), QStringLiteral("利润"), QStringLiteral("单数"), QStringLiteral("件数")});
    trendChart_ = new ChartPanel(QStringLiteral("TrendChart"), this);
    trendTable_ = new TablePanel(QStringLiteral("TrendTable"), QStringLiteral("销售走势"), this);
    connect(trendStep_, &QComboBox::activated, this, [this] { showTrend(); });
    for (QComboBox *b : {trendKind_, trendMeasure_})
        connect(b, &QComboBox::activated, this, [this] { showTrend(); });
    return page(this, row({trendStep_, trendKind_, trendMeasure_}), trendChart_, {trendTable_}, Qt::Vertical);
}

QWidget *TFxiaoshou_fenxi::buildGroupPage()
{
    groupBy_ = choices(this, QStringLiteral("GroupBy"), {QStringLiteral("按类别"), QStringLiteral("按品牌")});
    groupChart_ = new ChartPanel(QStringLiteral("GroupChart"), this);
    groupTable_ = new TablePanel(QStringLiteral("GroupTable"), QStringLiteral("类别品牌销售"), this);
    connect(groupBy_, &QComboBox::activated, this, [this] { showGroups(); });
    return page(this, row({groupBy_}), groupChart_, {groupTable_});
}

QWidget *TFxiaoshou_fenxi::buildSizePage()
{
    subject_ = choices(this, QStringLiteral("Subject"),
                       {QStringLiteral("货号"), QStringLiteral("类别"), QStringLiteral("品牌")});
    subjectKey_ = choices(this, QStringLiteral("SubjectKey"), {});
    subjectKey_->setEditable(true);
    subjectKey_->setMinimumWidth(160);
    auto *look = new QPushButton(QStringLiteral("查看"), this);
    look->setObjectName(QStringLiteral("SizeLook"));
    connect(look, &QPushButton::clicked, this, [this] { showSizes(); });
    connect(subject_, &QComboBox::activated, this, [this] { fillSubjectKeys(); });
    connect(subjectKey_->lineEdit(), &QLineEdit::returnPressed, this, [this] { showSizes(); });
    sizeChart_ = new ChartPanel(QStringLiteral("SizeChart"), this);
    sizeGrid_ = new SizeColorGrid(this);
    sizeGrid_->setObjectName(QStringLiteral("SizeGrid"));
    sizeGrid_->setCornerText(QStringLiteral("售出/库存"));
    sizeTable_ = new TablePanel(QStringLiteral("SizeTable"), QStringLiteral("尺码售罄"), this);
    ranOutTable_ = new TablePanel(QStringLiteral("RanOutTable"), QStringLiteral("先断码的尺码颜色"), this);
    auto *left = new QSplitter(Qt::Vertical, this);
    left->addWidget(sizeChart_);
    left->addWidget(sizeGrid_);
    return page(this, row({subject_, subjectKey_, look}), left, {sizeTable_, ranOutTable_});
}

QWidget *TFxiaoshou_fenxi::buildTopPage()
{
    topCount_ = new QSpinBox(this);
    topCount_->setObjectName(QStringLiteral("TopCount"));
    topCount_->setRange(1, 500);
    topCount_->setValue(20);
    topCount_->setPrefix(QStringLiteral("前 "));
    topCount_->setSuffix(QStringLiteral(" 名"));
    topBy_ = choices(this, QStringLiteral("TopBy"), {QStringLiteral("按件数"), QStringLiteral("按金额")});
    slowDays_ = new QSpinBox(this);
    slowDays_->setObjectName(QStringLiteral("SlowDays"));
    slowDays_->setRange(1, 3650);
    slowDays_->setValue(30);
    slowDays_->setPrefix(QStringLiteral("滞销：有库存且 "));
    slowDays_->setSuffix(QStringLiteral(" 天未售"));
    auto *look = new QPushButton(QStringLiteral("查看"), this);
    look->setObjectName(QStringLiteral("TopLook"));
    connect(look, &QPushButton::clicked, this, [this] { showTop(); });
    connect(topBy_, &QComboBox::activated, this, [this] { showTop(); });
    topChart_ = new ChartPanel(QStringLiteral("TopChart"), this);
    bestTable_ = new TablePanel(QStringLiteral("BestTable"), QStringLiteral("畅销商品"), this);
    slowTable_ = new TablePanel(QStringLiteral("SlowTable"), QStringLiteral("滞销商品"), this);
    return page(this, row({topCount_, topBy_, slowDays_, look}), topChart_, {bestTable_, slowTable_});
}

QWidget *TFxiaoshou_fenxi::buildMemberPage()
{
    memberChart_ = new ChartPanel(QStringLiteral("MemberChart"), this);
    memberTable_ = new TablePanel(QStringLiteral("MemberTable"), QStringLiteral("会员统计"), this);
    return page(this, nullptr, memberChart_, {memberTable_});
}

void TFxiaoshou_fenxi::showEvent(QShowEvent *e)
{
    setWindowState(windowState() | Qt::WindowMaximized);
    scopeBox_->clear();
    Msg::attempt(this, [this] { scopes_ = scopeChoices(dm_.main()); });
    for (const ScopeChoice &s : std::as_const(scopes_))
        scopeBox_->addItem(s.caption);
    preset_->setCurrentIndex(0);
    applyPreset();
    fillSubjectKeys();
    // Nothing is read until asked for.
    queried_ = false;
    fresh_.fill(false);
    QDialog::showEvent(e);
}

void TFxiaoshou_fenxi::applyPreset()
{
    const int i = preset_->currentIndex();
    if (i < 0 || i > int(PeriodPreset::ThisYear))
        return;
    const auto [from, to] = presetPeriod(PeriodPreset(i), shopToday());
    from_->setDate(from);
    to_->setDate(to);
}

void TFxiaoshou_fenxi::fillSubjectKeys()
{
    subjectKey_->clear();
    QStringList keys;
    const int s = subject_->currentIndex();
    Msg::attempt(this, [&] {
        if (s == 1)
            keys = lookupList(dm_.main(), Lookup::GoodsTypes);
        else if (s == 2)
            keys = lookupList(dm_.main(), Lookup::Brands);
    });
    subjectKey_->addItems(keys);
    subjectKey_->setCurrentText(QString());
}

void TFxiaoshou_fenxi::runQuery()
{
    if (!(from_->check() && to_->check()))
        return;
    if (from_->date() > to_->date()) {
        Msg::info(this, QStringLiteral("开始日期不能晚于结束日期"));
        from_->setFocus();
        return;
    }
    scope_.from = from_->date();
    scope_.to = to_->date();
    const int i = scopeBox_->currentIndex();
    scope_.warehouses = i >= 0 && i < scopes_.size() ? scopes_[i].warehouses : QStringList();
    scope_.wholesale = wholesale_->isChecked();
    queried_ = true;
    fresh_.fill(false);
    showPage();
}

bool TFxiaoshou_fenxi::caughtUp()
{
    // The sales since the last look are a moment's work; the first look after the upgrade moves a
    // shop's whole history into the summaries and shows how far it got. What is done stays done.
    bool stopped = false;
    const bool ran = runWithProgress(this, windowTitle(), QStringLiteral("正在汇总销售记录……"),
                                     [&](const ExchangeProgress &p) {
                                         foldSalesSummaries(dm_.main(), [&](qint64 done, qint64 total) {
                                             stopped = !p(done, total);
                                             return !stopped;
                                         });
                                     });
    if (ran && stopped)
        Msg::info(this, QStringLiteral("汇总已停止，已汇总的销售记录保留，下次查询时接着汇总"));
    return ran && !stopped;
}

void TFxiaoshou_fenxi::showPage()
{
    const int i = pages_->currentIndex();
    if (!queried_ || i < 0 || fresh_[i] || !caughtUp())
        return;
    fresh_[i] = true;
    switch (i) {
    case 0: showTrend(); break;
    case 1: showGroups(); break;
    case 2: showSizes(); break;
    case 3: showTop(); break;
    case 4: showMembers(); break;
    }
}

void TFxiaoshou_fenxi::showTrend()
{
    if (!queried_)
        return;
    const TrendStep step = TrendStep(trendStep_->currentIndex());
    if (!Msg::attempt(this, [&] { trend_ = salesTrend(dm_.main(), scope_, step); }))
        return;
    trendTable_->setTable(trendTable(trend_, step));
    const int measure = trendMeasure_->currentIndex();
    auto value = [measure](const TrendPoint &p) {
        return measure == 0   ? figure(p.amount)
               : measure == 1 ? figure(p.profit)
               : measure == 2 ? double(p.receipts)
                              : figure(p.pieces);
    };
    QStringList labels;
    Series now{QStringLiteral("本期"), {}}, before{QStringLiteral("上期"), {}};
    for (int i = 0; i < trend_.current.size(); ++i) {
        labels << trendLabel(trend_.current[i], step);
        now.values << value(trend_.current[i]);
        before.values << (i < trend_.previous.size() ? value(trend_.previous[i]) : 0);
    }
    trendChart_->setChart(categoryChart(QStringLiteral("%1走势").arg(trendMeasure_->currentText()), labels,
                                        {now, before}, trendKind_->currentIndex() == 0));
}

void TFxiaoshou_fenxi::showGroups()
{
    if (!queried_)
        return;
    const GroupBy by = GroupBy(groupBy_->currentIndex());
    QList<GroupFigures> groups;
    if (!Msg::attempt(this, [&] { groups = salesByGroup(dm_.main(), scope_, by); }))
        return;
    groupTable_->setTable(groupTable(groups, by));
    // The chart shows the largest fifteen; the table has them all.
    QStringList names;
    Series amount{QStringLiteral("销售额"), {}}, profit{QStringLiteral("利润"), {}};
    for (int i = 0; i < groups.size() && i < 15; ++i) {
        names << (groups[i].name.isEmpty() ? QStringLiteral("（未填）") : groups[i].name);
        amount.values << figure(groups[i].amount);
        profit.values << figure(groups[i].profit);
    }
    groupChart_->setChart(
        categoryChart(by == GroupBy::Category ? QStringLiteral("各类别销售") : QStringLiteral("各品牌销售"),
                      names, {amount, profit}, false));
}

void TFxiaoshou_fenxi::showSizes()
{
    const QString key = subjectKey_->currentText().trimmed();
    if (!queried_ || key.isEmpty())
        return;
    SellThrough t;
    if (!Msg::attempt(this,
                      [&] { t = sellThrough(dm_.main(), scope_, Subject(subject_->currentIndex()), key); }))
        return;
    if (t.articles == 0)
        Msg::info(this, QStringLiteral("没有%1为“%2”的商品").arg(subject_->currentText(), key));
    sizeTable_->setTable(sizeTable(t));
    ranOutTable_->setTable(ranOutTable(t));
    sizeGrid_->setAxes(t.sold.sizes(), t.sold.colors());
    QList<QColor> colors;
    for (int c = 0; c < t.sold.colorCount(); ++c)
        for (int s = 0; s < t.sold.sizeCount(); ++s) {
            const Quantity sold = t.sold.cell(c, s).value_or(Quantity());
            const Quantity stock = t.stock.cell(c, s).value_or(Quantity());
            const bool any = t.sold.cell(c, s) || t.stock.cell(c, s);
            if (any)
                sizeGrid_->setCellText(t.sold.sizes()[s], t.sold.colors()[c],
                                       sold.toString() + QLatin1Char('/') + stock.toString());
            colors << (any ? rateColor(sellThroughPercent(sold, stock)) : QColor());
        }
    sizeGrid_->sizeColorModel()->setCellBackgrounds(colors);
    Series received{QStringLiteral("到货"), {}}, sold{QStringLiteral("售出"), {}},
        stock{QStringLiteral("库存"), {}};
    for (int s = 0; s < t.sold.sizeCount(); ++s) {
        received.values << figure(t.received.sizeTotal(s));
        sold.values << figure(t.sold.sizeTotal(s));
        stock.values << figure(t.stock.sizeTotal(s));
    }
    sizeChart_->setChart(categoryChart(QStringLiteral("%1 %2 尺码曲线").arg(subject_->currentText(), key),
                                       t.sold.sizes(), {received, sold, stock}, false));
}

void TFxiaoshou_fenxi::showTop()
{
    if (!queried_)
        return;
    QList<ArticleFigures> best;
    QList<SlowMover> slow;
    const bool byAmount = topBy_->currentIndex() == 1;
    if (!Msg::attempt(this, [&] {
            best = bestSellers(dm_.main(), scope_, topCount_->value(), byAmount);
            slow = slowMovers(dm_.main(), scope_, slowDays_->value(), shopToday(), topCount_->value());
        }))
        return;
    bestTable_->setTable(bestSellerTable(best));
    slowTable_->setTable(slowMoverTable(slow));
    // The best ten in the chart, the best at the top; the table has them all.
    QStringList names;
    Series values{byAmount ? QStringLiteral("销售额") : QStringLiteral("件数"), {}};
    for (int i = std::min(int(best.size()), 10) - 1; i >= 0; --i) {
        names << (best[i].article.isEmpty() ? best[i].name : best[i].article);
        values.values << (byAmount ? figure(best[i].amount) : figure(best[i].pieces));
    }
    topChart_->setChart(
        categoryChart(QStringLiteral("畅销前 %1 名").arg(names.size()), names, {values}, false, true));
}

void TFxiaoshou_fenxi::showMembers()
{
    if (!queried_)
        return;
    MemberFigures m;
    if (!Msg::attempt(this, [&] { m = memberFigures(dm_.main(), scope_); }))
        return;
    memberTable_->setTable(memberTable(m));
    memberChart_->setChart(categoryChart(
        QStringLiteral("会员消费与储值"),
        {QStringLiteral("会员消费"), QStringLiteral("储值消费"), QStringLiteral("储值充值")},
        {{QStringLiteral("金额"), {figure(m.amount), figure(m.storedSpent), figure(m.recharged)}}}, false));
}

} // namespace ui
