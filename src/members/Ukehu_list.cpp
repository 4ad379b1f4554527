#include "members/Ukehu_list.h"

#include "core/Lookups.h"
#include "core/MemberExchange.h"
#include "core/Members.h"
#include "db/Udm.h"
#include "members/Ukehu_add.h"
#include "members/Uzhanghu_chongzhi.h"
#include "shell/DialogParts.h"
#include "shell/MasterData.h"
#include "shell/MessageBox.h"
#include "shell/WorkbookDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ui {
using namespace db;
using namespace core;

namespace {
const QString kAllRegions = QStringLiteral("全部区域");
// Sorting by these columns is not offered.
const QStringList kUnsortable = {QStringLiteral("黑名单"), QStringLiteral("QQ"), QStringLiteral("帐户余额")};

const QString kImportNotice = QStringLiteral(
    "请注意，遇到地址为空的记录，导入过程会自动停止，倒入的EXCEL内容的排列顺序必须是：A客户类型,B客户地区,C联系电话,"
    "D客户姓名,E客户单位,F身份证号,G生日,H联系地址,I客户备注,J信用等级,K购物次数,L购物金额,M积分,N手工编码,O黑名单,"
    "PQQ,Q帐户余额,R生日月,S生日日");
} // namespace

void Tkehu_list::setCashier(const core::OperatorContext *ctx)
{
    recharge_->cashier = ctx;
}

Tkehu_list::Tkehu_list(TDM &dm, QWidget *parent) : QDialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("Tkehu_list"));
    setWindowTitle(QStringLiteral("零售会员资料"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    resize(1100, 640);
    setWindowState(Qt::WindowMaximized);

    auto *split = new QSplitter(Qt::Horizontal, this);
    auto *treeBox = new QGroupBox(QStringLiteral("区域树状图"), split);
    auto *treeLayout = new QVBoxLayout(treeBox);
    tree_ = new QTreeWidget(treeBox);
    tree_->setObjectName(QStringLiteral("TreeView1"));
    tree_->setHeaderHidden(true);
    treeLayout->addWidget(tree_);
    split->addWidget(treeBox);

    auto *dataBox = new QGroupBox(QStringLiteral("客户资料"), split);
    auto *dataLayout = new QVBoxLayout(dataBox);
    dataLayout->addWidget(buildSearchBox(dataBox));
    dataLayout->addWidget(buildGrid(dataBox), 1);
    dataLayout->addLayout(buildBottomRow(dataBox));
    split->addWidget(dataBox);
    split->setStretchFactor(1, 1);
    split->setSizes({180, 900});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(split);

    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { treeClick(item); });

    editor_ = new Tkehu_add(dm_.main(), this);
    connect(editor_, &Tkehu_add::saved, this, [this](qint64 id) {
        if (!panel_->postPending())
            return;
        Msg::attempt(this, [this, id] { records_->openAt(Value::integer(id)); });
    });
    recharge_ = new TFzhanghu_chongzhi(dm_.main(), this);
}

QPushButton *Tkehu_list::addButton(QBoxLayout *row, QWidget *owner, const QString &caption)
{
    auto *b = new QPushButton(caption, owner);
    b->setObjectName(QStringLiteral("Button") + caption);
    pressOnEnter(b);
    row->addWidget(b);
    return b;
}

