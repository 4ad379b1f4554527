#include "checkout/Uxiaoshou_fukuan.h"

#include "shell/DialogParts.h"
#include "core/GoodsSearch.h"
#include "shell/MessageBox.h"
#include "core/OperatorContext.h"
#include "core/PrintSwitches.h"
#include "db/Query.h"
#include "shell/QueryGrid.h"
#include "checkout/ReceiptPrinting.h"
#include "core/RetailPosting.h"
#include "checkout/Uchengpi_dazhe.h"
#include "checkout/Udanjia.h"
#include "checkout/Udazhe.h"
#include "db/Udm.h"
#include "checkout/Uhuiyuan.h"
#include "checkout/Ushangpin_xuanze.h"
#include "checkout/Ushoukuan_tishi.h"
#include "checkout/Ushuliang.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

// The sale list as the grid shows it: a row number, then the line's columns.
class SaleLinesModel : public QAbstractTableModel {
public:
    SaleLinesModel(const SaleList &sale, QObject *parent) : QAbstractTableModel(parent), sale_(sale) {}
    void refresh()
    {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : sale_.count();
    }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 10; }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        static const char *titles[] = {"序号", "商品编码", "商品名称", "原价", "数量",
                                       "售价", "打折%",    "金额合计", "尺码", "颜色"};
        if (role != Qt::DisplayRole || o != Qt::Horizontal || section < 0 || section >= 10)
            return {};
        return QString::fromUtf8(titles[section]);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= sale_.count())
            return {};
        const SaleLine &l = sale_.lines()[index.row()];
        const int c = index.column();
        if (role == Qt::DisplayRole) {
            switch (c) {
            case 0: return QString::number(index.row() + 1);
            case 1: return QString::number(l.goodsCode);
            case 2: return l.goodsName;
            case 3: return l.listPrice.toString();
            case 4: return l.quantity.toString();
            case 5: return l.price.toString();
            case 6: return l.rate.toString();
            case 7: return l.amount.toString();
            case 8: return l.size;
            case 9: return l.color;
            }
        }
        if (role == Qt::TextAlignmentRole)
            return int(c == 0               ? Qt::AlignLeft | Qt::AlignTop
                       : (c >= 3 && c <= 7) ? Qt::AlignRight | Qt::AlignVCenter
                                            : Qt::AlignLeft | Qt::AlignVCenter);
        return {};
    }

private:
    const SaleList &sale_;
};

namespace {

bool isKeypad(const QKeyEvent *e)
{
    return e->modifiers() & Qt::KeypadModifier;
}

} // namespace

