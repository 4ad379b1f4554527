#include "checkout/Uxiaoshou_fukuan.h"

#include "checkout/Uxiaopiao_tuihuo.h"

#include "checkout/ReceiptPrinting.h"
#include "checkout/Uchengpi_dazhe.h"
#include "checkout/Udanjia.h"
#include "checkout/Udazhe.h"
#include "checkout/Uhuiyuan.h"
#include "checkout/Ushangpin_xuanze.h"
#include "checkout/Ushoukuan_tishi.h"
#include "checkout/Ujiaoban.h"
#include "checkout/Ushuliang.h"
#include "checkout/Uxiaopiao_tuihuo.h"
#include "core/CheckoutLookups.h"
#include "core/GoodsBarcodes.h"
#include "core/GoodsSearch.h"
#include "core/OperatorContext.h"
#include "core/Posting.h"
#include "core/PrintSwitches.h"
#include "core/RetailPosting.h"
#include "db/Udm.h"
#include "shell/DialogParts.h"
#include "shell/MessageBox.h"
#include "shell/QueryGrid.h"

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
#include <QTimer>
#include <QVBoxLayout>

namespace ui {
using namespace db;
using namespace core;

// The sale list as the grid shows it: a row number, then the line's columns.
class SaleLinesModel : public QAbstractTableModel {
public:
    SaleLinesModel(const TillSession &sale, QObject *parent) : QAbstractTableModel(parent), sale_(sale) {}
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
    const TillSession &sale_;
};

TFxiaoshou_fukuan::TFxiaoshou_fukuan(TDM &dm, OperatorContext &ctx, QWidget *parent)
    : QDialog(parent), dm_(dm), ctx_(ctx), session_(dm.main(), dm.ADOtemp(), ctx)
{
    setObjectName(QStringLiteral("Fxiaoshou_fukuan"));
    setWindowTitle(QStringLiteral("销售付款"));
    display_ = std::make_unique<DeviceFileDisplay>([&ctx] { return ctx.displayPort; });
    drawer_ = std::make_unique<DeviceFileDrawer>([&ctx] { return ctx.drawerPort; });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildTop());
    auto *middle = new QHBoxLayout;
    middle->addLayout(buildLists(), 1);
    middle->addLayout(buildSide());
    layout->addLayout(middle, 1);
    layout->addWidget(buildLegend());

    picker_ = new TFshangpin_xuanze(dm, this);
    dazhe_ = new TFdazhe(this);
    chengpi_ = new TFchengpi_dazhe(this);
    shuliang_ = new TFshuliang(this);
    danjia_ = new Tfdanjia(this);
    huiyuan_ = new TFhuiyuan(dm, this);
    shoukuan_ = new TFshoukuan_tishi(dm, this);
    xiaopiao_ = new TFxiaopiao_tuihuo(dm.main(), this);
    jiaoban_ = new TFjiaoban(dm, ctx, this);

    connect(article_, &QLineEdit::textChanged, this, &TFxiaoshou_fukuan::search);
    connect(guide_, &QComboBox::currentTextChanged, this, [this](const QString &t) { session_.setGuide(t); });
    connect(warehouse_, &QComboBox::currentTextChanged, this,
            [this](const QString &t) { session_.setWarehouse(t); });
    connect(lookup_, &QueryGrid::reloaded, this, [this] {
        // A search overtaken by the box (a line already added, the box emptied) shows nothing.
        if (lookup_->property("searchText").toString() != article_->text())
            return;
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

QLayout *TFxiaoshou_fukuan::buildLists()
{
    auto *left = new QVBoxLayout;
    lines_ = new QTableView(this);
    lines_->setObjectName(QStringLiteral("DBGrid1"));
    linesModel_ = new SaleLinesModel(session_, this);
    lines_->setModel(linesModel_);
    makeRowList(lines_);
    lines_->verticalHeader()->setDefaultSectionSize(28);
    lines_->setContextMenuPolicy(Qt::CustomContextMenu);
    QFont gridFont = lines_->font();
    gridFont.setPointSize(gridFont.pointSize() + 2);
    lines_->setFont(gridFont);
    left->addWidget(lines_, 3);
    lookup_ = new QueryGrid(dm_, this);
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
    return left;
}

QLayout *TFxiaoshou_fukuan::buildSide()
{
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
    return right;
}

QWidget *TFxiaoshou_fukuan::buildTop()
{
    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("PanelTop"));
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
        QStringLiteral("删除全部:End       打开钱箱:空格     选择导购：F4    修改单价:F2       按小票退货:F9     交班:F11"), box));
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
    return row >= 0 && row < session_.count() ? row : (session_.isEmpty() ? -1 : 0);
}