QWidget *Tkehu_list::buildSearchBox(QWidget *parent)
{
    auto *searchBox = new QGroupBox(QStringLiteral("查询条件"), parent);
    auto *s = new QHBoxLayout(searchBox);
    auto addTick = [&](const QString &caption) {
        auto *t = new QCheckBox(caption, searchBox);
        t->setObjectName(QStringLiteral("CheckBox") + caption);
        s->addWidget(t);
        ticks_ << t;
    };
    auto addEdit = [&](const QString &name) {
        auto *e = new QLineEdit(searchBox);
        e->setObjectName(name);
        e->setMaximumWidth(130);
        s->addWidget(e);
        return e;
    };
    addTick(QStringLiteral("区域"));
    region_ = new QComboBox(searchBox);
    region_->setObjectName(QStringLiteral("ComboBox区域"));
    region_->setMinimumWidth(110);
    s->addWidget(region_);
    addTick(QStringLiteral("电话号码"));
    phone_ = addEdit(QStringLiteral("Edit电话号码"));
    addTick(QStringLiteral("QQ号"));
    qq_ = addEdit(QStringLiteral("EditQQ号"));
    addTick(QStringLiteral("姓名"));
    name_ = addEdit(QStringLiteral("Edit姓名"));
    addTick(QStringLiteral("今天生日"));
    connect(addButton(s, searchBox, QStringLiteral("查询")), &QPushButton::clicked, this,
            &Tkehu_list::searchClick);
    connect(addButton(s, searchBox, QStringLiteral("账户充值")), &QPushButton::clicked, this,
            &Tkehu_list::rechargeClick);
    connect(addButton(s, searchBox, QStringLiteral("积分取整")), &QPushButton::clicked, this,
            &Tkehu_list::roundPointsClick);
    s->addStretch();
    return searchBox;
}

QWidget *Tkehu_list::buildGrid(QWidget *parent)
{
    records_ = new MemberRecords(dm_.main(), this);
    records_->setGridColumns({{QStringLiteral("客户类型"), QString(), 80},
                              {QStringLiteral("客户地区"), QString(), 80},
                              {QStringLiteral("信用等级"), QString(), 60},
                              {QStringLiteral("黑名单"), QString(), 50},
                              {QStringLiteral("客户姓名"), QString(), 80},
                              {QStringLiteral("手工编码"), QStringLiteral("会员卡号"), 100},
                              {QStringLiteral("联系地址"), QString(), 160},
                              {QStringLiteral("联系电话"), QString(), 110},
                              {QStringLiteral("QQ"), QStringLiteral("QQ号码"), 90},
                              {QStringLiteral("积分"), QStringLiteral("可用积分"), 70},
                              {QStringLiteral("帐户余额"), QString(), 80},
                              {QStringLiteral("客户单位"), QString(), 120},
                              {QStringLiteral("客户备注"), QString(), 120},
                              {QStringLiteral("购物次数"), QString(), 60},
                              {QStringLiteral("购物金额"), QString(), 80},
                              {QStringLiteral("身份证号"), QString(), 150},
                              {QStringLiteral("生日"), QString(), 90}});
    panel_ = new MasterListPanel(records_, {}, parent);
    panel_->setEditableInGrid(true);
    // A double-click opens the editor; typing over a cell (or F2) edits it in place.
    panel_->grid()->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    QHeaderView *header = panel_->grid()->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    connect(header, &QHeaderView::sectionClicked, this, &Tkehu_list::titleClick);
    connect(header, &QHeaderView::sortIndicatorChanged, this, [this] {
        if (!settingIndicator_)
            showSortState(); // the title shows this screen's state, not the header's own guess
    });
    connect(panel_->grid(), &QTableView::doubleClicked, this, &Tkehu_list::editClick);
    return panel_;
}

QBoxLayout *Tkehu_list::buildBottomRow(QWidget *parent)
{
    auto *bottom = new QHBoxLayout;
    connect(addButton(bottom, parent, QStringLiteral("新建")), &QPushButton::clicked, this,
            &Tkehu_list::newClick);
    connect(addButton(bottom, parent, QStringLiteral("修改")), &QPushButton::clicked, this,
            &Tkehu_list::editClick);
    connect(addButton(bottom, parent, QStringLiteral("退出")), &QPushButton::clicked, this, &QDialog::accept);
    connect(addButton(bottom, parent, QStringLiteral("删除")), &QPushButton::clicked, this, [this] {
        if (panel_->postPending())
            panel_->deleteClick();
    });
    connect(addButton(bottom, parent, QStringLiteral("导出至excel文件")), &QPushButton::clicked, this,
            &Tkehu_list::exportClick);
    connect(addButton(bottom, parent, QStringLiteral("excel文件成批导入")), &QPushButton::clicked, this,
            &Tkehu_list::importClick);
    connect(addButton(bottom, parent, QStringLiteral("导出的单据编号不能正常显示？？")),
            &QPushButton::clicked, this, [this] {
                Msg::info(this, QStringLiteral(
                                    "请把单据编号此列的单元格格式的数字类型下的分类类型选择为特殊即可！！"));
            });
    bottom->addStretch();
    return bottom;
}