TFxiaoshou_fukuan::TFxiaoshou_fukuan(TDM &dm, OperatorContext &ctx, QWidget *parent)
    : QDialog(parent), dm_(dm), ctx_(ctx), sale_(dm.ADOtemp())
{
    setObjectName(QStringLiteral("Fxiaoshou_fukuan"));
    setWindowTitle(QStringLiteral("销售付款"));
    display_ = std::make_unique<DeviceFileDisplay>([&ctx] { return ctx.displayPort; });
    drawer_ = std::make_unique<DeviceFileDrawer>([&ctx] { return ctx.drawerPort; });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildTop());

    auto *middle = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    lines_ = new QTableView(this);
    lines_->setObjectName(QStringLiteral("DBGrid1"));
    linesModel_ = new SaleLinesModel(sale_, this);
    lines_->setModel(linesModel_);
    makeRowList(lines_);
    lines_->verticalHeader()->setDefaultSectionSize(28);
    lines_->setContextMenuPolicy(Qt::CustomContextMenu);
    QFont gridFont = lines_->font();
    gridFont.setPointSize(gridFont.pointSize() + 2);
    lines_->setFont(gridFont);
    left->addWidget(lines_, 3);
    lookup_ = new QueryGrid(dm, this);
    lookup_->setObjectName(QStringLiteral("DBGrid2"));
    lookup_->setColumns({QStringLiteral("id"), QStringLiteral("商品名称"), QStringLiteral("货号"),
                         QStringLiteral("商品类别"), QStringLiteral("零售价格"), QStringLiteral("颜色组"),
                         QStringLiteral("数量"), QStringLiteral("备注")},
                        {QStringLiteral("商品编码"), QStringLiteral("商品名称"), QStringLiteral("货号"),
                         QStringLiteral("商品类别"), QStringLiteral("零售价格"), QStringLiteral("颜色组"),
                         QStringLiteral("数量"), QStringLiteral("备注")},
                        {80, 160, 110, 90, 80, 80, 60, 0});
    lookup_->hide();
    left->addWidget(lookup_, 2);
    middle->addLayout(left, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(buildMemberPanel());
    print_ = new QCheckBox(QStringLiteral("打印功能"), this);
    print_->setObjectName(QStringLiteral("CheckBox1"));
    preview_ = new QCheckBox(QStringLiteral("打印预览"), this);
    preview_->setObjectName(QStringLiteral("CheckBox2"));
    for (QCheckBox *c : {print_, preview_})
        c->setFocusPolicy(Qt::NoFocus);
    right->addWidget(print_);
    right->addWidget(preview_);
    payButton_ = new QPushButton(QStringLiteral("付款/结账"), this);
    payButton_->setObjectName(QStringLiteral("Button1"));
    payButton_->setMinimumHeight(48);
    payButton_->setFocusPolicy(Qt::NoFocus);
    right->addWidget(payButton_);
    right->addStretch();
    middle->addLayout(right);
    layout->addLayout(middle, 1);
    layout->addWidget(buildLegend());

    picker_ = new TFshangpin_xuanze(dm, this);
    dazhe_ = new TFdazhe(this);
    chengpi_ = new TFchengpi_dazhe(this);
    shuliang_ = new TFshuliang(this);
    danjia_ = new Tfdanjia(this);
    huiyuan_ = new TFhuiyuan(dm, this);
    shoukuan_ = new TFshoukuan_tishi(dm, this);

    connect(article_, &QLineEdit::textChanged, this, &TFxiaoshou_fukuan::search);
    connect(lookup_, &QueryGrid::reloaded, this, [this] {
        shownFor_ = lookup_->property("searchText").toString();
        if (lookup_->model()->rowCount() > 0) {
            lookup_->show();
            lookup_->view()->setCurrentIndex(lookup_->model()->index(0, 0));
        }
    });
    connect(lookup_, &QueryGrid::rowActivated, this, &TFxiaoshou_fukuan::addFromLookup);
    connect(payButton_, &QPushButton::clicked, this, &TFxiaoshou_fukuan::pay);
    connect(print_, &QCheckBox::toggled, this, [this](bool on) {
        Msg::attempt(this, [&] { writePrintSwitch(dm_.paths().config(QStringLiteral("tsyq.ini")), on); });
    });
    connect(preview_, &QCheckBox::toggled, this, [this](bool on) {
        Msg::attempt(this, [&] { writePreviewSwitch(dm_.paths().config(QStringLiteral("tsyq.ini")), on); });
    });
    connect(lines_, &QTableView::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(this);
        QAction *del = menu.addAction(QStringLiteral("删除"));
        QAction *discount = menu.addAction(QStringLiteral("单品折扣"));
        QAction *chosen = menu.exec(lines_->viewport()->mapToGlobal(at));
        if (chosen == del)
            deleteLine();
        else if (chosen == discount)
            singleDiscount();
    });
    resize(1100, 720);
}

TFxiaoshou_fukuan::~TFxiaoshou_fukuan() = default;