void TFxiaoshou_fukuan::showEvent(QShowEvent *e)
{
    title_->setText(ctx_.shopTitle);
    hideLookup();
    Msg::attempt(this, [this] { session_.deleteAll(); });
    linesChanged(-1, false);
    const PrintSwitches sw = readPrintSwitches(dm_.paths().config(QStringLiteral("tsyq.ini")));
    {
        QSignalBlocker a(print_), b(preview_);
        print_->setChecked(sw.print);
        preview_->setChecked(sw.preview);
    }
    Msg::attempt(this, [this] {
        guide_->clear();
        guide_->addItems(shoppingGuides(dm_.main()));
        setComboText(guide_, QString());
        fillWarehouses(warehouse_, dm_.main(), ctx_.department);
    });
    article_->clear();
    // Every key of the screen is seen before the box that has the focus.
    qApp->installEventFilter(this);
    QDialog::showEvent(e);
    article_->setFocus();
    // The shift's float first; then, when the screen was opened for it, the receipt to take back from.
    QTimer::singleShot(0, this, [this] {
        openShiftIfNone();
        if (askReceipt_) {
            askReceipt_ = false;
            takeBackFromReceipt();
        }
    });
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
        session_.deleteAll();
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
    // A barcode names one piece: it is added at once, before any article number the text begins.
    std::optional<ScannedPiece> piece;
    if (!Msg::attempt(this, [&] { piece = pieceOfBarcode(dm_.main(), text); }))
        return;
    if (piece) {
        addPiece(*piece);
        return;
    }
    if (shownFor_ == text && lookup_->model()->rowCount() > 0 && lookup_->isVisible()) {
        addFromLookup(std::max(0, lookup_->view()->currentIndex().row()));
        return;
    }
    // The answer for the whole text is not in yet (a scanner types faster than the list
    // comes): its first article is read at once, never a shorter text's.
    std::optional<TillGoods> first;
    if (!Msg::attempt(this, [&] { first = firstTillGoods(dm_.main(), text.trimmed()); }))
        return;
    if (first) {
        addGoods(*first);
        return;
    }
    // Nothing is added; the text stays selected, so that the next scan replaces it.
    article_->selectAll();
    Msg::beep();
}

void TFxiaoshou_fukuan::addFromLookup(int row)
{
    PagedTableModel *m = lookup_->model();
    if (row < 0 || m->value(row, QStringLiteral("id")).isNull())
        return;
    addGoods(tillGoodsFrom([m, row](const QString &column) { return m->value(row, column); }));
}

void TFxiaoshou_fukuan::addGoods(const TillGoods &g)
{
    if (session_.warehouse().isEmpty()) {
        Msg::info(this, QStringLiteral("请选择库房名称"));
        warehouse_->setFocus();
        return;
    }
    picker_->prepare(g.sizeRule, g.colorGroup, g.goods.code, session_.warehouse());
    picker_->exec();
    hideLookup();
    if (picker_->chosenSize().isEmpty()) {
        article_->setFocus();
        return;
    }
    Msg::attempt(this, [&] {
        linesChanged(session_.add(g.goods, picker_->chosenSize(), picker_->chosenColor()), true);
    });
    article_->clear();
    article_->setFocus();
}