bool Tkehu_list::isTicked(const QString &caption) const
{
    for (QCheckBox *t : ticks_)
        if (t->text() == caption)
            return t->isChecked();
    return false;
}

void Tkehu_list::showEvent(QShowEvent *e)
{
    Msg::attempt(this, [this] { zeroMissingBalances(dm_.main()); });
    reloadRegions();
    load(memberRegionFilter(QString()));
    QDialog::showEvent(e);
}

void Tkehu_list::done(int r)
{
    panel_->postPending();
    editor_->hide();
    QDialog::done(r);
}

void Tkehu_list::reloadRegions()
{
    QStringList regions;
    Msg::attempt(this, [&] { regions = lookupList(dm_.main(), Lookup::Regions); });
    const QString keep = region_->currentText();
    region_->clear();
    region_->addItems(regions);
    region_->setCurrentIndex(std::max(0, region_->findText(keep)));

    tree_->clear();
    auto *root = new QTreeWidgetItem(tree_, {kAllRegions});
    for (const QString &r : std::as_const(regions))
        new QTreeWidgetItem(root, {r});
    root->setExpanded(true);
}

void Tkehu_list::load(const MemberFilter &f)
{
    // Every new load comes in the order of its query; an edit still in the grid is stored first.
    if (!panel_->postPending())
        return;
    records_->setFilter(f.where, f.params);
    sortSection_ = -1;
    sortDescending_ = false;
    Msg::attempt(this, [this] { records_->sortBy(QString()); });
    panel_->reload();
    showSortState();
}

void Tkehu_list::searchClick()
{
    MemberSearch s;
    s.byRegion = isTicked(QStringLiteral("区域"));
    s.region = region_->currentText();
    s.byPhone = isTicked(QStringLiteral("电话号码"));
    s.phone = phone_->text();
    s.byQQ = isTicked(QStringLiteral("QQ号"));
    s.qq = qq_->text();
    s.byName = isTicked(QStringLiteral("姓名"));
    s.name = name_->text();
    s.birthdayToday = isTicked(QStringLiteral("今天生日"));
    load(memberSearchFilter(s, QDate::currentDate()));
}

void Tkehu_list::treeClick(QTreeWidgetItem *item)
{
    if (!item)
        return;
    load(memberRegionFilter(item->parent() ? item->text(0) : QString()));
}

void Tkehu_list::showSortState()
{
    settingIndicator_ = true;
    panel_->grid()->horizontalHeader()->setSortIndicator(sortSection_, sortDescending_ ? Qt::DescendingOrder
                                                                                       : Qt::AscendingOrder);
    settingIndicator_ = false;
}

void Tkehu_list::titleClick(int section)
{
    const auto &columns = records_->gridColumns();
    if (section < 0 || section >= columns.size() || kUnsortable.contains(columns[section].name)) {
        showSortState();
        return;
    }
    // Up, down, then back to the order of the query.
    int next = section;
    bool descending = false;
    if (section == sortSection_) {
        if (sortDescending_)
            next = -1;
        else
            descending = true;
    }
    if (!panel_->postPending()) {
        showSortState();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        records_->sortBy(next < 0 ? QString()
                                  : columns[next].name + (descending ? QStringLiteral(" DESC") : QString()));
        sortSection_ = next;
        sortDescending_ = descending;
    } catch (const AppError &e) {
        QApplication::restoreOverrideCursor();
        showSortState();
        Msg::error(this, e.text);
        return;
    }
    panel_->grid()->scrollToTop();
    QApplication::restoreOverrideCursor();
    showSortState();
}