QWidget *TFxiaoshou_fukuan::buildTop()
{
    auto *top = new QWidget(this);
    auto *g = new QGridLayout(top);
    g->setContentsMargins(0, 0, 0, 0);
    title_ = new QLabel(top);
    title_->setObjectName(QStringLiteral("LabelTitle"));
    QFont f = title_->font();
    f.setPointSize(f.pointSize() + 8);
    f.setBold(true);
    title_->setFont(f);
    g->addWidget(title_, 0, 0, 1, 4);
    guide_ = new QComboBox(top);
    guide_->setObjectName(QStringLiteral("ComboBox1"));
    guide_->setEditable(true);
    guide_->setInsertPolicy(QComboBox::NoInsert);
    guide_->setMinimumWidth(120);
    warehouse_ = new QComboBox(top);
    warehouse_->setObjectName(QStringLiteral("ComboBox2"));
    warehouse_->setMinimumWidth(140);
    article_ = new QLineEdit(top);
    article_->setObjectName(QStringLiteral("Edit1"));
    QFont big = article_->font();
    big.setPointSize(big.pointSize() + 6);
    article_->setFont(big);
    article_->setMinimumWidth(260);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(new QLabel(QStringLiteral("导购员"), top));
    boxes->addWidget(guide_);
    boxes->addWidget(new QLabel(QStringLiteral("库房名称"), top));
    boxes->addWidget(warehouse_);
    auto *articleLabel = new QLabel(QStringLiteral("商品货号"), top);
    articleLabel->setFont(big);
    boxes->addWidget(articleLabel);
    boxes->addWidget(article_, 1);
    g->addLayout(boxes, 1, 0);
    auto *totalCaption = new QLabel(QStringLiteral("共:￥"), top);
    QFont totalFont = totalCaption->font();
    totalFont.setPointSize(totalFont.pointSize() + 20);
    totalFont.setBold(true);
    totalCaption->setFont(totalFont);
    total_ = new QLabel(QStringLiteral("0"), top);
    total_->setObjectName(QStringLiteral("LabelTotal"));
    total_->setFont(totalFont);
    total_->setStyleSheet(QStringLiteral("color: red;"));
    total_->setMinimumWidth(200);
    g->addWidget(totalCaption, 1, 2);
    g->addWidget(total_, 1, 3);
    g->setColumnStretch(1, 1);
    return top;
}

QWidget *TFxiaoshou_fukuan::buildMemberPanel()
{
    auto *box = new QGroupBox(QStringLiteral("会员资料"), this);
    auto *g = new QGridLayout(box);
    const char *captions[] = {"会员卡：", "姓名：", "积分：", "会员级别：", "账户余额："};
    for (int i = 0; i < 5; ++i) {
        member_[i] = new QLineEdit(box);
        member_[i]->setObjectName(QStringLiteral("EditMember%1").arg(i + 1));
        member_[i]->setReadOnly(true);
        g->addWidget(new QLabel(QString::fromUtf8(captions[i]), box), i, 0);
        g->addWidget(member_[i], i, 1);
    }
    // Enter in the card box checks the card against the register.
    connect(member_[0], &QLineEdit::returnPressed, this, &TFxiaoshou_fukuan::checkCard);
    return box;
}

QWidget *TFxiaoshou_fukuan::buildLegend()
{
    auto *box = new QGroupBox(QStringLiteral("快捷键"), this);
    auto *v = new QVBoxLayout(box);
    v->addWidget(new QLabel(
        QStringLiteral(
            "付款/结账:F5或-    单品折扣:F6或/    成批折扣：F7    修改数量:F8或*    会员:Ins或+或F10    删除当前:delete "),
        box));
    v->addWidget(new QLabel(
        QStringLiteral("删除全部:End       打开钱箱:空格     选择导购：F4    修改单价:F2       "), box));
    return box;
}

void TFxiaoshou_fukuan::setDevices(std::unique_ptr<CustomerDisplay> display,
                                   std::unique_ptr<CashDrawer> drawer)
{
    display_ = std::move(display);
    drawer_ = std::move(drawer);
}

int TFxiaoshou_fukuan::currentLine() const
{
    const int row = lines_->currentIndex().row();
    return row >= 0 && row < sale_.count() ? row : (sale_.isEmpty() ? -1 : 0);
}

