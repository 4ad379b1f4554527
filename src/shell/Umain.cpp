#include "shell/Umain.h"

#include "core/Lookups.h"
#include "core/LunarDate.h"
#include "core/OperatorContext.h"
#include "core/Operators.h"
#include "core/Rights.h"
#include "core/SizeColorMatrix.h"
#include "core/StockOverview.h"
#include "db/Udm.h"
#include "shell/DateBox.h"
#include "shell/DialogParts.h"
#include "shell/MessageBox.h"
#include "shell/PagedTableModel.h"
#include "shell/SizeColorGrid.h"
#include "shell/Uabout.h"
#include "shell/Ulogin.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QUrl>

namespace ui {
using namespace db;
using namespace core;

namespace {

struct MenuLayout {
    const char *menu;
    QList<const char *> items; // nullptr: a separator
};

const QList<MenuLayout> &menuLayouts()
{
    static const QList<MenuLayout> layouts = {
        {"基础资料",
         {"商品类别设置", "商品尺码设置", "商品颜色设置", "商品设置", "分店设置", "库房设置", "品牌设置",
          nullptr, "导购员设置", "区域设置"}},
        {"客户资料", {"零售会员", "批发客户", "供货商管理", nullptr, "零售会员类型"}},
        {"库存管理", {"采购进货", "采购退货", "库存调拨", "库存盘点"}},
        {"日常销售", {"前台零售", "销售查询", "商品批发", "销售分析", "顾客退货", nullptr, "交班", "交班记录"}},
        {"系统", {"系统设置", "权限管理", "密码修改", "数据初始化", nullptr, "数据备份", "数据恢复"}},
    };
    return layouts;
}

QString projectReadme()
{
    QDir d(QCoreApplication::applicationDirPath());
    for (int i = 0; i < 4; ++i) {
        if (QFileInfo::exists(d.filePath(QStringLiteral("README.md"))))
            return d.filePath(QStringLiteral("README.md"));
        if (!d.cdUp())
            break;
    }
    return QString();
}

} // namespace

TFmain::TFmain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Fmain"));
    setWindowTitle(QStringLiteral("澜岳店铺收银管理系统"));
    buildMenus();
    buildToolbar();

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->addWidget(buildQueryBar());

    auto *split = new QSplitter(Qt::Horizontal, central);
    split->addWidget(buildTakingsPane());

    auto *listPane = new QGroupBox(QStringLiteral("库存列表"), split);
    auto *listLayout = new QVBoxLayout(listPane);
    stockView_ = new QTableView(listPane);
    stockView_->setObjectName(QStringLiteral("DBGrid1"));
    stockView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    stockView_->setSelectionMode(QAbstractItemView::SingleSelection);
    stockView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    stockView_->verticalHeader()->hide();
    stockView_->verticalHeader()->setDefaultSectionSize(24);
    listLayout->addWidget(stockView_);
    stockCount_ = new QLabel(listPane);
    stockCount_->setObjectName(QStringLiteral("StockCount"));
    listLayout->addWidget(stockCount_);
    split->addWidget(listPane);

    matrixPane_ = new QGroupBox(QStringLiteral("该商品详细尺码库存"), split);
    matrixPane_->setObjectName(QStringLiteral("GroupBoxMatrix"));
    auto *matrixLayout = new QVBoxLayout(matrixPane_);
    matrix_ = new SizeColorGrid(matrixPane_);
    matrix_->setObjectName(QStringLiteral("StringGrid1"));
    matrixLayout->addWidget(matrix_);
    split->addWidget(matrixPane_);
    split->setStretchFactor(1, 2);
    split->setStretchFactor(2, 3);
    layout->addWidget(split, 1);
    layout->addWidget(buildBottomPanel());
    setCentralWidget(central);

    connect(stockView_, &QTableView::clicked, this, [this] { rebuildMatrix(); });

    for (int i = 0; i < 3; ++i) {
        status_[i] = new QLabel(this);
        status_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
        status_[i]->setMinimumWidth(160);
        statusBar()->addWidget(status_[i], i == 2 ? 1 : 0);
    }
    status_[1]->setText(QLocale().toString(QDate::currentDate(), QStringLiteral("yyyy-MM-dd dddd")));
    resize(1180, 760);
}

TFmain::~TFmain()
{
    // Closing the window moves the focus out of the editable warehouse box, which makes the
    // combo box report its text as activated; by then only the QWidget part of this window
    // is left, so nothing may reach shuaxinmain() any more.
    const auto children = findChildren<QObject *>();
    for (QObject *child : children)
        QObject::disconnect(child, nullptr, this, nullptr);
}

