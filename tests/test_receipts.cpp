// Receipts: the variables of a settled sale, every default template printed to PDF and read
// back, copies of the lengthened page, the till's print switches, the settings screen with
// sz.ini, the designer, and the bytes for the pole display and the cash drawer.
#include "TestSupport.h"
#include "app/Screens.h"
#include "checkout/ReceiptPrinting.h"
#include "checkout/Uxiaopiao_sheji.h"
#include "checkout/Uxitong_shezhi.h"
#include "core/Devices.h"
#include "core/OperatorContext.h"
#include "core/PrintSwitches.h"
#include "core/Receipt.h"
#include "core/ReceiptRenderer.h"
#include "core/ReceiptTemplate.h"
#include "core/ShopSettings.h"
#include "db/IniFile.h"
#include "db/Query.h"
#include "shell/MessageBox.h"
#include "shell/Umain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

using namespace db;
using namespace core;
using namespace ui;
using namespace app;

namespace {

// Without blanks of any kind (the ideographic space too) and line breaks.
QString stripped(QString s)
{
    static const QRegularExpression blank(QStringLiteral("\\s"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    return s.remove(blank);
}

QString run(const QString &program, const QStringList &args)
{
    return ts::runProgram(program, args);
}

// The text of one page (0: all pages) in drawing order, without any blanks or line breaks.
QString pdfText(const QString &pdf, int page = 0)
{
    QStringList args{QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
             << QString::number(page);
    args << pdf << QStringLiteral("-");
    return stripped(run(QStringLiteral("pdftotext"), args));
}

// Every page's height in millimetres.
QList<double> pdfPageHeightsMm(const QString &pdf)
{
    const QString info = run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                         QStringLiteral("-l"), QStringLiteral("100"), pdf});
    QList<double> out;
    static const QRegularExpression size(QStringLiteral("Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    for (auto it = size.globalMatch(info); it.hasNext();)
        out << it.next().captured(2).toDouble() / 72 * 25.4;
    return out;
}

SaleLine line(qint64 code, const char *name, const char *price, const char *qty, const char *rate,
              const char *size, const char *color, const char *category)
{
    SaleLine l;
    l.goodsCode = code;
    l.goodsName = QString::fromUtf8(name);
    l.listPrice = Money::parse(QString::fromUtf8(price));
    l.rate = Decimal::parse(QString::fromUtf8(rate));
    l.price = l.listPrice.mulDiv(l.rate, Decimal::fromInt(100));
    l.quantity = Quantity::parse(QString::fromUtf8(qty));
    l.amount = l.price * l.quantity;
    l.size = QString::fromUtf8(size);
    l.color = QString::fromUtf8(color);
    l.category = QString::fromUtf8(category);
    return l;
}

QList<SaleLine> threeLines()
{
    return {line(1024, "印花短袖T恤", "89", "2", "100", "M", "白", "上衣"),
            line(2031, "修身牛仔裤", "199", "1", "90", "30", "蓝", "裤装"),
            line(3107, "针织开衫", "128.5", "1", "80", "XL", "灰", "外套")};
}

// A cash sale of three lines (with a member when `card` is given).
ReceiptSale cashSale(const QString &card = QString())
{
    PostedRetailSale posted;
    RetailSale &s = posted.sale;
    s.operatorName = QStringLiteral("收银员甲");
    s.lines = threeLines();
    for (const SaleLine &l : s.lines)
        s.due += l.amount;
    s.payment.page = RetailPayment::Page::Cash;
    s.payment.tendered = Money::fromInt(600);
    s.payment.change = s.payment.tendered - s.due;
    posted.serial = QStringLiteral("202612130007");
    s.pointsRate = Money::fromInt(1);
    if (!card.isEmpty()) {
        s.memberCard = card;
        s.memberName = QStringLiteral("李四");
        posted.memberPointsAfter = Decimal::parse(u"1500.3");
    }
    ReceiptSale r = receiptFor(posted, QStringLiteral("澜岳服装旗舰店"));
    r.fixedTime = QDateTime(QDate(2026, 12, 13), QTime(9, 30, 15));
    return r;
}

// Opens the master side of a pseudo terminal in raw mode; `slave` gets the device's name.
} // namespace

class TestReceipts : public QObject {
    Q_OBJECT
public:
    explicit TestReceipts(Engine e) : fx(e) {}

private:
    ts::ScreenFixture fx;
    // The fixture's parts, for the current case.
    QTemporaryDir *dir = nullptr;
    TDM *dm = nullptr;
    MessageRecorder *msg = nullptr;
    std::unique_ptr<OperatorContext> ctx;

    QString config(const QString &name) const { return dm->paths().config(name); }
    ReceiptSettings settings(int style, const QString &copies = QStringLiteral("1")) const
    {
        return {dm->paths().configDir, receiptStyleName(style), copies};
    }
    QString printPdf(const ReceiptSale &sale, const ReceiptSettings &s, int *pages = nullptr)
    {
        const QString pdf = dir->filePath(QStringLiteral("receipt%1.pdf").arg(++printed));
        const ReceiptPrintResult r = printReceipt(sale, s, ReceiptTarget::pdf(pdf));
        if (!r.ok)
            qWarning("%s", qPrintable(r.error));
        if (pages)
            *pages = r.pages;
        return pdf;
    }
    int printed = 0;

    // A style's radio button (1 … 6) of the settings screen.
    static QRadioButton *styleButton(QWidget &screen, int number)
    {
        return ts::child<QRadioButton>(&screen, QStringLiteral("RadioButton%1").arg(number));
    }

    // The texts a template prints for a sale, item by item, as they must come out of the PDF.
    static QStringList expectedTexts(const ReceiptTemplate &t, const ReceiptSale &sale)
    {
        QStringList out;
        auto add = [&](const ReceiptBand &b, const SaleLine *l, int n) {
            for (const ReceiptItem &i : b.items)
                if (i.kind == ReceiptItem::Kind::Text && receiptPrintsItem(i, sale))
                    out << stripped(receiptItemText(i.text, sale, sale.fixedTime, l, n));
        };
        add(t.header, nullptr, 0);
        for (int k = 0; k < sale.lines.size(); ++k)
            add(t.detail, &sale.lines[k], k + 1);
        add(t.footer, nullptr, 0);
        out.removeAll(QString());
        return out;
    }

private slots:
    void init()
    {
        fx.start();
        dir = fx.dir.get();
        dm = fx.dm.get();
        msg = fx.msg.get();
        ctx = std::make_unique<OperatorContext>();
        ctx->operatorName = QStringLiteral("admin");
    }
    void cleanup() { fx.stop(); }

    void variables_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("due");
        QTest::addColumn<QStringList>("payment"); // tendered, change, cash, voucher, stored value, card
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("points"); // the member's 积分 after the sale; "-" when no row
        QTest::addColumn<QStringList>("expected");
        const QStringList none{"0", "0", "0", "0", "0", "0"};
        QTest::newRow("cash 87.12 tendered 100")
            << int(RetailPayment::Page::Cash) << "87.12" << QStringList{"100", "12.88", "0", "0", "0", "0"}
            << ""
            << "1"
            << "-" << QStringList{"付款=100",     "找零=12.88",   "代金卷支付=0",
                                  "储值卡支付=0", "信用卡支付=0", "合计金额=87.12"};
        QTest::newRow("combined, cash overpaid")
            << int(RetailPayment::Page::Combined) << "300" << QStringList{"0", "0", "400", "0", "0", "0"}
            << ""
            << "1"
            << "-" << QStringList{"付款=400", "找零=0", "代金卷支付=0", "储值卡支付=0", "信用卡支付=0"};
        QTest::newRow("combined, split")
            << int(RetailPayment::Page::Combined) << "300" << QStringList{"0", "0", "100", "50", "150", "0"}
            << "VIP1"
            << "1"
            << "450" << QStringList{"付款=100",       "找零=0",       "代金卷支付=50",
                                    "储值卡支付=150", "信用卡支付=0", "本次积分=300"};
        QTest::newRow("signed credit")
            << int(RetailPayment::Page::Signed) << "58" << none << ""
            << "1"
            << "-" << QStringList{"付款=0", "找零=0", "代金卷支付=0", "合计金额=58"};
        QTest::newRow("no member") << int(RetailPayment::Page::Cash) << "20"
                                   << QStringList{"20", "0", "0", "0", "0", "0"} << ""
                                   << "1"
                                   << "-"
                                   << QStringList{"会员卡号=", "会员姓名=[]", "本次积分=", "累计积分="};
        QTest::newRow("member, points with a fraction")
            << int(RetailPayment::Page::Cash) << "95.5" << QStringList{"100", "4.5", "0", "0", "0", "0"}
            << "VIP1"
            << "1"
            << "195.5" << QStringList{"会员卡号=VIP1", "会员姓名=[李四]", "本次积分=95.5", "累计积分=195.5"};
        QTest::newRow("member, rate 2") << int(RetailPayment::Page::Cash) << "95.5"
                                        << QStringList{"95.5", "0", "0", "0", "0", "0"} << "VIP1"
                                        << "2"
                                        << "147" << QStringList{"本次积分=47.75", "累计积分=147"};
        QTest::newRow("member without a row")
            << int(RetailPayment::Page::Cash) << "10" << QStringList{"10", "0", "0", "0", "0", "0"} << "GONE"
            << "1"
            << "-" << QStringList{"会员姓名=[李四]", "本次积分=10", "累计积分="};
    }
    void variables()
    {
        QFETCH(int, page);
        QFETCH(QString, due);
        QFETCH(QStringList, payment);
        QFETCH(QString, card);
        QFETCH(QString, rate);
        QFETCH(QString, points);
        QFETCH(QStringList, expected);
        PostedRetailSale posted;
        RetailSale &s = posted.sale;
        s.operatorName = QStringLiteral("admin");
        s.due = Money::parse(due);
        s.payment.page = RetailPayment::Page(page);
        Money *money[] = {&s.payment.tendered, &s.payment.change, &s.payment.cash,
                          &s.payment.voucher,  &s.payment.stored, &s.payment.card};
        for (int i = 0; i < 6; ++i)
            *money[i] = Money::parse(payment[i]);
        s.memberCard = card;
        s.memberName = QStringLiteral("李四");
        s.pointsRate = Money::parse(rate);
        if (points != QStringLiteral("-"))
            posted.memberPointsAfter = Decimal::parse(points);
        posted.serial = QStringLiteral("202612130001");
        s.lines = {line(1, "衬衫", "10", "2", "100", "M", "白", ""),
                   line(2, "短裤", "5", "1.5", "100", "L", "黑", "")};
        const ReceiptSale r = receiptFor(posted, QStringLiteral("小店"));
        const QDateTime now(QDate(2026, 12, 13), QTime(10, 11, 12));
        for (const QString &e : expected) {
            const QString name = e.section(QLatin1Char('='), 0, 0);
            QCOMPARE(r.variable(name, now), e.section(QLatin1Char('='), 1));
        }
        QCOMPARE(r.variable(QStringLiteral("小票标题"), now), QStringLiteral("小店"));
        QCOMPARE(r.variable(QStringLiteral("操作员"), now), QStringLiteral("admin"));
        QCOMPARE(r.variable(QStringLiteral("小票编号"), now), QStringLiteral("202612130001"));
        QCOMPARE(r.variable(QStringLiteral("合计数量"), now), QStringLiteral("3.5"));
        QCOMPARE(r.variable(QStringLiteral("时间"), now), QStringLiteral("2026-12-13 10:11:12"));
        QCOMPARE(r.variable(QStringLiteral("别的名字"), now), QString());
    }

    // The till prints after the commit: the lines are the posted sale's, and the member's
    // points already hold this sale, as the posting left them.
    void receiptOfAPostedSale()
    {
        Query(dm->main(),
              QStringLiteral("insert into 零售会员 (客户姓名, 手工编码, 积分) values ('李四', 'VIP9', 100)"))
            .exec();
        Query(dm->main(), QStringLiteral("insert into 库房名称 (库房名称, 所属分店) values ('总仓', '总部')"))
            .exec();
        for (const SaleLine &l : threeLines())
            Query(dm->main(),
                  QStringLiteral("insert into 商品列表 (id, 商品名称, 商品类别, 零售价格, 预设进价, 数量) "
                                 "values (:id, :名称, :类别, :零售价格, 0, 0)"))
                .bindInt(QStringLiteral("id"), l.goodsCode)
                .bindText(QStringLiteral("名称"), l.goodsName)
                .bindText(QStringLiteral("类别"), l.category)
                .bindMoney(QStringLiteral("零售价格"), l.listPrice)
                .exec();
        RetailSale s;
        s.lines = threeLines();
        for (const SaleLine &l : s.lines)
            s.due += l.amount;
        s.warehouse = QStringLiteral("总仓");
        s.operatorName = QStringLiteral("admin");
        s.payment.tendered = Money::fromInt(500);
        s.payment.change = s.payment.tendered - s.due;
        s.memberCard = QStringLiteral("VIP9");
        s.memberName = QStringLiteral("李四");
        s.pointsRate = Money::fromInt(1);
        const PostedRetailSale posted = postRetailSale(dm->main(), s);
        QCOMPARE(ts::unbalancedStock(dm->main()), QStringList());
        const ReceiptSale r = receiptFor(posted, QStringLiteral("澜岳服装店"));
        const QDateTime now = QDateTime::currentDateTime();
        QCOMPARE(r.variable(QStringLiteral("累计积分"), now), QStringLiteral("559"));
        QCOMPARE(r.variable(QStringLiteral("本次积分"), now), QStringLiteral("459.9"));
        QCOMPARE(r.variable(QStringLiteral("合计数量"), now), QStringLiteral("4"));
        QCOMPARE(
            r.variable(QStringLiteral("累计积分"), now),
            ts::firstColumn(dm->main(), QStringLiteral("select 积分 from 零售会员 where 手工编码='VIP9'"))
                .value(0));
        QCOMPARE(r.lines.size(), 3);
        const SaleLine &third = r.lines[2];
        QCOMPARE(third.goodsName, QStringLiteral("针织开衫"));
        QCOMPARE(third.column(QStringLiteral("单价")), QStringLiteral("128.5"));
        QCOMPARE(third.column(QStringLiteral("销售价")), QStringLiteral("102.8"));
        QCOMPARE(third.column(QStringLiteral("折扣率")), QStringLiteral("80"));
        QCOMPARE(third.column(QStringLiteral("颜色")), QStringLiteral("灰"));

        // The till's one call, with the context's title, operator, style and copies.
        ctx->shopTitle = QStringLiteral("澜岳服装店");
        ctx->receiptStyle = QStringLiteral("样式一");
        ctx->printCopies = QStringLiteral("2");
        ctx->pointsRate = Money::fromInt(1);
        const QString pdf = dir->filePath(QStringLiteral("sale.pdf"));
        const ReceiptPrintResult printed = printSaleReceipt(*dm, *ctx, posted, ReceiptTarget::pdf(pdf));
        QVERIFY2(printed.ok, qPrintable(printed.error));
        QCOMPARE(printed.pages, 2);
        const QString text = pdfText(pdf, 1);
        for (const char *e : {"澜岳服装店", "收银员：admin", "累计积分：559", "本次积分：459.9",
                              "会员：VIP9[李四]", "付款：500", "找零：40.1", "针织开衫", "1×102.8"})
            QVERIFY2(text.contains(QString::fromUtf8(e)), e);
    }

    void defaultTemplates_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("member");
        for (int n = 1; n <= 6; ++n) {
            QTest::addRow("样式%d without member", n) << n << false;
            QTest::addRow("样式%d with member", n) << n << true;
        }
    }
    // Each default template, written into the configuration folder, prints every one of its
    // texts with the sale's values, in Chinese, with the font inside the file.
    void defaultTemplates()
    {
        QFETCH(int, style);
        QFETCH(bool, member);
        const ReceiptSale sale = cashSale(member ? QStringLiteral("VIP8") : QString());
        int pages = 0;
        const QString pdf = printPdf(sale, settings(style), &pages);
        QCOMPARE(pages, 1);
        const ReceiptTemplate t = loadReceiptTemplate(receiptTemplatePath(dm->paths().configDir, style));
        QCOMPARE(t, defaultReceiptTemplate(style));
        const QString text = pdfText(pdf);
        for (const QString &e : expectedTexts(t, sale))
            QVERIFY2(text.contains(e), qPrintable(e + QStringLiteral(" not in ") + text));
        for (const char *must :
             {"澜岳服装旗舰店", "202612130007", "修身牛仔裤", "收银员甲", "2026-12-1309:30:15"})
            QVERIFY2(text.contains(QString::fromUtf8(must)), must);
        // Styles 二 and 五 have no member block.
        QCOMPARE(text.contains(QStringLiteral("VIP8")), member && style != 2 && style != 5);
        // Without a member no style prints an empty member block ("会员： []", empty points).
        for (const char *label : {"会员：", "本次积分", "累计积分"})
            QCOMPARE(text.contains(QString::fromUtf8(label)), member && style != 2 && style != 5);
        // Every font is embedded.
        const QStringList fonts = run(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n')).mid(2);
        QVERIFY(!fonts.join(QString()).trimmed().isEmpty());
        for (const QString &f : fonts)
            if (!f.trimmed().isEmpty())
                QVERIFY2(f.contains(QRegularExpression(QStringLiteral("\\syes\\s+(yes|no)\\s+yes\\s"))),
                         qPrintable(f));
    }

    void shopTemplatesAreNeverOverwritten()
    {
        const QString own = receiptTemplatePath(dm->paths().configDir, 3);
        QFile f(own);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{\"format\": \"lanyue-receipt\", \"name\": \"本店\"}");
        f.close();
        QVERIFY_THROWS_NO_EXCEPTION(ensureDefaultReceiptTemplates(dm->paths().configDir));
        QCOMPARE(loadReceiptTemplate(own).name, QStringLiteral("本店"));
        for (int n : {1, 2, 4, 5, 6})
            QCOMPARE(loadReceiptTemplate(receiptTemplatePath(dm->paths().configDir, n)),
                     defaultReceiptTemplate(n));
    }

    // Three lines, style 二, two copies: two pages, each 224 units (22.4 mm) longer than designed.
    void copiesOfTheLengthenedPage()
    {
        ReceiptSale sale = cashSale();
        QCOMPARE(sale.lines.size(), 3);
        int pages = 0;
        const QString pdf = printPdf(sale, settings(2, QStringLiteral("2")), &pages);
        QCOMPARE(pages, 2);
        const ReceiptTemplate t = loadReceiptTemplate(receiptTemplatePath(dm->paths().configDir, 2));
        QCOMPARE(t.pageHeightUnits(3) - t.designedHeightUnits(), 224);
        const QList<double> heights = pdfPageHeightsMm(pdf);
        QCOMPARE(heights.size(), 2);
        for (double h : heights)
            QVERIFY2(qAbs(h - (t.designedHeightUnits() + 224) / 10.0) < 0.2, qPrintable(QString::number(h)));
        QCOMPARE(pdfText(pdf, 2), pdfText(pdf, 1));
        QVERIFY(pdfText(pdf, 2).contains(QStringLiteral("针织开衫")));

        sale.lines = sale.lines.mid(0, 1);
        const QList<double> one = pdfPageHeightsMm(printPdf(sale, settings(2)));
        QCOMPARE(one.size(), 1);
        QVERIFY(qAbs(one[0] - t.designedHeightUnits() / 10.0) < 0.2);
    }

    void printingNeverThrows_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("copies");
        QTest::addColumn<QString>("fileContent"); // written over 自定义报表1.json when not empty
        QTest::addColumn<bool>("badFolder");
        QTest::addColumn<QString>("error");
        QTest::newRow("style outside the six") << "样式七"
                                               << "1"
                                               << "" << false << "小票样式“样式七”没有对应的小票模板";
        QTest::newRow("copies not a whole number") << "样式一"
                                                   << "2.5"
                                                   << "" << false << "打印份数“2.5”不是有效的整数";
        QTest::newRow("damaged template") << "样式一"
                                          << "1"
                                          << "{ 这不是模板" << false << "无法读取";
        QTest::newRow("unwritable output") << "样式一"
                                           << "1"
                                           << "" << true << "小票无法写入";
    }
    void printingNeverThrows()
    {
        QFETCH(QString, style);
        QFETCH(QString, copies);
        QFETCH(QString, fileContent);
        QFETCH(bool, badFolder);
        QFETCH(QString, error);
        QVERIFY_THROWS_NO_EXCEPTION(ensureDefaultReceiptTemplates(dm->paths().configDir));
        if (!fileContent.isEmpty()) {
            QFile f(receiptTemplatePath(dm->paths().configDir, 1));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(fileContent.toUtf8());
        }
        const QString pdf =
            badFolder ? dir->filePath(QStringLiteral("no/such/folder/r.pdf")) : dir->filePath("r.pdf");
        const ReceiptPrintResult r = printReceipt(
            cashSale(), ReceiptSettings{dm->paths().configDir, style, copies}, ReceiptTarget::pdf(pdf));
        QVERIFY(!r.ok);
        QVERIFY2(r.error.contains(error), qPrintable(r.error));
        QCOMPARE(r.pages, 0);
    }

    void noDefaultPrinterIsReported()
    {
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a default printer");
        const ReceiptPrintResult r =
            printReceipt(cashSale(), settings(1), ReceiptTarget::forTill(false, nullptr));
        QVERIFY(!r.ok);
        QCOMPARE(r.error, QStringLiteral("没有默认打印机，小票没有打印。"));
    }

    void previewShowsEveryCopy()
    {
        int shownPages = -1;
        QString title;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            title = dialog->windowTitle();
            if (auto *w = dialog->findChild<QPrintPreviewWidget *>())
                shownPages = w->pageCount();
            dialog->close();
        });
        const ReceiptPrintResult r =
            printReceipt(cashSale(), settings(4, QStringLiteral("3")), ReceiptTarget::forTill(true, nullptr));
        QVERIFY(r.ok);
        QCOMPARE(title, QStringLiteral("小票预览"));
        QCOMPARE(shownPages, 3);
    }

    void printSwitches_data()
    {
        QTest::addColumn<QByteArray>("file"); // tsyq.ini as found; empty: no file
        QTest::addColumn<bool>("print");
        QTest::addColumn<bool>("preview");
        QTest::newRow("no file") << QByteArray() << false << false;
        QTest::newRow("both on") << QByteArray("[销售打印]\n类型=打印\n[打印预览]\n类型=是\n") << true
                                 << true;
        QTest::newRow("both off") << QByteArray("[销售打印]\n类型=不打印\n[打印预览]\n类型=否\n") << false
                                  << false;
        QTest::newRow("other values")
            << QByteArray("[销售打印]\n类型=default\n[打印预览]\n类型=yes\n") << false << false;
    }
    // The till's check boxes write every change; the next start of the program reads it back.
    void printSwitches()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, print);
        QFETCH(bool, preview);
        const QString ini = config(QStringLiteral("tsyq.ini"));
        if (!file.isEmpty()) {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(file);
        }
        PrintSwitches s = readPrintSwitches(ini);
        QCOMPARE(s.print, print);
        QCOMPARE(s.preview, preview);
        writePrintSwitch(ini, !print);
        writePreviewSwitch(ini, !preview);
        s = readPrintSwitches(ini);
        QCOMPARE(s.print, !print);
        QCOMPARE(s.preview, !preview);
        IniFile raw(ini);
        QCOMPARE(raw.read(QStringLiteral("销售打印"), QStringLiteral("类型")),
                 !print ? QStringLiteral("打印") : QStringLiteral("不打印"));
        QCOMPARE(raw.read(QStringLiteral("打印预览"), QStringLiteral("类型")),
                 !preview ? QStringLiteral("是") : QStringLiteral("否"));
    }

    void settingsScreenWritesSzIni()
    {
        ctx->receiptStyle = QStringLiteral("样式一");
        ctx->printCopies = QStringLiteral("1");
        TFxitong_shezhi screen(*dm, *ctx);
        screen.show();
        QVERIFY(styleButton(screen, 1)->isChecked());
        QCOMPARE(ts::child<QSpinBox>(&screen, QStringLiteral("SpinEdit1"))->value(), 1);
        QCOMPARE(ts::child<QSpinBox>(&screen, QStringLiteral("SpinEdit1"))->maximum(), 100);
        QCOMPARE(ts::child<QLineEdit>(&screen, QStringLiteral("RateEdit"))->text(), QStringLiteral("0"));
        styleButton(screen, 3)->click();
        ts::child<QSpinBox>(&screen, QStringLiteral("SpinEdit1"))->setValue(3);
        ts::child<QLineEdit>(&screen, QStringLiteral("TitleEdit"))->setText(QStringLiteral("澜岳服装店"));
        ts::child<QComboBox>(&screen, QStringLiteral("DrawerBox"))
            ->setEditText(QStringLiteral("/dev/usb/lp0"));
        ts::child<QComboBox>(&screen, QStringLiteral("DisplayBox"))
            ->setEditText(QStringLiteral("/dev/ttyS0"));
        ts::child<QLineEdit>(&screen, QStringLiteral("RateEdit"))->setText(QStringLiteral("2.5"));
        ts::child<QCheckBox>(&screen, QStringLiteral("RoundingBox"))->setChecked(false);
        screen.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
        QVERIFY(msg->messages.isEmpty());
        QCOMPARE(screen.result(), int(QDialog::Accepted));

        QCOMPARE(ctx->receiptStyle, QStringLiteral("样式三"));
        QCOMPARE(ctx->printCopies, QStringLiteral("3"));
        QCOMPARE(ctx->pointsRate, Money::parse(u"2.5"));
        // The next login reads the same.
        OperatorContext next;
        loadShopSettings(next, config(QStringLiteral("sz.ini")));
        QCOMPARE(next.receiptStyle, QStringLiteral("样式三"));
        QCOMPARE(next.printCopies, QStringLiteral("3"));
        QCOMPARE(next.shopTitle, QStringLiteral("澜岳服装店"));
        QCOMPARE(next.drawerPort, QStringLiteral("/dev/usb/lp0"));
        QCOMPARE(next.displayPort, QStringLiteral("/dev/ttyS0"));
        QCOMPARE(next.pointsRate, Money::parse(u"2.5"));
        QCOMPARE(next.pointsRounding, QStringLiteral("否"));
        IniFile sz(config(QStringLiteral("sz.ini")));
        QCOMPARE(sz.read(QStringLiteral("默认自定义打印报表样式"), QStringLiteral("类型")),
                 QStringLiteral("样式三"));
        QCOMPARE(sz.read(QStringLiteral("打印份数"), QStringLiteral("类型")), QStringLiteral("3"));

        // 取消 changes nothing; a style that is none of the six checks no button and stays.
        ctx->receiptStyle = QStringLiteral("样式九");
        screen.hide();
        screen.show();
        for (int n = 1; n <= 6; ++n)
            QVERIFY(!styleButton(screen, n)->isChecked());
        screen.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
        QCOMPARE(ctx->receiptStyle, QStringLiteral("样式九"));
    }

    void settingsScreenRefusesPointsRate_data()
    {
        QTest::addColumn<QString>("rate");
        for (const char *r : {"0", "-1", "abc", ""})
            QTest::newRow(r) << QString::fromUtf8(r);
    }
    void settingsScreenRefusesPointsRate()
    {
        QFETCH(QString, rate);
        TFxitong_shezhi screen(*dm, *ctx);
        screen.show();
        ts::child<QLineEdit>(&screen, QStringLiteral("RateEdit"))->setText(rate);
        screen.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
        QCOMPARE(msg->last(), QStringLiteral("积分比例必须是大于零的数字（消费多少元积1分）"));
        QVERIFY(screen.isVisible());
        QVERIFY(!QFile::exists(config(QStringLiteral("sz.ini"))));
    }

    void settingsScreenFollowsItsRight()
    {
        TFmain main;
        main.attach(dm, ctx.get());
        installScreens(main, *dm, *ctx);
        ctx->right5 = QStringLiteral("0111");
        main.applyRights();
        QVERIFY(!ts::menuItem(&main, QStringLiteral("系统"), QStringLiteral("系统设置"))->isEnabled());
        ctx->right5 = QStringLiteral("1111");
        main.applyRights();
        QAction *item = ts::menuItem(&main, QStringLiteral("系统"), QStringLiteral("系统设置"));
        QVERIFY(item->isEnabled());
        QString caption;
        QTimer::singleShot(0, [&] {
            QWidget *w = QApplication::activeModalWidget();
            caption = w ? w->windowTitle() : QString();
            if (w)
                w->close();
        });
        item->trigger();
        QCOMPARE(caption, QStringLiteral("系统设置"));
    }

    // The shop edits style 二 in the designer and saves; the next receipt prints the new design.
    void designerEditIsUsedByTheNextReceipt()
    {
        ctx->receiptStyle = QStringLiteral("样式二");
        TFxitong_shezhi screen(*dm, *ctx);
        screen.show();
        bool driven = false;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<TFxiaopiao_sheji *>(QApplication::activeModalWidget());
            if (!d)
                return;
            // Change the thanks line: new text, larger, right-aligned.
            const QList<ReceiptItem> &footer = d->receiptTemplate().footer.items;
            int thanks = -1;
            for (int i = 0; i < footer.size(); ++i)
                if (footer[i].text.contains(QStringLiteral("谢谢惠顾")))
                    thanks = i;
            d->select(ReceiptBandKind::Footer, thanks);
            ts::child<QLineEdit>(d, QStringLiteral("TextEdit"))->selectAll();
            QInputMethodEvent typing;
            typing.setCommitString(QStringLiteral("多谢光临，[操作员]竭诚服务"));
            QApplication::sendEvent(ts::child<QLineEdit>(d, QStringLiteral("TextEdit")), &typing);
            ts::child<QDoubleSpinBox>(d, QStringLiteral("FontSizeBox"))->setValue(10);
            ts::child<QComboBox>(d, QStringLiteral("AlignBox"))->setCurrentIndex(2);
            // Move it 2 mm down with the arrow.
            const double y = d->receiptTemplate().footer.items[thanks].y;
            for (int i = 0; i < 4; ++i)
                d->findChild<QPushButton *>(QStringLiteral("DownButton"))->click();
            QVERIFY(qAbs(d->receiptTemplate().footer.items[thanks].y - (y + 2)) < 1e-9);
            // A variable and a sale-line column more; the last separator less.
            d->select(ReceiptBandKind::Footer, -1);
            ts::child<QComboBox>(d, QStringLiteral("VariableBox"))
                ->setCurrentText(QStringLiteral("信用卡支付"));
            d->findChild<QPushButton *>(QStringLiteral("AddVariableButton"))->click();
            ts::child<QComboBox>(d, QStringLiteral("ColumnBox"))->setCurrentText(QStringLiteral("商品类别"));
            d->findChild<QPushButton *>(QStringLiteral("AddColumnButton"))->click();
            QCOMPARE(d->receiptTemplate().detail.items.last().text, QStringLiteral("[商品类别]"));
            d->moveBy(30, 0);
            int last = -1;
            for (int i = 0; i < d->receiptTemplate().footer.items.size(); ++i)
                if (d->receiptTemplate().footer.items[i].kind == ReceiptItem::Kind::Line)
                    last = i;
            const auto before = d->receiptTemplate().footer.items.size();
            d->select(ReceiptBandKind::Footer, last);
            d->findChild<QPushButton *>(QStringLiteral("DeleteButton"))->click();
            QCOMPARE(d->receiptTemplate().footer.items.size(), before - 1);
            QVERIFY(d->modified());
            QVERIFY(!ts::child<QLabel>(d, QStringLiteral("Preview"))->pixmap().isNull());
            d->findChild<QPushButton *>(QStringLiteral("SaveButton"))->click();
            QVERIFY(!d->modified());
            d->findChild<QPushButton *>(QStringLiteral("CloseButton"))->click();
            driven = true;
        });
        styleButton(screen, 2)->click();
        screen.findChild<QPushButton *>(QStringLiteral("DesignButton"))->click();
        QVERIFY(driven);
        QCOMPARE(msg->last(), QStringLiteral("小票模板已保存"));

        const ReceiptTemplate saved = loadReceiptTemplate(receiptTemplatePath(dm->paths().configDir, 2));
        QVERIFY(saved != defaultReceiptTemplate(2));
        const QString text = pdfText(printPdf(cashSale(), ReceiptSettings::of(*ctx, dm->paths().configDir)));
        QVERIFY2(text.contains(QStringLiteral("多谢光临，收银员甲竭诚服务")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("谢谢惠顾")));
        QVERIFY(text.contains(QStringLiteral("信用卡支付：0")));
        for (const char *category : {"上衣", "裤装", "外套"})
            QVERIFY(text.contains(QString::fromUtf8(category)));
    }

    void designerAsksBeforeDroppingChanges()
    {
        QVERIFY_THROWS_NO_EXCEPTION(ensureDefaultReceiptTemplates(dm->paths().configDir));
        TFxiaopiao_sheji d(receiptTemplatePath(dm->paths().configDir, 1), 1);
        d.show();
        d.moveBy(0, 1);
        msg->answers = {false};
        d.reject();
        QVERIFY(d.isVisible());
        QCOMPARE(msg->last(), QStringLiteral("小票模板已修改但没有保存，确实要关闭吗？"));
        QCOMPARE(loadReceiptTemplate(receiptTemplatePath(dm->paths().configDir, 1)),
                 defaultReceiptTemplate(1));
    }

    void deviceBytes()
    {
        QCOMPARE(customerDisplayBytes(QStringLiteral("87.12")), QByteArray("\x1bQA87.12\r\x1bs2"));
        QCOMPARE(cashDrawerPulse(), QByteArray("\x1b\x70\x00\x3c\xff", 5));
    }

    // The real devices write to a device file: here a pseudo terminal stands in for the port.
    void devicesWriteToTheirPorts()
    {
        QString port;
        const int master = ts::openPty(&port);
        QVERIFY(master >= 0);
        QString configured = port;
        DeviceFileDrawer drawer([&] { return configured; });
        QCOMPARE(drawer.open(), QString());
        QCOMPARE(ts::readAvailable(master), cashDrawerPulse());
        DeviceFileDisplay display([&] { return configured; });
        display.showTotal(QStringLiteral("100"));
        QCOMPARE(ts::readAvailable(master), QByteArray("\x1bQA100\r\x1bs2"));
        ::close(master);

        configured.clear();
        QCOMPARE(drawer.open(), QString()); // no drawer: nothing happens
        configured = dir->filePath(QStringLiteral("no-such-device"));
        const QString missing = drawer.open();
        QVERIFY(missing.startsWith(
            QStringLiteral("开钱箱出错！请检查连接，没有钱箱请将系统设置的“钱箱接口”选择成空的。\r")));
        QVERIFY(!QFile::exists(configured));
        display.showTotal(QStringLiteral("5")); // not reported
        // A setting that names one of the shop's files never writes into it.
        configured = dm->paths().config(QStringLiteral("sz.ini"));
        IniFile(configured).write(QStringLiteral("x"), QStringLiteral("类型"), QStringLiteral("y"));
        QFile f(configured);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();
        QVERIFY(drawer.open().endsWith(QStringLiteral("不是设备文件")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return ts::runPerEngine(argc, argv, [](Engine e) { return std::make_unique<TestReceipts>(e); });
}
#include "test_receipts.moc"