void TFxiaoshou_fukuan::showEvent(QShowEvent *e)
{
    title_->setText(ctx_.shopTitle);
    hideLookup();
    try {
        sale_.clear();
    } catch (const AppError &err) {
        Msg::error(this, err.text);
    }
    linesChanged(-1, false);
    const PrintSwitches sw = readPrintSwitches(dm_.paths().config(QStringLiteral("tsyq.ini")));
    {
        QSignalBlocker a(print_), b(preview_);
        print_->setChecked(sw.print);
        preview_->setChecked(sw.preview);
    }
    try {
        guide_->clear();
        Query q(dm_.main(), QStringLiteral("select * from 导购员 order by id"));
        q.open();
        for (; !q.eof(); q.next())
            guide_->addItem(q.str(QStringLiteral("姓名")));
        setComboText(guide_, QString());
        fillWarehouses(warehouse_, dm_.main(), ctx_.department);
    } catch (const AppError &err) {
        Msg::error(this, err.text);
    }
    article_->clear();
    // Every key of the screen is seen before the box that has the focus.
    qApp->installEventFilter(this);
    QDialog::showEvent(e);
    article_->setFocus();
    fitColumns();
}

void TFxiaoshou_fukuan::hideEvent(QHideEvent *e)
{
    qApp->removeEventFilter(this);
    QDialog::hideEvent(e);
}

void TFxiaoshou_fukuan::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    fitColumns();
}

void TFxiaoshou_fukuan::fitColumns()
{
    static const int shares[] = {5, 12, 22, 7, 7, 7, 7, 10, 11, 10};
    const int width = lines_->viewport()->width();
    for (int c = 0; c < 10; ++c)
        lines_->setColumnWidth(c, width * shares[c] / 100);
}

void TFxiaoshou_fukuan::done(int r)
{
    // A sale that was not paid goes with the screen.
    try {
        sale_.clear();
    } catch (const AppError &) {
        // The next showing empties it again.
    }
    linesChanged(-1, false);
    QDialog::done(r);
}

void TFxiaoshou_fukuan::hideLookup()
{
    lookup_->hide();
}

void TFxiaoshou_fukuan::search(const QString &text)
{
    if (text.isEmpty()) {
        hideLookup();
        return;
    }
    // In the background: the next key is taken at once, and a newer text replaces this search.
    lookup_->setProperty("searchText", text);
    lookup_->setQuery(tillLookupQuery(dm_.main().engine(), text.trimmed()));
}

void TFxiaoshou_fukuan::articleEnter()
{
    const QString text = article_->text();
    if (text.trimmed().isEmpty()) {
        lookup_->setProperty("searchText", text);
        lookup_->setQuery(tillLookupQuery(dm_.main().engine(), QString()));
        lookup_->show();
        return;
    }
    if (shownFor_ == text && lookup_->model()->rowCount() > 0 && lookup_->isVisible()) {
        addFromLookup(std::max(0, lookup_->view()->currentIndex().row()));
        return;
    }
    // The answer for the whole text is not in yet (a scanner types faster than the list
    // comes): its first article is read at once, never a shorter text's.
    try {
        const ListQuery q = tillLookupQuery(dm_.main().engine(), text.trimmed());
        Query first(dm_.main(), q.select + QStringLiteral(" order by id limit 1"));
        for (const auto &[name, value] : std::vector<std::pair<QString, Value>>{
                 {QStringLiteral("货号"), q.params.get(QStringLiteral("货号"))}})
            first.bind(name, value);
        first.open();
        if (first.eof())
            return;
        addGoods(first.integer(QStringLiteral("id")), first.str(QStringLiteral("商品名称")),
                 first.str(QStringLiteral("商品类别")), first.money(QStringLiteral("零售价格")),
                 first.str(QStringLiteral("尺码规则")), first.str(QStringLiteral("颜色组")));
    } catch (const AppError &e) {
        Msg::error(this, e.text);
    }
}