bool Tkehu_list::editorFree()
{
    if (!editor_->hasChanges())
        return true;
    editor_->raise();
    editor_->activateWindow();
    Msg::info(this, QStringLiteral("请先保存或取消正在编辑的会员资料"));
    return false;
}

void Tkehu_list::newClick()
{
    if (!panel_->postPending() || !editorFree())
        return;
    editor_->openNew();
}

void Tkehu_list::editClick()
{
    if (!panel_->postPending() || records_->current() < 0 || !editorFree())
        return;
    QHash<QString, Value> row;
    for (const QString &column : records_->columns())
        row.insert(column, records_->value(column));
    editor_->openEdit(row);
}

void Tkehu_list::rechargeClick()
{
    if (!panel_->postPending())
        return;
    if (records_->current() < 0) {
        Msg::info(this, QStringLiteral("请先在列表中选择要充值的会员"));
        return;
    }
    RechargeMember m;
    m.id = records_->value(QStringLiteral("id")).asInt();
    m.type = records_->value(QStringLiteral("客户类型")).asString();
    m.region = records_->value(QStringLiteral("客户地区")).asString();
    m.name = records_->value(QStringLiteral("客户姓名")).asString();
    m.phone = records_->value(QStringLiteral("联系电话")).asString();
    m.address = records_->value(QStringLiteral("联系地址")).asString();
    m.balance = records_->value(QStringLiteral("帐户余额")).asString();
    m.card = records_->value(QStringLiteral("手工编码")).asString();
    recharge_->setMember(m);
    recharge_->exec();
    searchClick();
}

void Tkehu_list::roundPointsClick()
{
    if (!panel_->postPending())
        return;
    Msg::attempt(this, [this] { roundMemberPoints(dm_.main()); });
    searchClick();
}

void Tkehu_list::exportClick()
{
    if (!panel_->postPending())
        return;
    const QString caption = QStringLiteral("导出至excel文件");
    const QString path = askWorkbookToSave(this, caption, QStringLiteral("零售会员.xlsx"), lastFolder_);
    if (path.isEmpty())
        return;
    MemberExportOutcome out;
    if (!runWithProgress(this, caption, QStringLiteral("正在导出会员资料……"), [&](const ExchangeProgress &p) {
            out = exportMembers(dm_.main(), records_->listQuery(), path, p);
        }))
        return;
    if (out.cancelled)
        Msg::info(this, QStringLiteral("导出已取消，没有写入文件。"));
    else
        Msg::info(this, QStringLiteral("导出完毕，共导出 %1 条会员资料到“%2”。")
                            .arg(out.rows)
                            .arg(QDir::toNativeSeparators(path)));
}

void Tkehu_list::importClick()
{
    if (!panel_->postPending() || !editorFree())
        return;
    Msg::info(this, kImportNotice);
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("excel文件成批导入"),
                                                      lastFolder_.isEmpty() ? QDir::homePath() : lastFolder_,
                                                      QStringLiteral("Excel 工作簿 (*.xlsx);;所有文件 (*)"));
    if (path.isEmpty())
        return;
    lastFolder_ = QFileInfo(path).absolutePath();
    QProgressDialog progress(QStringLiteral("正在导入会员资料……"), QStringLiteral("取消"), 0, 0, this);
    progress.setWindowTitle(QStringLiteral("excel文件成批导入"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    QString message;
    bool failed = false;
    try {
        const MemberImportOutcome out = importMembers(dm_.main(), path, [&](qint64 done, qint64) {
            progress.setLabelText(QStringLiteral("正在导入会员资料……已读入 %1 条").arg(done));
            progress.setValue(0);
            QCoreApplication::processEvents();
            return !progress.wasCanceled();
        });
        message = out.message();
        failed = out.end == MemberImportOutcome::End::Refused;
    } catch (const AppError &e) {
        message = e.text + QStringLiteral("\n没有导入任何会员资料。");
        failed = true;
    }
    progress.reset();
    load(memberRegionFilter(QString()));
    if (failed)
        Msg::error(this, message);
    else
        Msg::info(this, message);
}

} // namespace ui