void TFxiaoshou_fukuan::addPiece(const ScannedPiece &p)
{
    hideLookup();
    if (session_.warehouse().isEmpty()) {
        Msg::info(this, QStringLiteral("请选择库房名称"));
        warehouse_->setFocus();
        return;
    }
    Msg::attempt(this, [&] {
        linesChanged(session_.add({p.goodsCode, p.name, p.category, p.listPrice}, p.size, p.color, p.barcode), true);
    });
    article_->clear();
    article_->setFocus();
}

void TFxiaoshou_fukuan::linesChanged(int current, bool show)
{
    linesModel_->refresh();
    if (current >= 0 && current < session_.count())
        lines_->setCurrentIndex(linesModel_->index(current, 0));
    total_->setText(session_.total().toString());
    // The pole display follows every saved line; a display that fails never stops the sale.
    if (show && display_)
        display_->showTotal(total_->text());
}

void TFxiaoshou_fukuan::showMember()
{
    const SaleMember &m = session_.member();
    const QString values[] = {m.card, m.name, m.points ? m.points->toString() : QString(), m.level,
                              m.balance ? m.balance->toString() : QString()};
    for (int i = 0; i < 5; ++i)
        member_[i]->setText(values[i]);
}

void TFxiaoshou_fukuan::deleteLine()
{
    if (session_.isEmpty())
        return;
    const int row = currentLine();
    Msg::attempt(this, [&] { session_.deleteLine(row); });
    linesChanged(std::min(row, session_.count() - 1), false);
}

void TFxiaoshou_fukuan::deleteAll()
{
    Msg::attempt(this, [this] { session_.deleteAll(); });
    linesChanged(-1, false);
}

void TFxiaoshou_fukuan::singleDiscount()
{
    if (session_.isEmpty())
        return;
    const int row = currentLine();
    const SaleLine &l = session_.lines()[row];
    dazhe_->prepare(l.listPrice * l.quantity);
    dazhe_->exec();
    // Confirmed or not, the line takes the rate: cancelling means the full list price.
    Msg::attempt(this, [&] { session_.discountLine(row, dazhe_->rate()); });
    linesChanged(row, true);
}

void TFxiaoshou_fukuan::batchDiscount()
{
    if (session_.isEmpty())
        return;
    const int row = currentLine();
    chengpi_->exec();
    try {
        if (const std::optional<Decimal> rate = chengpi_->rate())
            session_.discountAll(*rate);
    } catch (const MoneyError &e) {
        Msg::info(this, QStringLiteral("整体打折：") + e.text);
    } catch (const AppError &e) {
        Msg::error(this, e.text);
    }
    linesChanged(row, true);
}

void TFxiaoshou_fukuan::changeQuantity()
{
    if (session_.isEmpty())
        return;
    const int row = currentLine();
    shuliang_->prepare(session_.lines()[row].quantity);
    shuliang_->exec();
    if (shuliang_->quantity().isZero())
        return;
    Msg::attempt(this, [&] { session_.setQuantity(row, shuliang_->quantity()); });
    linesChanged(row, true);
}

void TFxiaoshou_fukuan::changePrice()
{
    if (session_.isEmpty())
        return;
    const int row = currentLine();
    danjia_->prepare(session_.lines()[row].price, session_.lines()[row].goodsName);
    danjia_->exec();
    Msg::attempt(this, [&] { session_.setPrice(row, danjia_->price()); });
    linesChanged(row, true);
}

void TFxiaoshou_fukuan::findMember()
{
    huiyuan_->prepare();
    huiyuan_->exec();
    const std::optional<SaleMember> &picked = huiyuan_->result();
    const bool reprice = picked && !session_.isEmpty();
    const int row = currentLine();
    if (picked)
        Msg::attempt(this, [&] { session_.takeMember(*picked); });
    else
        session_.dropMember();
    showMember();
    article_->clear();
    if (reprice)
        linesChanged(row, true);
    article_->setFocus();
}

