// The bad-input sweep, on both engines: every text box of the posting screens and of the
// master-data editors is fed, through its real widget, what shops really type or paste: quotes,
// SQL, a pasted page, emoji, a NUL, letters where figures go, negative and enormous figures.
// Each attempt either stores the whole record or document, with the text as typed, or is
// refused with a message in the program's own words and leaves nothing of it behind; nothing
// escapes a screen, and the stock levels agree after every attempt.
#include "FakeDevices.h"
#include "TestSupport.h"
#include "checkout/Uchengpi_dazhe.h"
#include "checkout/Udanjia.h"
#include "checkout/Udazhe.h"
#include "checkout/Ushangpin_xuanze.h"
#include "checkout/Ushoukuan_tishi.h"
#include "checkout/Ushuliang.h"
#include "checkout/Uxiaoshou_fukuan.h"
#include "core/Clock.h"
#include "core/Members.h"
#include "core/OperatorContext.h"
#include "core/SaleList.h"
#include "core/ScratchDocument.h"
#include "core/StockLedger.h"
#include "core/WholesalePosting.h"
#include "db/Query.h"
#include "goods/Ufendian_shezhi.h"
#include "goods/Ukufang_list.h"
#include "goods/Upinpai_list.h"
#include "goods/Ushangpin_chima.h"
#include "goods/Ushangpin_leibie.h"
#include "goods/Ushangpin_list.h"
#include "goods/Uyanse_list.h"
#include "members/Udaogouyuan_list.h"
#include "members/Ugonghuoshang_list.h"
#include "members/Ukehu_add.h"
#include "members/Ukehu_leixing_list.h"
#include "members/Ukehu_list.h"
#include "members/Upifa_kehu_list.h"
#include "members/Uquyu_list.h"
#include "members/Uzhanghu_chongzhi.h"
#include "shell/DialogParts.h"
#include "shell/MasterData.h"
#include "shell/QueryGrid.h"
#include "shell/ResultSetModel.h"
#include "shell/SizeColorGrid.h"
#include "stock/PurchaseScreen.h"
#include "stock/Uchuku.h"
#include "stock/Uchuku_add.h"
#include "stock/Uruku.h"
#include "stock/Uruku_add.h"
#include "stock/Ushangpin_pifa.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

using namespace db;
using namespace core;
using namespace ui;

namespace {

// Remembers what a screen let escape from its event handlers, so that such a fault fails its
// case instead of ending the run.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;
    QStringList escaped;
    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception &e) {
            escaped << QString::fromUtf8(e.what());
        } catch (...) {
            escaped << QStringLiteral("(an exception of no known type)");
        }
        return false;
    }
};

GuardedApplication *app()
{
    return static_cast<GuardedApplication *>(QCoreApplication::instance());
}

// Ten thousand characters as a paste brings them: mostly Chinese (of a few hundred, which keeps
// the fonts' work small), some Latin and blanks, in no order a compressor could fold away.
QString pastedPage()
{
    QRandomGenerator r(20261213);
    QString s = QStringLiteral("长");
    while (s.size() < 10000) {
        const quint32 n = r.bounded(20);
        if (n == 0 && !s.endsWith(QLatin1Char(' ')))
            s += QLatin1Char(' ');
        else if (n < 4)
            s += QChar(char16_t(u'a' + r.bounded(26)));
        else
            s += QChar(char16_t(0x4e00 + r.bounded(400)));
    }
    s[s.size() - 1] = QChar(u'尾');
    return s;
}

struct BadInput {
    const char *name;
    QString text;
};

const QList<BadInput> &badInputs()
{
    static const QList<BadInput> inputs = {
        {"single quotes", QStringLiteral("O'Neil's 女装")},
        {"double quotes", QStringLiteral("12\"寸\"")},
        {"sql", QStringLiteral("'); drop table 商品列表; --")},
        {"twenty nines", QStringLiteral("99999999999999999999")},
        {"10000 characters", pastedPage()},
        {"10000 digits", QString(10000, QLatin1Char('9'))},
        {"emoji", QStringLiteral("😀")},
        {"nul", QStringLiteral("5") + QChar(u'\0') + QStringLiteral("0")},
        {"letters", QStringLiteral("abc")},
        {"negative", QStringLiteral("-5")},
        {"largest whole", QStringLiteral("922337203685477")},
        {"huge", QStringLiteral("922337203685477.5")},
        {"huge negative", QStringLiteral("-922337203685477.5")},
        {"exponent", QStringLiteral("1e30")},
    };
    return inputs;
}

// Every box crossed with every input.
void crossWithInputs(const QStringList &boxes)
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("input");
    for (const QString &box : boxes)
        for (const BadInput &in : badInputs())
            QTest::newRow(qPrintable(box + QStringLiteral(" <- ") + QString::fromLatin1(in.name)))
                << box << in.text;
}

// A dialog's box by the name the dialog gives it ("Edit1" ...).
QLineEdit *edit(const QWidget *dialog, const char *name)
{
    return ts::child<QLineEdit>(dialog, QString::fromLatin1(name));
}

bool hasNul(const QString &text)
{
    return text.contains(QChar(u'\0'));
}

template <class T = Decimal>
std::optional<T> figure(const QString &text)
{
    return T::tryParse(text);
}

// Types as a person does: printable ASCII key by key, anything else as an input method commits
// it; a text longer than a line arrives at once, as a paste does. What the box held is gone.
void typeInto(QWidget *w, const QString &text)
{
    if (auto *c = qobject_cast<QComboBox *>(w))
        w = c->lineEdit();
    QVERIFY(w);
    w->setFocus();
    if (auto *l = qobject_cast<QLineEdit *>(w)) {
        l->selectAll();
        if (l->hasSelectedText())
            QTest::keyClick(l, Qt::Key_Backspace);
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
        p->selectAll();
        QTest::keyClick(p, Qt::Key_Backspace);
    }
    const auto commit = [w](const QString &t) {
        QInputMethodEvent ev;
        ev.setCommitString(t);
        QApplication::sendEvent(w, &ev);
    };
    if (text.size() > 80) {
        commit(text);
        return;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch.unicode() >= 0x20 && ch.unicode() < 0x7f) {
            QTest::keyClick(w, char(ch.unicode()));
        } else if (ch.isHighSurrogate() && i + 1 < text.size()) {
            commit(text.mid(i, 2));
            ++i;
        } else {
            commit(QString(ch));
        }
    }
}