void TFmain::buildMenus()
{
    for (const MenuLayout &layout : menuLayouts()) {
        const QString menuName = QString::fromUtf8(layout.menu);
        QMenu *m = menuBar()->addMenu(menuName);
        m->setObjectName(menuName);
        for (const char *raw : layout.items) {
            if (!raw) {
                m->addSeparator();
                continue;
            }
            const QString item = QString::fromUtf8(raw);
            QAction *a = m->addAction(item);
            a->setObjectName(item);
            a->setEnabled(false);
            items_.append({menuName, item, a, nullptr});
            connect(a, &QAction::triggered, this, [this, menuName, item] { openItem(menuName, item); });
        }
    }
    helpMenu_ = menuBar()->addMenu(QStringLiteral("帮助"));
    helpMenu_->setObjectName(QStringLiteral("帮助"));
    QAction *about = helpMenu_->addAction(QStringLiteral("关于"));
    about->setObjectName(QStringLiteral("关于"));
    connect(about, &QAction::triggered, this, &TFmain::showAbout);
    QAction *quit = helpMenu_->addAction(QStringLiteral("退出"));
    quit->setObjectName(QStringLiteral("退出"));
    connect(quit, &QAction::triggered, this, &TFmain::close);
}

void TFmain::buildToolbar()
{
    QToolBar *bar = addToolBar(QStringLiteral("工具栏"));
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setMovable(false);
    const struct {
        const char *caption, *menu, *item;
        QStyle::StandardPixmap icon;
    } tools[] = {
        {"商品销售 ", "日常销售", "前台零售", QStyle::SP_DialogApplyButton},
        {"商品批发", "日常销售", "商品批发", QStyle::SP_FileDialogListView},
        {"会员资料", "客户资料", "零售会员", QStyle::SP_DirHomeIcon},
        {"采购进货", "库存管理", "采购进货", QStyle::SP_ArrowDown},
        {"采购退货", "库存管理", "采购退货", QStyle::SP_ArrowUp},
        {"顾客退货", "日常销售", "顾客退货", QStyle::SP_BrowserReload},
        {"销售查询", "日常销售", "销售查询", QStyle::SP_FileDialogContentsView},
    };
    for (const auto &t : tools) {
        const QString caption = QString::fromUtf8(t.caption);
        QAction *a = bar->addAction(style()->standardIcon(t.icon), caption);
        a->setObjectName(QStringLiteral("Tool") + caption.trimmed());
        a->setEnabled(false);
        const QString menu = QString::fromUtf8(t.menu), item = QString::fromUtf8(t.item);
        tools_.append({caption, menu, item, item, a});
        connect(a, &QAction::triggered, this, [this, menu, item] { openItem(menu, item); });
    }
    QAction *quit =
        bar->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("退出"));
    quit->setObjectName(QStringLiteral("Tool退出"));
    tools_.append({QStringLiteral("退出"), QString(), QString(), QString(), quit});
    connect(quit, &QAction::triggered, this, &TFmain::close);
}

QWidget *TFmain::buildQueryBar()
{
    auto *box = new QGroupBox(QStringLiteral("查询"), this);
    auto *l = new QHBoxLayout(box);
    l->addWidget(new QLabel(QStringLiteral("库房名称"), box));
    warehouse_ = new QComboBox(box);
    warehouse_->setObjectName(QStringLiteral("ComboBox1"));
    warehouse_->setEditable(true);
    warehouse_->setInsertPolicy(QComboBox::NoInsert);
    warehouse_->setMinimumWidth(160);
    warehouse_->addItem(allWarehouses());
    l->addWidget(warehouse_);
    l->addWidget(new QLabel(QStringLiteral("货号"), box));
    article_ = new QLineEdit(box);
    article_->setObjectName(QStringLiteral("Edit1"));
    article_->setMaximumWidth(200);
    l->addWidget(article_);
    l->addStretch();
    calendar_ = new DateBox(QStringLiteral("日期"), box);
    calendar_->setObjectName(QStringLiteral("Calendar"));
    calendar_->setDisplayFormat(QStringLiteral("yyyy年M月d日 dddd"));
    calendar_->setDate(QDate::currentDate());
    l->addWidget(calendar_);
    lunar_ = new QLabel(box);
    lunar_->setObjectName(QStringLiteral("LabelLunar"));
    l->addWidget(lunar_);
    // A date being typed shows its lunar day once it reads as a date.
    connect(calendar_, &DateBox::dateChanged, this, [this](const QDate &d) {
        if (d.isValid())
            lunar_->setText(QStringLiteral("农历") + chineseCalendarText(d));
    });
    lunar_->setText(QStringLiteral("农历") + chineseCalendarText(QDate::currentDate()));

    connect(warehouse_, &QComboBox::textActivated, this, [this] { shuaxinmain(); });
    connect(warehouse_->lineEdit(), &QLineEdit::returnPressed, this, [this] { shuaxinmain(); });
    connect(article_, &QLineEdit::textChanged, this, [this] { shuaxinmain(); });
    return box;
}