void TFxiaoshou_fukuan::addFromLookup(int row)
{
    PagedTableModel *m = lookup_->model();
    if (row < 0 || m->value(row, QStringLiteral("id")).isNull())
        return;
    addGoods(m->value(row, QStringLiteral("id")).asInt(),
             m->value(row, QStringLiteral("商品名称")).asString(),
             m->value(row, QStringLiteral("商品类别")).asString(),
             m->value(row, QStringLiteral("零售价格")).asMoney(),
             m->value(row, QStringLiteral("尺码规则")).asString(),
             m->value(row, QStringLiteral("颜色组")).asString());
}

void TFxiaoshou_fukuan::addGoods(qint64 code, const QString &name, const QString &category, Money price,
                                 const QString &rule, const QString &group)
{
    if (warehouse_->currentText().isEmpty()) {
        Msg::info(this, QStringLiteral("请选择库房名称"));
        warehouse_->setFocus();
        return;
    }
    picker_->prepare(rule, group, code, warehouse_->currentText());
    picker_->exec();
    hideLookup();
    if (picker_->chosenSize().isEmpty()) {
        article_->setFocus();
        return;
    }
    try {
        const int row =
            sale_.add({code, name, category, price}, picker_->chosenSize(), picker_->chosenColor());
        linesChanged(row, true);
    } catch (const AppError &e) {
        Msg::error(this, e.text);
    }
    article_->clear();
    article_->setFocus();
}

void TFxiaoshou_fukuan::linesChanged(int current, bool show)
{
    linesModel_->refresh();
    if (current >= 0 && current < sale_.count())
        lines_->setCurrentIndex(linesModel_->index(current, 0));
    total_->setText(sale_.total().toString());
    // The pole display follows every saved line; a display that fails never stops the sale.
    if (show && display_)
        display_->showTotal(total_->text());
}

void TFxiaoshou_fukuan::deleteLine()
{
    if (sale_.isEmpty())
        return;
    const int row = currentLine();
    try {
        sale_.remove(row);
    } catch (const AppError &e) {
        Msg::error(this, e.text);
    }
    linesChanged(std::min(row, sale_.count() - 1), false);
}

void TFxiaoshou_fukuan::deleteAll()
{
    try {
        sale_.clear();
    } catch (const AppError &e) {
        Msg::error(this, e.text);
    }
    linesChanged(-1, false);
}

void TFxiaoshou_fukuan::singleDiscount()
{
    if (sale_.isEmpty())
        return;
    const int row = currentLine();
    const SaleLine &l = sale_.lines()[row];
    dazhe_->prepare(l.listPrice * l.quantity);
    dazhe_->exec();
    // Confirmed or not, the line takes the rate: cancelling means the full list price.
    try {
        sale_.setRate(row, dazhe_->rate());
    } catch (const AppError &e) {
        Msg::error(this, e.text);
    }
    linesChanged(row, true);
}

void TFxiaoshou_fukuan::batchDiscount()
{
    if (sale_.isEmpty())
        return;
    const int row = currentLine();
    chengpi_->exec();
    try {
        sale_.setRateForAll(chengpi_->rateBox()->text());
    } catch (const MoneyError &e) {
        Msg::info(this, QStringLiteral("整体打折：") + e.text);
    } catch (const AppError &e) {
        Msg::error(this, e.text);
    }
    linesChanged(row, true);
}

void TFxiaoshou_fukuan::changeQuantity()
{
    if (sale_.isEmpty())
        return;
    const int row = currentLine();
    shuliang_->prepare(sale_.lines()[row].quantity);
    shuliang_->exec();
    if (shuliang_->quantity().isZero())
        return;
    try {
        sale_.setQuantity(row, shuliang_->quantity());
    } catch (const AppError &e) {
        Msg::error(this, e.text);
    }
    linesChanged(row, true);
}

void TFxiaoshou_fukuan::changePrice()
{
    if (sale_.isEmpty())
        return;
    const int row = currentLine();
    danjia_->prepare(sale_.lines()[row].price, sale_.lines()[row].goodsName);
    danjia_->exec();
    try {
        sale_.setPrice(row, danjia_->price());
    } catch (const AppError &e) {
        Msg::error(this, e.text);
    }
    linesChanged(row, true);
}