void TFxiaoshou_fukuan::checkCard()
{
    Msg::attempt(this, [this] { session_.matchCard(); });
    showMember();
}

void TFxiaoshou_fukuan::openDrawer()
{
    const QString message = drawer_ ? drawer_->open() : QString();
    if (!message.isEmpty())
        Msg::error(this, message);
}

void TFxiaoshou_fukuan::pay()
{
    if (!Msg::attempt(this, [this] { session_.checkReady(); }))
        return;
    // Goods taken back worth more than those bought: the money goes back, no payment is asked.
    if (session_.total() < Money() && !session_.returnOf().isEmpty()) {
        refund();
        return;
    }
    shoukuan_->prepare(session_.total(), session_.member().card, total_->text());
    shoukuan_->exec();
    if (!shoukuan_->confirmed())
        return;
    settle(shoukuan_->payment());
}

static QString refundText(const RefundPreview &p)
{
    QStringList text{QStringLiteral("退款合计：%1 元").arg(p.amount.toString())};
    const std::pair<const char *, Money> ways[] = {{"退回储值卡", p.split.stored}, {"冲减签单", p.split.signedCredit},
                                                   {"退回信用卡", p.split.card},   {"退现金", p.split.cash},
                                                   {"退代金卷", p.split.voucher}};
    for (const auto &[name, amount] : ways)
        if (!amount.isZero())
            text << QStringLiteral("    %1：%2 元").arg(QString::fromUtf8(name), amount.toString());
    if (p.memberGone)
        text << QStringLiteral("原小票的会员已删除，储值部分改退现金。");
    if (p.pointsBack > Decimal())
        text << QStringLiteral("扣回积分：%1").arg(p.pointsBack.toString())
                    + (p.pointsShort ? QStringLiteral("（会员积分已使用，不足部分不再扣，积分扣至 0）") : QString());
    text << QStringLiteral("确认退款吗？");
    return text.join(QLatin1Char('\n'));
}

void TFxiaoshou_fukuan::refund()
{
    RefundPreview preview;
    if (!Msg::attempt(this, [&] { preview = session_.refundPreview(); }))
        return;
    if (Msg::ask(this, refundText(preview)))
        settle(RetailPayment());
}

void TFxiaoshou_fukuan::settle(const RetailPayment &payment)
{
    PostedRetailSale posted;
    try {
        posted = session_.settle(payment);
    } catch (const BalanceRefused &e) {
        Msg::info(this, e.text);
        return;
    } catch (const PostingFailed &e) {
        Msg::error(this, e.text);
        return;
    } catch (const AppError &e) {
        // Nothing of the sale was written; its lines stay for another try.
        Msg::error(this, QStringLiteral("销售失败，错误提示：") + e.text);
        return;
    }
    // The sale is in the books. Printing can only cost paper from here on.
    printReceipt(posted);
}

void TFxiaoshou_fukuan::openShiftIfNone()
{
    // A workstation without a name keeps no shifts (a till composed by a test, say).
    if (ctx_.workstation.isEmpty())
        return;
    std::optional<Shift> open;
    if (!Msg::attempt(this, [&] { open = openShiftOf(dm_.main(), ctx_.operatorName, ctx_.workstation); }) || open)
        return;
    // Cancelled, the shift opens with no float at the first sale.
    TFkaiban(dm_.main(), ctx_, this).exec();
    article_->setFocus();
}

void TFxiaoshou_fukuan::handOver()
{
    if (!session_.isEmpty()) {
        Msg::info(this, QStringLiteral("请先结账或删除当前的商品，再交班"));
        return;
    }
    if (!jiaoban_->prepare())
        return;
    jiaoban_->exec();
    // The shift is over: the till closes, and the next one opens with its own float.
    if (jiaoban_->closed())
        reject();
}