QWidget *TFmain::buildTakingsPane()
{
    auto *box = new QGroupBox(QStringLiteral("今日营业额"), this);
    auto *g = new QGridLayout(box);
    auto *compute = new QPushButton(QStringLiteral("计算"), box);
    compute->setObjectName(QStringLiteral("Button1"));
    g->addWidget(compute, 0, 0, 1, 3);
    const char *lines[6][2] = {{"今日销售：", "件"}, {"今日销售：", "元"}, {"现金：", "元"},
                               {"储值支付：", "元"}, {"信用卡：", "元"},   {"代金卷：", "元"}};
    for (int i = 0; i < 6; ++i) {
        g->addWidget(new QLabel(QString::fromUtf8(lines[i][0]), box), i + 1, 0);
        takings_[i] = new QLabel(QStringLiteral("0"), box);
        takings_[i]->setObjectName(QStringLiteral("Takings%1").arg(i + 1));
        takings_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        takings_[i]->setMinimumWidth(80);
        g->addWidget(takings_[i], i + 1, 1);
        g->addWidget(new QLabel(QString::fromUtf8(lines[i][1]), box), i + 1, 2);
    }
    g->setRowStretch(7, 1);
    connect(compute, &QPushButton::clicked, this, &TFmain::computeTakings);
    return box;
}

QWidget *TFmain::buildBottomPanel()
{
    auto *panel = new QWidget(this);
    auto *l = new QHBoxLayout(panel);
    l->setContentsMargins(0, 0, 0, 0);
    const QString readme = projectReadme();
    auto *link = new QLabel(panel);
    if (!readme.isEmpty())
        link->setText(
            QStringLiteral("<a href=\"%1\">使用说明</a>").arg(QUrl::fromLocalFile(readme).toString()));
    link->setOpenExternalLinks(true);
    l->addWidget(link);
    l->addStretch();
    auto *notes = new QPushButton(QStringLiteral("查看最新升级内容"), panel);
    notes->setEnabled(!readme.isEmpty());
    connect(notes, &QPushButton::clicked, this,
            [readme] { QDesktopServices::openUrl(QUrl::fromLocalFile(readme)); });
    l->addWidget(notes);
    return panel;
}

void TFmain::attach(TDM *dm, OperatorContext *ctx)
{
    dm_ = dm;
    ctx_ = ctx;
    setWindowTitle(ctx->programTitle);
    stockModel_ = new PagedTableModel(dm->main(), &dm->reader(), this);
    stockModel_->setColumns({QStringLiteral("商品编码"), QStringLiteral("商品名称"), QStringLiteral("货号"),
                             QStringLiteral("数量")});
    stockView_->setModel(stockModel_);
    connect(stockView_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { rebuildMatrix(); });
    connect(stockModel_, &PagedTableModel::reloaded, this, &TFmain::stockListShown);
    connect(stockModel_->source(), &PagedSource::countChanged, this, &TFmain::showStockCount);
    connect(stockModel_->source(), &PagedSource::failed, this, [this](const QString &e) {
        stockCount_->clear();
        Msg::error(this, e);
    });
}

void TFmain::registerScreen(const QString &menu, const QString &item, std::function<void()> open)
{
    for (Item &it : items_)
        if (it.menu == menu && it.item == item) {
            it.open = std::move(open);
            return;
        }
    // A screen reached only from the toolbar (the customer returns).
    items_.append({menu, item, nullptr, std::move(open)});
}

bool TFmain::enabledFor(const QString &menu, const QString &item) const
{
    if (!ctx_)
        return false;
    for (const Item &it : items_)
        if (it.menu == menu && it.item == item)
            return it.open && mayUse(*ctx_, menu, item);
    return false;
}

void TFmain::applyRights()
{
    for (Item &it : items_)
        if (it.action)
            it.action->setEnabled(enabledFor(it.menu, it.item));
    for (Tool &t : tools_) {
        if (t.menu.isEmpty())
            continue;
        bool hasScreen = false;
        for (const Item &it : std::as_const(items_))
            if (it.menu == t.menu && it.item == t.item)
                hasScreen = bool(it.open);
        // A button never reaches further than the menu item that opens the same screen.
        t.action->setEnabled(hasScreen && ctx_ && mayUse(*ctx_, t.menu, t.rightItem));
    }
}

void TFmain::reloadRights()
{
    if (!dm_ || !ctx_)
        return;
    Msg::attempt(this, [this] { core::reloadRights(dm_->main(), *ctx_); });
    applyRights();
}