void TFxiaoshou_fukuan::findMember()
{
    huiyuan_->prepare();
    huiyuan_->exec();
    const PickedMember &m = huiyuan_->result();
    const QString values[] = {m.card, m.name, m.points, m.level, m.balance};
    for (int i = 0; i < 5; ++i)
        member_[i]->setText(m.picked ? values[i] : QString());
    article_->clear();
    if (m.picked && !sale_.isEmpty()) {
        const int row = currentLine();
        try {
            sale_.setRateForAll(m.rate);
        } catch (const AppError &e) {
            Msg::error(this, e.text);
        }
        linesChanged(row, true);
    }
    article_->setFocus();
}

void TFxiaoshou_fukuan::checkCard()
{
    try {
        Query q(dm_.main(), QStringLiteral("select * from 零售会员 where 手工编码 like :手工编码"));
        q.bindText(QStringLiteral("手工编码"), QLatin1Char('%') + member_[0]->text() + QLatin1Char('%'))
            .open();
        if (q.rowCount() == 0) {
            Msg::info(this, QStringLiteral("没有找到相似的会员卡号"));
        } else if (q.rowCount() == 1) {
            member_[1]->setText(q.str(QStringLiteral("客户姓名")));
            member_[2]->setText(q.str(QStringLiteral("积分")));
            member_[0]->setText(q.str(QStringLiteral("手工编码")));
        } else {
            Msg::info(this, QStringLiteral("没有相似的会员卡号数为：%1个").arg(q.rowCount()));
        }
    } catch (const AppError &e) {
        Msg::error(this, e.text);
    }
}

void TFxiaoshou_fukuan::openDrawer()
{
    const QString message = drawer_ ? drawer_->open() : QString();
    if (!message.isEmpty())
        Msg::error(this, message);
}

void TFxiaoshou_fukuan::pay()
{
    const QString card = member_[0]->text();
    try {
        const QString refusal = checkSaleMember(dm_.main(), card);
        if (!refusal.isEmpty()) {
            Msg::info(this, refusal);
            return;
        }
    } catch (const AppError &e) {
        Msg::error(this, e.text);
        return;
    }
    if (sale_.isEmpty()) {
        Msg::info(this, QStringLiteral("无购买商品记录！！"));
        return;
    }
    const Money due = sale_.total();
    shoukuan_->prepare(due, card, total_->text());
    shoukuan_->exec();
    if (!shoukuan_->confirmed())
        return;

    RetailSale s;
    s.lines = sale_.lines();
    s.warehouse = warehouse_->currentText();
    s.guide = guide_->currentText();
    s.operatorName = ctx_.operatorName;
    s.memberCard = card;
    s.due = due;
    s.payment = shoukuan_->payment();
    s.pointsRate = ctx_.pointsRate;
    s.pointsRounding = ctx_.pointsRounding;
    PostedRetailSale posted;
    try {
        posted = postRetailSale(dm_.main(), s);
    } catch (const BalanceRefused &e) {
        Msg::info(this, e.text);
        return;
    } catch (const AppError &e) {
        // Nothing of the sale was written; its lines stay for another try.
        Msg::error(this, QStringLiteral("销售失败，错误提示：") + e.text);
        return;
    }

    // The sale is in the books. Printing can only cost paper from here on.
    QString printError;
    if (print_->isChecked()) {
        SettledSale settled;
        settled.amountDue = due;
        const RetailPayment &p = s.payment;
        settled.page = p.page == RetailPayment::Page::Cash     ? PaymentPage::Cash
                       : p.page == RetailPayment::Page::Signed ? PaymentPage::SignedCredit
                                                               : PaymentPage::Combined;
        settled.cashTendered = p.tendered;
        settled.cashChange = p.change;
        settled.cash = p.cash;
        settled.voucher = p.voucher;
        settled.storedValue = p.stored;
        settled.card = p.card;
        settled.serial = posted.serial;
        settled.memberCard = card;
        settled.memberName = member_[1]->text();
        const ReceiptPrintResult r =
            printSaleReceipt(dm_, ctx_, settled, ReceiptTarget::forTill(preview_->isChecked(), this));
        if (!r.ok)
            printError = r.error;
    }
    for (QLineEdit *m : member_)
        m->clear();
    try {
        sale_.clear();
    } catch (const AppError &) {
        // The next showing empties it.
    }
    linesChanged(-1, false);
    article_->clear();
    article_->setFocus();
    emit salePosted();
    if (!printError.isEmpty())
        Msg::error(this, printError);
}