void TFxiaoshou_fukuan::takeBackFromReceipt()
{
    xiaopiao_->prepare();
    xiaopiao_->setTake([this](const ReturnableReceipt &r, const ReturnPicks &picks) { session_.takeBack(r, picks); });
    xiaopiao_->exec();
    showMember();
    linesChanged(session_.count() - 1, true);
    article_->setFocus();
}

void TFxiaoshou_fukuan::printReceipt(const PostedRetailSale &posted)
{
    QString printError;
    if (print_->isChecked()) {
        const ReceiptPrintResult r =
            printSaleReceipt(dm_, ctx_, posted, ReceiptTarget::forTill(preview_->isChecked(), this));
        if (!r.ok)
            printError = r.error;
    }
    showMember();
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

// Where the focus is when a key comes.
struct TFxiaoshou_fukuan::KeyFocus {
    bool article, lines, lookup, guide, warehouse;
};

// One key of the screen: the key (with the keypad's modifier where only the keypad's key
// counts), where the focus must be, and what it does; false lets the focused box have the key.
struct TFxiaoshou_fukuan::KeyBinding {
    enum Where { Anywhere, ArticleOrLines, Article, Lookup, GuideOrWarehouse };
    int key;
    bool keypadOnly;
    Where where;
    bool (*act)(TFxiaoshou_fukuan &till, const KeyFocus &f);

    bool applies(const QKeyEvent *e, const KeyFocus &f) const
    {
        if (e->key() != key || (keypadOnly && !(e->modifiers() & Qt::KeypadModifier)))
            return false;
        switch (where) {
        case Anywhere: return true;
        case ArticleOrLines: return f.article || f.lines;
        case Article: return f.article;
        case Lookup: return f.lookup;
        case GuideOrWarehouse: return f.guide || f.warehouse;
        }
        return false;
    }
};

const TFxiaoshou_fukuan::
    KeyBinding
        TFxiaoshou_fukuan::
            kKeys
                [] =
                    {
                        {Qt::Key_F5, false, KeyBinding::ArticleOrLines, &take<&TFxiaoshou_fukuan::pay>},
                        {Qt::Key_Minus, true, KeyBinding::ArticleOrLines, &take<&TFxiaoshou_fukuan::pay>},
                        {Qt::Key_F6, false, KeyBinding::Anywhere, &take<&TFxiaoshou_fukuan::singleDiscount>},
                        {Qt::Key_Slash, true, KeyBinding::Anywhere,
                         &take<&TFxiaoshou_fukuan::singleDiscount>},
                        {Qt::Key_F7, false, KeyBinding::Anywhere, &take<&TFxiaoshou_fukuan::batchDiscount>},
                        {Qt::Key_F8, false, KeyBinding::Anywhere, &take<&TFxiaoshou_fukuan::changeQuantity>},
                        {Qt::Key_Asterisk, true, KeyBinding::Anywhere,
                         &take<&TFxiaoshou_fukuan::changeQuantity>},
                        {Qt::Key_F2, false, KeyBinding::Anywhere, &take<&TFxiaoshou_fukuan::changePrice>},
                        {Qt::Key_Insert, false, KeyBinding::Anywhere, &take<&TFxiaoshou_fukuan::findMember>},
                        {Qt::Key_F10, false, KeyBinding::Anywhere, &take<&TFxiaoshou_fukuan::findMember>},
                        {Qt::Key_Plus, true, KeyBinding::Anywhere, &take<&TFxiaoshou_fukuan::findMember>},
                        {Qt::Key_F4, false, KeyBinding::Anywhere, &take<&TFxiaoshou_fukuan::focusGuide>},
                        {Qt::Key_F9, false, KeyBinding::Anywhere,
                         &take<&TFxiaoshou_fukuan::takeBackFromReceipt>},
                        {Qt::Key_F11, false, KeyBinding::Anywhere, &take<&TFxiaoshou_fukuan::handOver>},
                        {Qt::Key_Delete, false, KeyBinding::ArticleOrLines,
                         &take<&TFxiaoshou_fukuan::deleteLine>},
                        {Qt::Key_End, false, KeyBinding::Anywhere, &take<&TFxiaoshou_fukuan::deleteAll>},
                        // Space opens the drawer and is never typed into a box of this screen.
                        {Qt::Key_Space, false, KeyBinding::Anywhere, &take<&TFxiaoshou_fukuan::openDrawer>},
                        // The sale list's cursor follows the arrows wherever the focus is, besides what the key
                        // does in the focused box; Down leaves the article box for the lookup list.
                        {Qt::Key_Up, false, KeyBinding::Anywhere,
                         [](TFxiaoshou_fukuan &t, const KeyFocus &f) { return t.followArrow(-1, f); }},
                        {Qt::Key_Down, false, KeyBinding::Anywhere,
                         [](TFxiaoshou_fukuan &t, const KeyFocus &f) { return t.followArrow(1, f); }},
                        {Qt::Key_Return, false, KeyBinding::GuideOrWarehouse,
                         &take<&TFxiaoshou_fukuan::focusArticle>},
                        {Qt::Key_Enter, false, KeyBinding::GuideOrWarehouse,
                         &take<&TFxiaoshou_fukuan::focusArticle>},
                        {Qt::Key_Return, false, KeyBinding::Article, &take<&TFxiaoshou_fukuan::articleEnter>},
                        {Qt::Key_Enter, false, KeyBinding::Article, &take<&TFxiaoshou_fukuan::articleEnter>},
                        {Qt::Key_Return, false,
                         KeyBinding::Lookup, &take<&TFxiaoshou_fukuan::addCurrentLookupRow>},
                        {Qt::Key_Enter, false,
                         KeyBinding::Lookup, &take<&TFxiaoshou_fukuan::addCurrentLookupRow>},
                        // Backspace in an empty article box, and Esc, put the lookup list away.
                        {Qt::Key_Backspace, false, KeyBinding::Article,
                         [](TFxiaoshou_fukuan &t, const KeyFocus &) {
                             if (!t.article_->text().isEmpty())
                                 return false;
                             t.hideLookup();
                             return true;
                         }},
                        {Qt::Key_Backspace, false, KeyBinding::Lookup,
                         &take<&TFxiaoshou_fukuan::focusArticle>},
                        {Qt::Key_Escape, false, KeyBinding::Article,
                         [](TFxiaoshou_fukuan &t, const KeyFocus &) {
                             if (!t.lookup_->isVisible())
                                 return false;
                             t.hideLookup();
                             return true;
                         }},
};

bool TFxiaoshou_fukuan::handleKey(QWidget *w, QKeyEvent *e)
{
    const KeyFocus f{w == article_, w == lines_ || w == lines_->viewport(),
                     w == lookup_->view() || w == lookup_->view()->viewport(),
                     w == guide_ || w == guide_->lineEdit(), w == warehouse_};
    for (const KeyBinding &k : kKeys)
        if (k.applies(e, f))
            return k.act(*this, f);
    return false;
}

bool TFxiaoshou_fukuan::followArrow(int step, const KeyFocus &f)
{
    if (!f.lines && !session_.isEmpty()) {
        const int row = std::clamp(currentLine() + step, 0, session_.count() - 1);
        lines_->setCurrentIndex(linesModel_->index(row, 0));
    }
    if (f.article && step > 0 && lookup_->isVisible()) {
        lookup_->view()->setFocus();
        return true;
    }
    return false;
}

void TFxiaoshou_fukuan::focusGuide()
{
    guide_->setFocus();
}

void TFxiaoshou_fukuan::focusArticle()
{
    article_->setFocus();
}

void TFxiaoshou_fukuan::addCurrentLookupRow()
{
    addFromLookup(lookup_->view()->currentIndex().row());
}

} // namespace ui