void TFmain::openItem(const QString &menu, const QString &item)
{
    for (const Item &it : std::as_const(items_))
        if (it.menu == menu && it.item == item && it.open) {
            it.open();
            if (item == QStringLiteral("权限管理"))
                reloadRights();
            return;
        }
}

void TFmain::setOperatorStatus(const QString &operatorName)
{
    status_[0]->setText(QStringLiteral("操作员：") + operatorName);
}

void TFmain::setLoginDialog(TFlogin *login)
{
    login_ = login;
    connect(login, &TFlogin::loggedIn, this, &TFmain::showOperator);
}

void TFmain::showOperator()
{
    if (!ctx_)
        return;
    setOperatorStatus(ctx_->operatorName);
    applyRights();
    setHelpMenuVisible(!ctx_->companyShortName.isEmpty());
}

void TFmain::setHelpMenuVisible(bool visible)
{
    helpMenu_->menuAction()->setVisible(visible);
}

void TFmain::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    if (login_)
        login_->hide();
    calendar_->setDate(QDate::currentDate());
    if (ctx_)
        setWindowTitle(ctx_->programTitle + QStringLiteral("----版本号：")
                       + QString::fromLatin1(kProgramVersion));
    fillWarehouses();
    shuaxinmain();
}

void TFmain::fillWarehouses()
{
    if (!dm_)
        return;
    const QString text = warehouse_->currentText();
    QSignalBlocker block(warehouse_);
    warehouse_->clear();
    warehouse_->addItem(allWarehouses());
    Msg::attempt(this, [this] { warehouse_->addItems(lookupList(dm_->main(), Lookup::Warehouses)); });
    setComboText(warehouse_, text.isEmpty() ? allWarehouses() : text);
}

void TFmain::shuaxinmain()
{
    if (!dm_)
        return;
    // The list is read in the background: the next key is taken at once, and the answer for the
    // box's text as it is then is the one shown.
    stockModel_->setQuery(stockListQuery(dm_->main().engine(), warehouse_->currentText(), article_->text()));
}

void TFmain::stockListShown()
{
    const int widths[] = {80, 100, 80, 80};
    for (int i = 0; i < stockModel_->columnCount() && i < 4; ++i)
        stockView_->setColumnWidth(i, widths[i]);
    showStockCount();
    if (stockModel_->rowCount() == 0) {
        matrixPane_->setTitle(QStringLiteral("该商品详细尺码库存"));
        matrix_->clearToCorner();
        return;
    }
    stockView_->setCurrentIndex(stockModel_->index(0, 0));
    rebuildMatrix();
}

void TFmain::showStockCount()
{
    const PagedSource *s = stockModel_->source();
    stockCount_->setText(s->countKnown() ? QStringLiteral("共 %1 种商品").arg(s->rowCount())
                                         : QStringLiteral("共 %1 种以上商品").arg(s->rowCount()));
}

void TFmain::rebuildMatrix()
{
    if (!dm_)
        return;
    const int row = stockView_->currentIndex().row();
    if (row < 0) {
        matrix_->clearToCorner();
        return;
    }
    const QString warehouse = warehouse_->currentText();
    matrixPane_->setTitle(stockModel_->value(row, QStringLiteral("商品名称")).asString()
                          + QStringLiteral("在") + warehouse + QStringLiteral("的详细尺码库存"));
    const qint64 goods = stockModel_->value(row, QStringLiteral("商品编码")).asInt();
    if (!Msg::attempt(this, [&] { matrix_->setMatrix(stockMatrix(dm_->main(), goods, warehouse)); }))
        matrix_->clearToCorner();
}

void TFmain::computeTakings()
{
    if (!dm_)
        return;
    Msg::attempt(this, [this] {
        const Takings t = takingsOf(dm_->main(), QDate::currentDate());
        const QString figures[] = {t.pieces.toString(),      t.amount.toString(), t.cash.toString(),
                                   t.storedValue.toString(), t.card.toString(),   t.vouchers.toString()};
        for (int i = 0; i < 6; ++i)
            takings_[i]->setText(figures[i]);
    });
}

void TFmain::showAbout()
{
    if (!ctx_)
        return;
    Tabout about(*ctx_, this);
    about.exec();
}

bool TFmain::confirmExit()
{
    return Msg::confirm(this, QStringLiteral("确实要离开吗？"));
}

void TFmain::closeEvent(QCloseEvent *e)
{
    if (exitConfirmed_ || confirmExit()) {
        exitConfirmed_ = true;
        e->accept();
        QApplication::quit();
    } else {
        e->ignore();
    }
}

} // namespace ui