// Opens the editor of a grid's current cell as F2 does, types into it and leaves it with Enter.
void typeIntoCell(QTableView *view, const QString &text)
{
    view->setFocus();
    QTest::keyClick(view, Qt::Key_F2);
    QWidget *editor = view->indexWidget(view->currentIndex());
    QVERIFY2(editor, "no cell editor opened");
    typeInto(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Words of an engine's own error texts; the program speaks Chinese.
const QStringList kEngineWords = {
    QStringLiteral("error"),      QStringLiteral("sqlite"),    QStringLiteral("syntax"),
    QStringLiteral("constraint"), QStringLiteral("violates"),  QStringLiteral("exceeds"),
    QStringLiteral("index row"),  QStringLiteral("overflow"),  QStringLiteral("out of range"),
    QStringLiteral("invalid"),    QStringLiteral("encoding"),  QStringLiteral("relation"),
    QStringLiteral("column"),     QStringLiteral("statement"), QStringLiteral("null character"),
};

// How a box takes text: free text of any length, a name (one line of at most MaxNameLength
// characters), a figure, or the name of something that must exist.
enum class Takes { Text, Name, Figure, Existing };

// Whether a box that takes `takes` must store `input` whole.
bool mustStore(Takes takes, const QString &input)
{
    if (hasNul(input))
        return false;
    return takes == Takes::Text || (takes == Takes::Name && input.size() <= MaxNameLength);
}

} // namespace

class TestBadInput : public QObject {
    Q_OBJECT
public:
    explicit TestBadInput(Engine e) : fx(e) {}

private:
    // One shop for the whole sweep: every attempt must leave it as it found it.
    ts::ScreenFixture fx;
    TDM *dm = nullptr;
    MessageRecorder *msg = nullptr; // the current case's
    OperatorContext ctx;
    int said = 0; // messages before the attempt

    Connection &db() { return dm->main(); }
    void run(const QString &sql) { Query(db(), sql).exec(); }
    QString one(const QString &sql) { return ts::firstColumn(db(), sql).value(0); }
    qint64 count(const QString &table)
    {
        return one(QStringLiteral("select count(*) from %1").arg(table)).toLongLong();
    }
    qint64 scratchCount(const QString &table)
    {
        return ts::firstColumn(dm->ADOtemp(), QStringLiteral("select count(*) from %1").arg(table))
            .value(0)
            .toLongLong();
    }
    Quantity stockTotal()
    {
        Query q(db(), QStringLiteral("select coalesce(sum(数量), 0) as 数量 from 库存总表"));
        q.open();
        return q.quantity(QStringLiteral("数量"));
    }
    // The newest row's column of a table.
    Value newest(const QString &table, const QString &column, const QString &key = QStringLiteral("id"))
    {
        Query q(db(), QStringLiteral("select %1 from %2 order by %3 desc limit 1").arg(column, table, key));
        q.open();
        return q.eof() ? Value() : q.value(column);
    }
    QStringList newMessages() const { return msg->messages.mid(said); }
    void quickSettle()
    {
        for (int i = 0; i < 4; ++i) {
            dm->reader().waitIdle();
            QCoreApplication::processEvents();
        }
    }

    // If `dialog` opens at the next turn of an event loop, it is closed again: a search may find
    // something after all.
    void closeIfOpens(QDialog *dialog)
    {
        QTimer::singleShot(0, this, [dialog] {
            if (QApplication::activeModalWidget() == dialog)
                dialog->reject();
        });
    }

    // What every attempt must leave behind: nothing escaped a screen, the stock levels agree, and
    // every message is short enough for a box and in the program's own words; a refusal was said.
    void judge(const QString &input, bool refused)
    {
        QVERIFY2(app()->escaped.isEmpty(), qPrintable(QStringLiteral("escaped a screen: ")
                                                      + app()->escaped.join(QStringLiteral(" | "))));
        QCOMPARE(ts::unbalancedStock(db()), QStringList());
        const QStringList spoken = newMessages();
        if (refused)
            QVERIFY2(!spoken.isEmpty(), "refused without a word");
        for (QString m : spoken) {
            QVERIFY2(m.size() <= 300, qPrintable(QStringLiteral("too long for a box: ") + m.left(100)));
            m.remove(input).remove(input.trimmed());
            QVERIFY2(m.contains(QRegularExpression(QStringLiteral("[\\x{4e00}-\\x{9fff}]"))),
                     qPrintable(QStringLiteral("not in the program's words: ") + m.left(300)));
            for (const QString &w : kEngineWords)
                QVERIFY2(!m.contains(w, Qt::CaseInsensitive),
                         qPrintable(QStringLiteral("an engine's text reached the user: ") + m.left(300)));
        }
    }

    // The sale the till shows is the one its scratch table holds.
    void tillMatchesScratch(TFxiaoshou_fukuan &till)
    {
        SaleList stored(dm->ADOtemp());
        stored.reload();
        const QList<SaleLine> &shown = till.session().lines();
        QCOMPARE(stored.count(), int(shown.size()));
        for (int i = 0; i < shown.size(); ++i) {
            QCOMPARE(stored.lines()[i].quantity, shown[i].quantity);
            QCOMPARE(stored.lines()[i].price, shown[i].price);
            QCOMPARE(stored.lines()[i].rate, shown[i].rate);
            QCOMPARE(stored.lines()[i].amount, shown[i].amount);
        }
    }

    // Shows the composed lines of a document screen: "添加产品", and the picker closed at once.
    void pickNothing(QDialog &screen)
    {
        ts::inOpenedDialog<GoodsPickerBase>(
            this, [&] { ts::button(&screen, QStringLiteral("添加产品"))->click(); },
            [](GoodsPickerBase *p) { ts::button(p, QStringLiteral("确定"))->click(); });
    }

    static SizeColorMatrix pieces(const QString &size, const QString &color, int n)
    {
        SizeColorMatrix m({size}, {color});
        m.set(size, color, Quantity::fromInt(n));
        return m;
    }

private slots:
    void initTestCase()
    {
        fx.start();
        dm = fx.dm.get();
        run(QStringLiteral("insert into 库房名称 (库房名称, 所属分店) values ('总仓', '总部')"));
        run(QStringLiteral("insert into 导购员 (姓名) values ('小王')"));
        run(QStringLiteral("insert into 尺码规则 (尺码规则) values ('女装')"));
        run(QStringLiteral("insert into 商品尺码 (尺码规则, 尺码) values ('女装', 'S'), ('女装', 'M')"));
        run(QStringLiteral("insert into 颜色组 (颜色组) values ('基本')"));
        run(QStringLiteral("insert into 颜色列表 (颜色组, 颜色) values ('基本', '红'), ('基本', '黑')"));
        run(QStringLiteral(
            "insert into 商品列表 (商品名称, 商品类别, 货号, 尺码规则, 颜色组, 零售价格, 预设进价, 数量) values "
            "('连衣裙', '裙装', 'A100', '女装', '基本', 99, 40, 0), "
            "('衬衫', '上衣', 'B200', '女装', '基本', 200, 80.5, 0)"));
        run(QStringLiteral("insert into 供货商 (供货商名称, 我方应付金额) values ('四季青', 0)"));
        run(QStringLiteral("insert into 批发客户资料 (客户名称, 我方应收金额) values ('张记', 0)"));
        run(QStringLiteral("insert into 客户类型 (客户类型, 折扣率) values ('金卡', 9)"));
        run(QStringLiteral("insert into 零售会员 (客户姓名, 手工编码, 客户类型, 帐户余额, 积分) values "
                           "('张三', 'VIP01', '金卡', 100, 0)"));
        Transaction tx(db());
        for (const auto &[code, size, color] : {std::tuple{1, "S", "红"}, {2, "M", "黑"}}) {
            BookGoodsStock(db(), code, QStringLiteral("总仓"), Quantity::fromInt(50));
            BookSizeStock(db(), code, QString::fromUtf8(size), QString::fromUtf8(color),
                          QStringLiteral("总仓"), Quantity::fromInt(50));
        }
        tx.commit();
        ctx.operatorName = QStringLiteral("admin");
        ctx.department = QStringLiteral("总部");
        ctx.shopTitle = QStringLiteral("澜岳女装");
        ctx.pointsRate = Money::fromInt(1);
        setShopClock([] { return QDateTime(QDate(2026, 4, 9), QTime(15, 30)); });
    }
    void cleanupTestCase()
    {
        setShopClock({});
        fx.stop();
    }
    void init()
    {
        fx.freshMessages();
        msg = fx.msg.get();
        app()->escaped.clear();
        said = 0;
    }

    // The till: the payment prompt's pages, the line dialogs, the article box and the guide.
    void till_data()
    {
        crossWithInputs({QStringLiteral("收取"), QStringLiteral("签单人"), QStringLiteral("现金"),
                         QStringLiteral("代金卷"), QStringLiteral("储值支付"), QStringLiteral("信用卡"),
                         QStringLiteral("数量"), QStringLiteral("商品定价"), QStringLiteral("折扣率"),
                         QStringLiteral("折扣金额"), QStringLiteral("应收金额"), QStringLiteral("整体打折"),
                         QStringLiteral("商品货号"), QStringLiteral("导购员")});
    }
    void till()
    {
        QFETCH(QString, box);
        QFETCH(QString, input);
        TFxiaoshou_fukuan till(*dm, ctx);
        QLineEdit *article = ts::openTill(till);
        till.session().add({1, QStringLiteral("连衣裙"), QStringLiteral("裙装"), Money::fromInt(99)},
                           QStringLiteral("S"), QStringLiteral("红"));
        till.session().add({2, QStringLiteral("衬衫"), QStringLiteral("上衣"), Money::fromInt(200)},
                           QStringLiteral("M"), QStringLiteral("黑"));
        const QList<SaleLine> before = till.session().lines();
        const qint64 sales = count(QStringLiteral("销售总表")), lines = count(QStringLiteral("销售明细表"));
        const Quantity stock = stockTotal();
        said = int(msg->messages.size());
        const auto key = [&](Qt::Key k) { QTest::keyClick(article, k); };
        const auto figureOf = [](QLineEdit *e) { return Money::tryParse(e->text()).value_or(Money()); };

        Takes takes = Takes::Figure;
        QString shown; // what the box showed when it was confirmed
        // The payment prompt's boxes by their captions.
        const QHash<QString, const char *> promptBoxes = {
            {QStringLiteral("收取"), "Edit1"},     {QStringLiteral("签单人"), "Edit3"},
            {QStringLiteral("现金"), "Edit4"},     {QStringLiteral("代金卷"), "Edit5"},
            {QStringLiteral("储值支付"), "Edit6"}, {QStringLiteral("信用卡"), "Edit7"}};
        const bool prompt = promptBoxes.contains(box);
        Money voucher, stored, card;
        if (prompt) {
            ts::inOpenedDialog<TFshoukuan_tishi>(
                this, [&] { key(Qt::Key_F5); },
                [&](TFshoukuan_tishi *p) {
                    QLineEdit *tendered = edit(p, "Edit1");
                    if (box == QStringLiteral("签单人")) {
                        QTest::keyClick(tendered, Qt::Key_F2);
                    } else if (box != QStringLiteral("收取")) {
                        QTest::keyClick(tendered, Qt::Key_F3);
                        typeInto(edit(p, "Edit4"), QStringLiteral("299"));
                    }
                    QLineEdit *target = edit(p, promptBoxes.value(box));
                    typeInto(target, input);
                    shown = target->text();
                    voucher = figureOf(edit(p, "Edit5"));
                    stored = figureOf(edit(p, "Edit6"));
                    card = figureOf(edit(p, "Edit7"));
                    QTest::keyClick(target, Qt::Key_Return);
                });
            if (box == QStringLiteral("签单人"))
                takes = Takes::Text;
        } else if (box == QStringLiteral("数量")) {
            // Its reject() is its own: driven as a plain dialog.
            ts::inOpenedDialog<QDialog>(
                this, [&] { key(Qt::Key_F8); },
                [&](QDialog *dialog) {
                    auto *d = qobject_cast<TFshuliang *>(dialog);
                    QVERIFY(d);
                    typeInto(edit(d, "Edit1"), input);
                    QTest::keyClick(edit(d, "Edit1"), Qt::Key_Return);
                });
        } else if (box == QStringLiteral("商品定价")) {
            ts::inOpenedDialog<Tfdanjia>(
                this, [&] { key(Qt::Key_F2); },
                [&](Tfdanjia *d) {
                    typeInto(edit(d, "Edit1"), input);
                    QTest::keyClick(edit(d, "Edit1"), Qt::Key_Return);
                });
        } else if (box == QStringLiteral("折扣率") || box == QStringLiteral("折扣金额")
                   || box == QStringLiteral("应收金额")) {
            ts::inOpenedDialog<TFdazhe>(
                this, [&] { key(Qt::Key_F6); },
                [&](TFdazhe *d) {
                    typeInto(edit(d, box == QStringLiteral("折扣率")     ? "Edit1"
                                     : box == QStringLiteral("折扣金额") ? "Edit2"
                                                                         : "Edit3"),
                             input);
                    ts::button(d, QStringLiteral("确定"))->click();
                });
        } else if (box == QStringLiteral("整体打折")) {
            ts::inOpenedDialog<TFchengpi_dazhe>(
                this, [&] { key(Qt::Key_F7); },
                [&](TFchengpi_dazhe *d) {
                    typeInto(edit(d, "Edit1"), input);
                    QTest::keyClick(edit(d, "Edit1"), Qt::Key_Return);
                });
        } else if (box == QStringLiteral("商品货号")) {
            typeInto(article, input);
            quickSettle();
            closeIfOpens(ts::child<TFshangpin_xuanze>(&till, QStringLiteral("Fshangpin_xuanze")));
            QTest::keyClick(article, Qt::Key_Return);
            quickSettle();
            // A search: it finds something or nothing, and writes nothing either way.
            QCOMPARE(till.session().count(), 2);
            tillMatchesScratch(till);
            judge(input, false);
            return;
        } else if (box == QStringLiteral("导购员")) {
            takes = Takes::Text;
            typeInto(ts::child<QComboBox>(&till, QStringLiteral("ComboBox1")), input);
            shown = ts::child<QComboBox>(&till, QStringLiteral("ComboBox1"))->currentText();
            ts::inOpenedDialog<TFshoukuan_tishi>(
                this, [&] { key(Qt::Key_F5); },
                [&](TFshoukuan_tishi *p) { QTest::keyClick(edit(p, "Edit1"), Qt::Key_Return); });
        }

        if (prompt || box == QStringLiteral("导购员")) {
            // A sale is posted whole or not at all.
            const qint64 posted = count(QStringLiteral("销售总表")) - sales;
            QVERIFY(posted == 0 || posted == 1);
            QCOMPARE(count(QStringLiteral("销售明细表")) - lines, 2 * posted);
            QCOMPARE(stockTotal(), stock - Quantity::fromInt(2 * posted));
            if (posted) {
                QCOMPARE(till.session().count(), 0);
                const auto column = [&](const QString &c) { return newest(QStringLiteral("销售总表"), c); };
                if (box == QStringLiteral("签单人"))
                    QCOMPARE(column(QStringLiteral("签单人")).asString(), input);
                if (box == QStringLiteral("导购员"))
                    QCOMPARE(column(QStringLiteral("导购员")).asString(), shown);
                if (QStringList{"现金", "代金卷", "储值支付", "信用卡"}.contains(box)) {
                    // What the boxes showed is what was booked.
                    QCOMPARE(column(QStringLiteral("代金卷")).asMoney(), voucher);
                    QCOMPARE(column(QStringLiteral("账户支付")).asMoney(), stored);
                    QCOMPARE(column(QStringLiteral("信用卡收取")).asMoney(), card);
                }
            } else {
                QCOMPARE(till.session().count(), 2);
            }
            if (takes == Takes::Text)
                QCOMPARE(posted, mustStore(takes, input) ? 1 : 0);
            if (box == QStringLiteral("收取") && !figure(input))
                QCOMPARE(posted, 0);
            tillMatchesScratch(till);
            judge(input, posted == 0);
            return;
        }

        // The line dialogs: the line takes the figure typed, or keeps what it had and says why.
        tillMatchesScratch(till);
        const QList<SaleLine> after = till.session().lines();
        QCOMPARE(after.size(), before.size());
        bool changed = false;
        for (int i = 0; i < after.size(); ++i)
            changed |= after[i].quantity != before[i].quantity || after[i].price != before[i].price
                       || after[i].rate != before[i].rate;
        if (changed) {
            const auto f = figure(input);
            QVERIFY2(f, "a line took what is no figure");
            if (box == QStringLiteral("数量"))
                QCOMPARE(after[0].quantity, *figure<Quantity>(input));
            else if (box == QStringLiteral("商品定价"))
                QCOMPARE(after[0].price, *figure<Money>(input));
            else if (box == QStringLiteral("折扣率"))
                QCOMPARE(after[0].rate, *f);
            else if (box == QStringLiteral("整体打折"))
                for (const SaleLine &l : after)
                    QCOMPARE(l.rate, *f);
        }
        judge(input, !changed);
    }

    // The purchase receipt and return: the warehouse typed by hand, the amounts, the employee,
    // the remark.
    void purchase_data()
    {
        crossWithInputs({QStringLiteral("进货/库房名称"), QStringLiteral("进货/应付货款"),
                         QStringLiteral("进货/实付货款"), QStringLiteral("进货/经手员工"),
                         QStringLiteral("进货/货单备注"), QStringLiteral("退货/应付货款"),
                         QStringLiteral("退货/实付货款"), QStringLiteral("退货/经手员工"),
                         QStringLiteral("退货/货单备注")});
    }
    void purchase()
    {
        QFETCH(QString, box);
        QFETCH(QString, input);
        const bool receipt = box.startsWith(QStringLiteral("进货"));
        const QString field = box.section(QLatin1Char('/'), 1);
        // Each attempt starts from a settled account, whatever the one before it booked.
        run(QStringLiteral("update 供货商 set 我方应付金额=0"));
        PurchaseScreen screen(*dm, ctx,
                              receipt ? PurchaseScreen::Kind::Receipt : PurchaseScreen::Kind::Return);
        screen.show();
        addScratchLine(dm->ADOtemp(), receipt ? ScratchSide::In : ScratchSide::Out,
                       {1, QStringLiteral("连衣裙"), QStringLiteral("A100")},
                       pieces(QStringLiteral("S"), QStringLiteral("红"), 2));
        pickNothing(screen);
        ts::child<QComboBox>(&screen, QStringLiteral("ComboBox2"))->setCurrentIndex(0);
        auto *payableEdit = edit(&screen, "Edit1");
        auto *paidEdit = edit(&screen, "Edit2");
        typeInto(payableEdit, QStringLiteral("100"));
        typeInto(paidEdit, QStringLiteral("40"));
        QWidget *target =
            field == QStringLiteral("库房名称")
                ? static_cast<QWidget *>(ts::child<QComboBox>(&screen, QStringLiteral("ComboBox1")))
            : field == QStringLiteral("应付货款") ? payableEdit
            : field == QStringLiteral("实付货款") ? paidEdit
            : field == QStringLiteral("经手员工") ? edit(&screen, "Edit3")
                                                  : edit(&screen, "Edit4");
        typeInto(target, input);
        const Money payable = Money::tryParse(payableEdit->text()).value_or(Money());
        const Money paid = Money::tryParse(paidEdit->text()).value_or(Money());
        const qint64 documents = count(QStringLiteral("出库入库总表")),
                     lines = count(QStringLiteral("出库入库明细表"));
        const Quantity stock = stockTotal();
        const Money owed = Money::parse(one(QStringLiteral("select 我方应付金额 from 供货商")));
        said = int(msg->messages.size());
        ts::button(&screen, QStringLiteral("保存"))->click();

        const qint64 posted = count(QStringLiteral("出库入库总表")) - documents;
        QVERIFY(posted == 0 || posted == 1);
        QCOMPARE(count(QStringLiteral("出库入库明细表")) - lines, posted);
        QCOMPARE(stockTotal(), stock + Quantity::fromInt((receipt ? 2 : -2) * posted));
        const Money owedNow = Money::parse(one(QStringLiteral("select 我方应付金额 from 供货商")));
        QCOMPARE(owedNow, posted ? owed + (receipt ? payable - paid : paid - payable) : owed);
        // The document waits on screen until it is stored.
        QCOMPARE(scratchCount(scratchLineTable(receipt ? ScratchSide::In : ScratchSide::Out)), 1 - posted);
        if (posted) {
            const auto column = [&](const QString &c) { return newest(QStringLiteral("出库入库总表"), c); };
            if (field == QStringLiteral("库房名称"))
                QCOMPARE(column(QStringLiteral("库房名称")).asString(), input);
            else if (field == QStringLiteral("经手员工"))
                QCOMPARE(column(QStringLiteral("经手员工")).asString(), input);
            else if (field == QStringLiteral("货单备注"))
                QCOMPARE(column(QStringLiteral("备注")).asString(), input);
            else if (field == QStringLiteral("应付货款"))
                QCOMPARE(column(QStringLiteral("应付货款")).asMoney(), *figure<Money>(input));
            else
                QCOMPARE(column(QStringLiteral("实付货款")).asMoney(), *figure<Money>(input));
        }
        if (!field.endsWith(QStringLiteral("货款")))
            QCOMPARE(posted, mustStore(field == QStringLiteral("库房名称") ? Takes::Name : Takes::Text, input)
                                 ? 1
                                 : 0);
        else if (!figure(input))
            QCOMPARE(posted, 0);
        judge(input, posted == 0);
    }

    // The wholesale sale: the warehouse typed by hand, the amount paid, the employee and a
    // line's price typed into its cell.
    void wholesale_data()
    {
        crossWithInputs({QStringLiteral("库房名称"), QStringLiteral("实付货款"), QStringLiteral("经手员工"),
                         QStringLiteral("单价")});
    }
    void wholesale()
    {
        QFETCH(QString, box);
        QFETCH(QString, input);
        run(QStringLiteral("update 批发客户资料 set 我方应收金额=0"));
        TFshangpin_pifa screen(*dm, ctx);
        screen.show();
        QApplication::setActiveWindow(&screen);
        const QString key = addScratchLine(dm->ADOtemp(), ScratchSide::Out,
                                           {1, QStringLiteral("连衣裙"), QStringLiteral("A100")},
                                           pieces(QStringLiteral("S"), QStringLiteral("红"), 2));
        priceScratchLine(dm->ADOtemp(), key, Money::fromInt(100));
        pickNothing(screen);
        ts::child<QComboBox>(&screen, QStringLiteral("ComboBox2"))->setCurrentIndex(0);
        QCOMPARE(edit(&screen, "Edit2")->text(), QStringLiteral("200"));
        const qint64 sales = count(QStringLiteral("销售总表")),
                     saleLines = count(QStringLiteral("销售明细表")),
                     goodsLines = count(QStringLiteral("批发明细表"));
        const Quantity stock = stockTotal();
        said = int(msg->messages.size());
        if (box == QStringLiteral("单价")) {
            auto *lines = ts::child<QTableView>(&screen, QStringLiteral("DBGrid1"));
            lines->setCurrentIndex(lines->model()->index(0, 4));
            typeIntoCell(lines, input);
        } else {
            typeInto(box == QStringLiteral("库房名称")
                         ? static_cast<QWidget *>(ts::child<QComboBox>(&screen, QStringLiteral("ComboBox1")))
                         : edit(&screen, box == QStringLiteral("实付货款") ? "Edit2" : "Edit3"),
                     input);
        }
        ts::button(&screen, QStringLiteral("保存"))->click();

        const qint64 posted = count(QStringLiteral("销售总表")) - sales;
        QVERIFY(posted == 0 || posted == 1);
        QCOMPARE(count(QStringLiteral("销售明细表")) - saleLines, posted);
        QCOMPARE(count(QStringLiteral("批发明细表")) - goodsLines, posted);
        QCOMPARE(stockTotal(), stock - Quantity::fromInt(2 * posted));
        QCOMPARE(scratchCount(QStringLiteral("出库临时表")), 1 - posted);
        const bool refusedBefore = !newMessages().isEmpty();
        if (posted) {
            const auto head = [&](const QString &c) { return newest(QStringLiteral("销售总表"), c); };
            const auto line = [&](const QString &c) { return newest(QStringLiteral("批发明细表"), c); };
            if (box == QStringLiteral("库房名称"))
                QCOMPARE(line(QStringLiteral("库房名称")).asString(), input);
            else if (box == QStringLiteral("经手员工"))
                QCOMPARE(head(QStringLiteral("导购员")).asString(), input);
            else if (box == QStringLiteral("实付货款"))
                QCOMPARE(head(QStringLiteral("现金收入")).asMoney(), *figure<Money>(input));
            else {
                const Money price =
                    newest(QStringLiteral("销售明细表"), QStringLiteral("销售价"), QStringLiteral("编号"))
                        .asMoney();
                // The typed price, or the one it had after the typed one was refused with a word.
                QVERIFY2((figure(input) && price == *figure<Money>(input))
                             || (refusedBefore && price == Money::fromInt(100)),
                         qPrintable(price.toString()));
            }
        }
        if (box == QStringLiteral("库房名称") || box == QStringLiteral("经手员工"))
            QCOMPARE(posted,
                     mustStore(box == QStringLiteral("库房名称") ? Takes::Name : Takes::Text, input) ? 1 : 0);
        else if (box == QStringLiteral("实付货款") && !figure(input))
            QCOMPARE(posted, 0);
        judge(input, posted == 0 || (box == QStringLiteral("单价") && !figure(input)));
    }

    // The goods pickers of the three documents: the search box, and a cell of the size-by-colour
    // entry grid, which takes nothing but whole pieces.
    void pickers_data()
    {
        crossWithInputs({QStringLiteral("进货/查找"), QStringLiteral("进货/数量格"),
                         QStringLiteral("退货/查找"), QStringLiteral("退货/数量格"),
                         QStringLiteral("批发/查找"), QStringLiteral("批发/数量格")});
    }
    void pickers()
    {
        QFETCH(QString, box);
        QFETCH(QString, input);
        const QString which = box.section(QLatin1Char('/'), 0, 0);
        std::unique_ptr<QDialog> screen;
        if (which == QStringLiteral("批发"))
            screen = std::make_unique<TFshangpin_pifa>(*dm, ctx);
        else
            screen = std::make_unique<PurchaseScreen>(*dm, ctx,
                                                      which == QStringLiteral("进货")
                                                          ? PurchaseScreen::Kind::Receipt
                                                          : PurchaseScreen::Kind::Return);
        screen->show();
        const ScratchSide side = which == QStringLiteral("进货") ? ScratchSide::In : ScratchSide::Out;
        said = int(msg->messages.size());
        bool refusedInGrid = false;
        ts::inOpenedDialog<GoodsPickerBase>(
            this, [&] { ts::button(screen.get(), QStringLiteral("添加产品"))->click(); },
            [&](GoodsPickerBase *picker) {
                // The entry dialog is named after its picker.
                auto *entry = ts::child<QDialog>(picker, picker->objectName() + QStringLiteral("_add"));
                auto *grid = ts::child<SizeColorGrid>(entry, QStringLiteral("StringGrid1"));
                auto *search = ts::child<QLineEdit>(picker, QStringLiteral("EditSearch"));
                if (box.endsWith(QStringLiteral("查找"))) {
                    typeInto(search, input);
                    quickSettle();
                    closeIfOpens(entry);
                    QTest::keyClick(search, Qt::Key_Return);
                    quickSettle();
                } else {
                    typeInto(search, QStringLiteral("A100"));
                    quickSettle();
                    QCOMPARE(ts::child<QueryGrid>(picker, QStringLiteral("GoodsGrid"))->model()->rowCount(),
                             1);
                    ts::inOpenedDialog<QDialog>(
                        this, [&] { QTest::keyClick(search, Qt::Key_Return); },
                        [&](QDialog *e) {
                            QCOMPARE(e, entry);
                            grid->focusFirstCell();
                            typeIntoCell(grid, input);
                            ts::button(e, QStringLiteral("确定"))->click();
                            refusedInGrid = e->isVisible();
                        });
                }
                ts::button(picker, QStringLiteral("确定"))->click();
            });
        // A cell takes a whole count of pieces, 0 or more and below the bound of every figure, and
        // nothing else.
        const auto count = figure(input);
        const bool pieces = box.endsWith(QStringLiteral("数量格")) && count && count->isWhole()
                            && *count >= Decimal() && count->withinLimit();
        QCOMPARE(scratchCount(scratchLineTable(side)), pieces ? 1 : 0);
        QCOMPARE(scratchCount(scratchSizeTable(side)), pieces ? 1 : 0);
        if (pieces)
            QCOMPARE(ts::firstColumn(dm->ADOtemp(),
                                     QStringLiteral("select 数量 from %1").arg(scratchLineTable(side))),
                     QStringList{count->toString()});
        else if (box.endsWith(QStringLiteral("数量格")))
            QVERIFY2(refusedInGrid, "the entry grid took what is no count of pieces");
        judge(input, box.endsWith(QStringLiteral("数量格")) && !pieces);
    }

    // The product name of the documents' query pages.
    void queryPages_data()
    {
        crossWithInputs({QStringLiteral("进货"), QStringLiteral("退货"), QStringLiteral("批发")});
    }
    void queryPages()
    {
        QFETCH(QString, box);
        QFETCH(QString, input);
        // Both document screens have the same query page.
        const auto searchByName = [&](QDialog &screen) {
            screen.show();
            ts::child<QTabWidget>(&screen, QStringLiteral("PageControl1"))->setCurrentIndex(1);
            ts::child<QRadioButton>(&screen, QStringLiteral("RadioButton2"))->click(); // 明细表
            ts::child<QCheckBox>(&screen, QStringLiteral("CheckBox1"))->setChecked(true);
            typeInto(ts::child<QLineEdit>(&screen, QStringLiteral("EditName")), input);
            ts::button(&screen, QStringLiteral("查询"))->click();
            quickSettle();
            QCOMPARE(ts::child<QueryGrid>(&screen, QStringLiteral("DetailGrid"))->model()->rowCount(), 0);
        };
        if (box == QStringLiteral("批发")) {
            TFshangpin_pifa screen(*dm, ctx);
            searchByName(screen);
        } else {
            PurchaseScreen screen(*dm, ctx,
                                  box == QStringLiteral("进货") ? PurchaseScreen::Kind::Receipt
                                                                : PurchaseScreen::Kind::Return);
            searchByName(screen);
        }
        judge(input, false);
    }

    // The recharge of a member's stored value.
    void recharge_data() { crossWithInputs({QStringLiteral("帐户充值")}); }
    void recharge()
    {
        QFETCH(QString, input);
        run(QStringLiteral("update 零售会员 set 帐户余额=100 where 手工编码='VIP01'"));
        Tkehu_list list(*dm);
        list.show();
        int row = -1;
        for (int i = 0; i < list.records()->count(); ++i)
            if (list.records()->valueAt(i, QStringLiteral("客户姓名")).asString() == QStringLiteral("张三"))
                row = i;
        QVERIFY(row >= 0);
        list.records()->setCurrent(row);
        const QString balanceSql = QStringLiteral("select 帐户余额 from 零售会员 where 手工编码='VIP01'");
        const Money balance = Money::parse(one(balanceSql));
        const qint64 records = count(QStringLiteral("充值记录"));
        said = int(msg->messages.size());
        ts::inOpenedDialog<TFzhanghu_chongzhi>(
            this, [&] { ts::child<QPushButton>(&list, QStringLiteral("Button账户充值"))->click(); },
            [&](TFzhanghu_chongzhi *r) {
                typeInto(ts::child<QLineEdit>(r, QStringLiteral("Edit充值")), input);
                QTest::keyClick(ts::child<QLineEdit>(r, QStringLiteral("Edit充值")), Qt::Key_Return);
                ts::button(r, QStringLiteral("充值"))->click();
            });
        const qint64 stored = count(QStringLiteral("充值记录")) - records;
        QVERIFY(stored == 0 || stored == 1);
        if (stored) {
            const Money amount = *figure<Money>(input);
            QCOMPARE(Money::parse(one(balanceSql)), balance + amount);
            QCOMPARE(newest(QStringLiteral("充值记录"), QStringLiteral("充值金额")).asMoney(), amount);
            QCOMPARE(newest(QStringLiteral("充值记录"), QStringLiteral("充值后余额")).asMoney(),
                     balance + amount);
        } else {
            QCOMPARE(Money::parse(one(balanceSql)), balance);
        }
        if (!figure(input))
            QCOMPARE(stored, 0);
        judge(input, stored == 0);
    }

    // The retail member's editor beside the register.
    void memberEditor_data()
    {
        crossWithInputs({QStringLiteral("客户类型"), QStringLiteral("客户姓名"), QStringLiteral("手工编码"),
                         QStringLiteral("联系电话"), QStringLiteral("联系地址"), QStringLiteral("身份证号"),
                         QStringLiteral("客户单位"), QStringLiteral("QQ"), QStringLiteral("积分")});
    }
    void memberEditor()
    {
        QFETCH(QString, box);
        QFETCH(QString, input);
        Tkehu_list list(*dm);
        list.show();
        Tkehu_add *e = ts::child<Tkehu_add>(&list, QStringLiteral("Tkehu_add"));
        ts::child<QPushButton>(&list, QStringLiteral("Button新建"))->click();
        QVERIFY(e->isVisible());
        if (box != QStringLiteral("客户姓名"))
            typeInto(ts::child<QLineEdit>(e, QStringLiteral("Edit客户姓名")), QStringLiteral("会员"));
        typeInto(box == QStringLiteral("客户类型")
                     ? static_cast<QWidget *>(ts::child<QComboBox>(e, QStringLiteral("ComboBox客户类型")))
                     : ts::child<QLineEdit>(e, QStringLiteral("Edit") + box),
                 input);
        const qint64 members = count(QStringLiteral("零售会员"));
        said = int(msg->messages.size());
        ts::child<QPushButton>(e, QStringLiteral("Button1"))->click();
        const qint64 stored = count(QStringLiteral("零售会员")) - members;
        QVERIFY(stored == 0 || stored == 1);
        QCOMPARE(e->isVisible(), stored == 0);
        if (e->isVisible())
            ts::child<QPushButton>(e, QStringLiteral("Button2"))->click();
        if (box == QStringLiteral("积分")) {
            if (stored)
                QCOMPARE(newest(QStringLiteral("零售会员"), QStringLiteral("积分")).asDecimal(),
                         *figure(input));
            else
                QVERIFY(!figure(input) || !newMessages().isEmpty());
        } else {
            QCOMPARE(stored, mustStore(Takes::Name, input) ? 1 : 0);
            if (stored)
                QCOMPARE(newest(QStringLiteral("零售会员"), box).asString(), input);
        }
        judge(input, stored == 0);
        if (stored)
            run(QStringLiteral("delete from 零售会员 where id = (select max(id) from 零售会员)"));
    }

    // Every master-data editor: a new record through "新增", the other required fields filled.
    void masterEditors_data()
    {
        QStringList boxes;
        for (const EditorBox &b : editorBoxes())
            boxes << b.screen + QLatin1Char('/') + b.column;
        crossWithInputs(boxes);
    }
    void masterEditors()
    {
        QFETCH(QString, box);
        QFETCH(QString, input);
        const EditorBox *b = nullptr;
        for (const EditorBox &candidate : editorBoxes())
            if (candidate.screen + QLatin1Char('/') + candidate.column == box)
                b = &candidate;
        QVERIFY(b);
        std::unique_ptr<MasterListDialog> screen = b->make(*dm);
        screen->show();
        MasterListPanel *panel = ts::panel(screen.get(), b->panel);
        const qint64 rows = count(b->table);
        bool closed = false;
        said = int(msg->messages.size());
        ts::inOpenedDialog<MasterEditor>(
            this, [&] { ts::child<QPushButton>(panel, QStringLiteral("ButtonAdd"))->click(); },
            [&](MasterEditor *e) {
                for (const auto &[column, text] : b->fills)
                    if (column != b->column)
                        typeInto(e->field(column), text);
                typeInto(e->field(b->column), input);
                // The editor's first button confirms, whatever its caption.
                ts::child<QPushButton>(e, QStringLiteral("Button1"))->click();
                closed = !e->isVisible();
            });
        const qint64 stored = count(b->table) - rows;
        QVERIFY(stored == 0 || stored == 1);
        QCOMPARE(closed, stored == 1);
        if (stored) {
            const Value v = newest(b->table, b->column);
            if (b->takes == Takes::Figure)
                QCOMPARE(v.tenThousandths(), figure(input)->raw());
            else
                QCOMPARE(v.asString(), input);
        }
        if (b->takes == Takes::Text || b->takes == Takes::Name)
            QCOMPARE(stored, mustStore(b->takes, input) ? 1 : 0);
        else if (b->takes == Takes::Existing || !figure(input))
            QCOMPARE(stored, 0);
        judge(input, stored == 0);
        // The next attempt finds the screen's lists as the fixture made them.
        if (stored)
            run(QStringLiteral("delete from %1 where id = (select max(id) from %1)").arg(b->table));
    }

private:
    struct EditorBox {
        QString screen;
        std::function<std::unique_ptr<MasterListDialog>(TDM &)> make;
        int panel;
        QString table, column;
        Takes takes;
        QList<QPair<QString, QString>> fills; // the other fields a record needs
    };

    template <class Screen>
    static std::function<std::unique_ptr<MasterListDialog>(TDM &)> maker()
    {
        return [](TDM &d) { return std::unique_ptr<MasterListDialog>(new Screen(d)); };
    }

    // The editors whose drop-downs list another screen's records come before that screen, so that
    // what the sweep stored there cannot complete what is typed here.
    static const QList<EditorBox> &editorBoxes()
    {
        static const QList<EditorBox> boxes = [] {
            QList<EditorBox> out;
            const auto add = [&out](const QString &screen, auto make, int panel, const QString &table,
                                    const QList<QPair<QString, Takes>> &columns,
                                    const QList<QPair<QString, QString>> &fills) {
                for (const auto &[column, takes] : columns)
                    out << EditorBox{screen, make, panel, table, column, takes, fills};
            };
            add(QStringLiteral("商品"), maker<TFshangpin_list>(), 0, QStringLiteral("商品列表"),
                {{QStringLiteral("商品名称"), Takes::Name},
                 {QStringLiteral("商品类别"), Takes::Name},
                 {QStringLiteral("尺码规则"), Takes::Name},
                 {QStringLiteral("颜色组"), Takes::Existing},
                 {QStringLiteral("零售价格"), Takes::Figure},
                 {QStringLiteral("预设进价"), Takes::Figure},
                 {QStringLiteral("货号"), Takes::Name},
                 {QStringLiteral("品牌"), Takes::Name}},
                {{QStringLiteral("货号"), QStringLiteral("X1")},
                 {QStringLiteral("颜色组"), QStringLiteral("基本")}});
            add(QStringLiteral("供货商"), maker<TFgonghuoshang_list>(), 0, QStringLiteral("供货商"),
                {{QStringLiteral("供货商名称"), Takes::Name},
                 {QStringLiteral("联系人"), Takes::Name},
                 {QStringLiteral("联系电话"), Takes::Name},
                 {QStringLiteral("联系地址"), Takes::Name},
                 {QStringLiteral("备注"), Takes::Text},
                 {QStringLiteral("我方应付金额"), Takes::Figure}},
                {});
            add(QStringLiteral("批发客户"), maker<TFpifa_kehu_list>(), 0, QStringLiteral("批发客户资料"),
                {{QStringLiteral("客户名称"), Takes::Name},
                 {QStringLiteral("联系人"), Takes::Name},
                 {QStringLiteral("联系电话"), Takes::Name},
                 {QStringLiteral("联系地址"), Takes::Name},
                 {QStringLiteral("备注"), Takes::Text},
                 {QStringLiteral("我方应收金额"), Takes::Figure}},
                {{QStringLiteral("客户名称"), QStringLiteral("客户")}});
            add(QStringLiteral("导购员"), maker<TFdaogouyuan_list>(), 0, QStringLiteral("导购员"),
                {{QStringLiteral("姓名"), Takes::Name}}, {});
            add(QStringLiteral("客户类型"), maker<TFkehu_leixing_list>(), 0, QStringLiteral("客户类型"),
                {{QStringLiteral("客户类型"), Takes::Name}, {QStringLiteral("折扣率"), Takes::Figure}}, {});
            add(QStringLiteral("区域"), maker<TFquyu_list>(), 0, QStringLiteral("区域"),
                {{QStringLiteral("区域"), Takes::Name}}, {});
            add(QStringLiteral("颜色"), maker<TFyanse_list>(), 1, QStringLiteral("颜色列表"),
                {{QStringLiteral("颜色组"), Takes::Name}, {QStringLiteral("颜色"), Takes::Name}},
                {{QStringLiteral("颜色组"), QStringLiteral("测试色")}});
            add(QStringLiteral("颜色组"), maker<TFyanse_list>(), 0, QStringLiteral("颜色组"),
                {{QStringLiteral("颜色组"), Takes::Name}}, {});
            add(QStringLiteral("尺码"), maker<TFshangpin_chima>(), 1, QStringLiteral("商品尺码"),
                {{QStringLiteral("尺码规则"), Takes::Name}, {QStringLiteral("尺码"), Takes::Name}},
                {{QStringLiteral("尺码规则"), QStringLiteral("测试码")}});
            add(QStringLiteral("尺码规则"), maker<TFshangpin_chima>(), 0, QStringLiteral("尺码规则"),
                {{QStringLiteral("尺码规则"), Takes::Name}}, {});
            add(QStringLiteral("商品类别"), maker<TFshangpin_leibie>(), 0, QStringLiteral("商品类型"),
                {{QStringLiteral("商品类型"), Takes::Name}}, {});
            add(QStringLiteral("品牌"), maker<TFpinpai_list>(), 0, QStringLiteral("品牌"),
                {{QStringLiteral("品牌"), Takes::Name}}, {});
            add(QStringLiteral("库房"), maker<TFkufang_list>(), 0, QStringLiteral("库房名称"),
                {{QStringLiteral("所属分店"), Takes::Name}, {QStringLiteral("库房名称"), Takes::Name}}, {});
            add(QStringLiteral("分店"), maker<TFfendian_shezhi>(), 0, QStringLiteral("分店"),
                {{QStringLiteral("分店"), Takes::Name}}, {});
            return out;
        }();
        return boxes;
    }
};

int main(int argc, char **argv)
{
    GuardedApplication app(argc, argv);
    return ts::runPerEngine(argc, argv, [](Engine e) { return std::make_unique<TestBadInput>(e); });
}
#include "test_badinput.moc"