bool TFxiaoshou_fukuan::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !isVisible())
        return QDialog::eventFilter(watched, event);
    auto *w = qobject_cast<QWidget *>(watched);
    // Only keys meant for this screen, not for one of its dialogs.
    QWidget *modal = QApplication::activeModalWidget();
    if (!w || w->window() != this || (modal && modal != this))
        return QDialog::eventFilter(watched, event);
    return handleKey(w, static_cast<QKeyEvent *>(event)) || QDialog::eventFilter(watched, event);
}

bool TFxiaoshou_fukuan::handleKey(QWidget *w, QKeyEvent *e)
{
    const int key = e->key();
    const bool inArticle = w == article_;
    const bool inLines = w == lines_ || w == lines_->viewport();
    const bool inLookup = w == lookup_->view() || w == lookup_->view()->viewport();
    const bool inGuide = w == guide_ || w == guide_->lineEdit();
    const bool inWarehouse = w == warehouse_;

    if ((key == Qt::Key_F5 || (key == Qt::Key_Minus && isKeypad(e))) && (inArticle || inLines)) {
        pay();
        return true;
    }
    if (key == Qt::Key_F6 || (key == Qt::Key_Slash && isKeypad(e))) {
        singleDiscount();
        return true;
    }
    if (key == Qt::Key_F7) {
        batchDiscount();
        return true;
    }
    if (key == Qt::Key_F8 || (key == Qt::Key_Asterisk && isKeypad(e))) {
        changeQuantity();
        return true;
    }
    if (key == Qt::Key_F2) {
        changePrice();
        return true;
    }
    if (key == Qt::Key_Insert || key == Qt::Key_F10 || (key == Qt::Key_Plus && isKeypad(e))) {
        findMember();
        return true;
    }
    if (key == Qt::Key_F4) {
        guide_->setFocus();
        return true;
    }
    if (key == Qt::Key_Delete && (inArticle || inLines)) {
        deleteLine();
        return true;
    }
    if (key == Qt::Key_End) {
        deleteAll();
        return true;
    }
    if (key == Qt::Key_Space) {
        // Space opens the drawer and is never typed into a box of this screen.
        openDrawer();
        return true;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        // The sale list's cursor follows the arrows wherever the focus is, besides what the key
        // does in the focused box.
        if (!inLines && !sale_.isEmpty()) {
            const int row = std::clamp(currentLine() + (key == Qt::Key_Up ? -1 : 1), 0, sale_.count() - 1);
            lines_->setCurrentIndex(linesModel_->index(row, 0));
        }
        if (inArticle && key == Qt::Key_Down && lookup_->isVisible()) {
            lookup_->view()->setFocus();
            return true;
        }
        return false;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (inGuide || inWarehouse) {
            article_->setFocus();
            return true;
        }
        if (inArticle) {
            articleEnter();
            return true;
        }
        if (inLookup) {
            addFromLookup(lookup_->view()->currentIndex().row());
            return true;
        }
        return false;
    }
    if (key == Qt::Key_Backspace) {
        if (inArticle && article_->text().isEmpty()) {
            hideLookup();
            return true;
        }
        if (inLookup) {
            article_->setFocus();
            return true;
        }
    }
    if (key == Qt::Key_Escape && inArticle && lookup_->isVisible()) {
        hideLookup();
        return true;
    }
    return false;
}
