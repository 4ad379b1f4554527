// The pieces' labels on both engines: which pieces get one and what each says, the label
// template and its designer, and labels printed to PDF whose barcodes a scanner reads back.
#include "TestSupport.h"
#include "checkout/ReceiptPrinting.h"
#include "checkout/Uxiaopiao_sheji.h"
#include "core/Barcode.h"
#include "core/Clock.h"
#include "core/OperatorContext.h"
#include "core/Labels.h"
#include "core/ReceiptRenderer.h"
#include "core/StockPostings.h"
#include "goods/Ubiaoqian_dayin.h"
#include "goods/Ushangpin_list.h"
#include "shell/MasterData.h"
#include "shell/QueryGrid.h"
#include "shell/SizeColorGrid.h"
#include "stock/Ucaigou_jinhuo.h"

#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>

using namespace db;
using namespace core;
using namespace ui;

namespace {

// Each piece's label as one line: its variables in the designer's order, and its copies.
QStringList described(const QList<LabelPiece> &pieces)
{
    QStringList out;
    for (const LabelPiece &p : pieces) {
        QStringList values;
        for (const QString &n : labelVariableNames())
            values << p.variables.value(n);
        out << values.join(QLatin1Char('/')) + QStringLiteral(" ×%1").arg(p.copies);
    }
    return out;
}

// The codes a scanner reads from pictures, in order.
QStringList scanned(const QStringList &pictures)
{
    QStringList args{QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Supca.enable")};
    return ts::runProgram(QStringLiteral("zbarimg"), args + pictures).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Every page of a PDF as a picture at a label printer's 8 dots per millimetre (203.2 dpi).
QStringList rasterised(const QString &pdf, const QString &folder)
{
    const QString prefix = QDir(folder).filePath(QStringLiteral("page"));
    ts::runProgram(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("203.2"), QStringLiteral("-png"),
                                                 pdf, prefix});
    QStringList pages;
    for (const QString &f : QDir(folder).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name))
        pages << QDir(folder).filePath(f);
    return pages;
}

QString pdfInfo(const QString &pdf, const QString &field)
{
    const QString info = ts::runProgram(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(field), QRegularExpression::MultilineOption);
    return line.match(info).captured(1).trimmed();
}

} // namespace

class TestLabels : public QObject {
    Q_OBJECT
public:
    explicit TestLabels(Engine e) : fx(e) {}

private:
    ts::ScreenFixture fx;
    OperatorContext ctx;

    void run(const QString &sql) { fx.run(sql); }
    Connection &db() { return fx.main(); }

    // Receives pieces of (goods code, size, colour, pieces) from 四季青 into 总仓.
    QString receive(const QList<std::tuple<qint64, QString, QString, int>> &pieces)
    {
        PurchaseHeader h;
        h.date = QDate(2026, 4, 9);
        h.warehouse = QStringLiteral("总仓");
        h.supplier = QStringLiteral("四季青");
        return postPurchaseReceipt(db(), ts::composedDocument(db(), pieces), h);
    }

    // Saves the labels of the open dialog into `pdf` through its file dialog.
    void saveAsPdf(QWidget *dialog, const QString &pdf)
    {
        ts::inOpenedDialog<QFileDialog>(
            this, [&] { ts::child<QPushButton>(dialog, QStringLiteral("PdfButton"))->click(); },
            [&](QFileDialog *d) {
                d->selectFile(pdf);
                static_cast<QDialog *>(d)->accept();
            });
    }

private slots:
    void init()
    {
        fx.start();
        run(QStringLiteral("insert into 供货商 (供货商名称, 我方应付金额) values ('四季青', 0)"));
        run(QStringLiteral("insert into 商品尺码 (尺码规则, 尺码) values ('女装', 'S'), ('女装', 'M')"));
        run(QStringLiteral("insert into 颜色列表 (颜色组, 颜色) values ('基本', '红'), ('基本', '黑')"));
        Insert(db(), QStringLiteral("商品列表"))
            .set(QStringLiteral("商品名称"), QStringLiteral("连衣裙")).set(QStringLiteral("商品类别"), QStringLiteral("裙装"))
            .set(QStringLiteral("品牌"), QStringLiteral("蓝月")).set(QStringLiteral("货号"), QStringLiteral("A100"))
            .set(QStringLiteral("尺码规则"), QStringLiteral("女装")).set(QStringLiteral("颜色组"), QStringLiteral("基本"))
            .set(QStringLiteral("零售价格"), Money::fromInt(299)).set(QStringLiteral("数量"), 0)
            .nextRow()
            .set(QStringLiteral("商品名称"), QStringLiteral("衬衫")).set(QStringLiteral("商品类别"), QStringLiteral("上衣"))
            .set(QStringLiteral("品牌"), QString()).set(QStringLiteral("货号"), QStringLiteral("B200"))
            .set(QStringLiteral("尺码规则"), QStringLiteral("女装")).set(QStringLiteral("颜色组"), QStringLiteral("基本"))
            .set(QStringLiteral("零售价格"), Money::parse(u"159.5")).set(QStringLiteral("数量"), 0)
            .exec();
        // Every piece of the dress has a barcode of the shop's own; of the shirt only red M, a
        // supplier's EAN-8.
        run(QStringLiteral("insert into 商品条码 (条形码, 商品编码, 尺码, 颜色, 来源) values "
                           "('2000000000015', 1, 'S', '红', '店内'), ('2000000000022', 1, 'M', '红', '店内'), "
                           "('2000000000039', 1, 'S', '黑', '店内'), ('2000000000046', 1, 'M', '黑', '店内'), "
                           "('20000004', 2, 'M', '红', '供货商')"));
        setShopClock([] { return QDateTime(QDate(2026, 4, 9), QTime(10, 0)); });
    }
    void cleanup()
    {
        setShopClock({});
        fx.stop();
    }

    // A delivery gets one label per piece it brought in; a return and another delivery add none.
    void aDeliveryGetsOneLabelPerPiece()
    {
        const QString number = receive({{1, "S", "红", 3}, {2, "M", "红", 2}, {1, "M", "黑", 1}});
        receive({{1, "S", "红", 7}});
        PurchaseHeader back;
        back.date = QDate(2026, 4, 9);
        back.warehouse = QStringLiteral("总仓");
        back.supplier = QStringLiteral("四季青");
        postPurchaseReturn(db(), ts::composedDocument(db(), {{1, "S", "红", 1}}), back);

        const QList<LabelArticle> articles = purchaseLabels(db(), number);
        QCOMPARE(articles.size(), 2);
        QCOMPARE(articles[0].total() + articles[1].total(), 6);
        QCOMPARE(described(labelPieces(articles)),
                 QStringList({"连衣裙/A100/红/S/299.00/蓝月/裙装/2000000000015 ×3",
                              "连衣裙/A100/黑/M/299.00/蓝月/裙装/2000000000046 ×1",
                              "衬衫/B200/红/M/159.50//上衣/20000004 ×2"}));
        QCOMPARE(ts::refusalOf([&] { purchaseLabels(db(), QStringLiteral("JH0000")); }),
                 QStringLiteral("采购单“JH0000”没有入库的商品，没有标签可打印"));
    }

    // From the goods list: one label for each size and colour that has a barcode, then the
    // counts the shop chose.
    void theGoodsListGivesTheCountsChosen()
    {
        LabelArticle dress = goodsLabels(db(), 1);
        QCOMPARE(dress.total(), 4);
        dress.counts.set(QStringLiteral("M"), QStringLiteral("红"), Quantity::fromInt(5));
        dress.counts.set(QStringLiteral("S"), QStringLiteral("黑"), Quantity::fromInt(0));
        QCOMPARE(described(labelPieces({dress})),
                 QStringList({"连衣裙/A100/红/S/299.00/蓝月/裙装/2000000000015 ×1",
                              "连衣裙/A100/红/M/299.00/蓝月/裙装/2000000000022 ×5",
                              "连衣裙/A100/黑/M/299.00/蓝月/裙装/2000000000046 ×1"}));
        const LabelArticle shirt = goodsLabels(db(), 2);
        QCOMPARE(shirt.total(), 1);
        QCOMPARE(shirt.counts.at(QStringLiteral("M"), QStringLiteral("红")), Quantity::fromInt(1));
    }

    // A piece that is to get a label but has no barcode, or one no symbology carries, stops the
    // whole run, and the message names every such piece.
    void aPieceWithoutABarcodeIsRefused()
    {
        run(QStringLiteral("insert into 商品条码 (条形码, 商品编码, 尺码, 颜色, 来源) values ('条码一', 2, 'S', '红', '供货商')"));
        LabelArticle shirt = goodsLabels(db(), 2);
        shirt.counts.set(QStringLiteral("S"), QStringLiteral("黑"), Quantity::fromInt(2));
        shirt.counts.set(QStringLiteral("M"), QStringLiteral("黑"), Quantity::fromInt(1));
        QCOMPARE(ts::refusalOf([&] { labelPieces({goodsLabels(db(), 1), shirt}); }),
                 QStringLiteral("以下商品没有条形码，不能打印标签：\n"
                                "衬衫（货号 B200） 颜色“黑”、尺码“S”\n"
                                "衬衫（货号 B200） 颜色“黑”、尺码“M”\n\n"
                                "以下条形码不能印成条码：\n"
                                "衬衫（货号 B200） 颜色“红”、尺码“S”：条形码“条码一”\n\n"
                                "请先为它们生成或录入条形码，或把它们的标签数改为 0。"));
    }

    // Each kind of code a piece may carry is drawn so that a scanner reads it from the default
    // label at a label printer's 8 dots per millimetre.
    void theDefaultLabelScans_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("EAN-13 of the shop") << QStringLiteral("2000000000015");
        QTest::newRow("EAN-8") << QStringLiteral("20000004");
        QTest::newRow("UPC-A") << QStringLiteral("036000291452");
        QTest::newRow("Code 128 of a supplier") << QStringLiteral("SJQ-88421");
    }
    void theDefaultLabelScans()
    {
        QFETCH(QString, code);
        ReceiptSale label = sampleLabel();
        label.extra[QStringLiteral("条形码")] = code;
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("label.png"));
        const QImage image = receiptImage(defaultReceiptTemplate(kLabelTemplate), label, 8, QDateTime());
        QCOMPARE(image.size(), QSize(320, 240));
        QVERIFY(image.save(png));
        QCOMPARE(scanned({png}), QStringList{code});
    }

    void aWrongCheckDigitIsNoBarcode()
    {
        QVERIFY(!ts::refusalOf([] { productBarcode(QStringLiteral("2000000000016")); }).isEmpty());
        QVERIFY(!ts::refusalOf([] { productBarcode(QStringLiteral("20000005")); }).isEmpty());
    }

    // The label is the eighth template: written with the others, read back as it was saved.
    void theLabelTemplateRoundTrips()
    {
        const QString dir = fx.dm->paths().configDir;
        QVERIFY_THROWS_NO_EXCEPTION(ensureDefaultReceiptTemplates(dir));
        ReceiptTemplate t = loadReceiptTemplate(receiptTemplatePath(dir, kLabelTemplate));
        QCOMPARE(t, defaultReceiptTemplate(kLabelTemplate));
        QVERIFY(t.isLabel());
        QCOMPARE(receiptPageSizeMm(t, sampleLabel()), QSizeF(40, 30));
        QCOMPARE(t.header.items.last().kind, ReceiptItem::Kind::Barcode);
        t.header.items.last().text = QStringLiteral("[货号]");
        t.header.items.last().height = 12;
        t.pageHeight = 40;
        t.normalise();
        const QByteArray json = receiptTemplateToJson(t);
        QVERIFY(json.contains("\"barcode\""));
        QCOMPARE(receiptTemplateFromJson(json), t);
        // Nothing reaches past the label's edge, whatever a file says.
        t.header.items.first().y = 80;
        t.normalise();
        QVERIFY(t.header.items.first().y + t.header.items.first().height <= 40 - 2 * t.margin + 1e-9);
        QVERIFY(t.detail.items.isEmpty() && t.footer.items.isEmpty());
    }

    // A run that is stopped leaves no PDF behind.
    void aStoppedRunLeavesNoFile()
    {
        LabelArticle dress = goodsLabels(db(), 1);
        dress.counts.set(QStringLiteral("S"), QStringLiteral("红"), Quantity::fromInt(30));
        const QList<LabelPiece> pieces = labelPieces({dress});
        const ReceiptTemplate t = defaultReceiptTemplate(kLabelTemplate);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("stopped.pdf"));
        const ReceiptPrintResult r =
            printPages({QSizeF(40, 30), QStringLiteral("标签"), QStringLiteral("标签"), labelCount(pieces),
                        [&](QPagedPaintDevice &d) {
                            return paintLabels(d, t, pieces, [](qint64 done, qint64) { return done < 5; });
                        }},
                       ReceiptTarget::pdf(pdf));
        QVERIFY(!r.ok);
        QVERIFY(r.stopped);
        QCOMPARE(r.error, QStringLiteral("已停止，标签没有打印。"));
        QVERIFY(!QFile::exists(pdf));
    }

    // The shop makes the barcode larger in the designer, adds a second one for the article number
    // and widens the label; the file keeps it all.
    void theDesignerEditsABarcodeItem()
    {
        const QString dir = fx.dm->paths().configDir;
        QVERIFY_THROWS_NO_EXCEPTION(ensureDefaultReceiptTemplates(dir));
        TFxiaopiao_sheji d(receiptTemplatePath(dir, kLabelTemplate), kLabelTemplate);
        d.show();
        QCOMPARE(ts::child<QTreeWidget>(&d, QStringLiteral("ItemTree"))->topLevelItemCount(), 1);
        QVERIFY(!ts::child<QWidget>(&d, QStringLiteral("AddColumnButton"))->isVisible());
        const int bars = int(d.receiptTemplate().header.items.size()) - 1;
        d.select(ReceiptBandKind::Header, bars);
        QVERIFY(!ts::child<QWidget>(&d, QStringLiteral("FontSizeBox"))->isEnabled());
        ts::child<QDoubleSpinBox>(&d, QStringLiteral("HeightBox"))->setValue(7);
        ts::child<QPushButton>(&d, QStringLiteral("UpButton"))->click();
        QCOMPARE(d.receiptTemplate().header.items[bars].height, 7.0);
        ts::child<QPushButton>(&d, QStringLiteral("AddBarcodeButton"))->click();
        QCOMPARE(d.currentIndex(), bars + 1);
        auto *text = ts::child<QLineEdit>(&d, QStringLiteral("TextEdit"));
        text->selectAll();
        ts::typeText(text, QStringLiteral("[货号]"));
        ts::child<QDoubleSpinBox>(&d, QStringLiteral("LabelWidthBox"))->setValue(50);
        QVERIFY(!ts::child<QLabel>(&d, QStringLiteral("Preview"))->pixmap().isNull());
        ts::child<QPushButton>(&d, QStringLiteral("SaveButton"))->click();
        QCOMPARE(fx.msg->last(), QStringLiteral("标签模板已保存"));

        const ReceiptTemplate saved = loadReceiptTemplate(receiptTemplatePath(dir, kLabelTemplate));
        QCOMPARE(saved, d.receiptTemplate());
        QCOMPARE(saved.paperWidth, 50.0);
        QCOMPARE(saved.header.items.size(), bars + 2);
        QCOMPARE(saved.header.items[bars].height, 7.0);
        QCOMPARE(saved.header.items[bars + 1].kind, ReceiptItem::Kind::Barcode);
        QCOMPARE(saved.header.items[bars + 1].text, QStringLiteral("[货号]"));
        // Items keep their place in proportion to the wider label.
        QCOMPARE(saved.header.items[bars].width, saved.contentWidth());
    }

    // 打印标签 on the goods list: the article's cells with barcodes start at 1; a count typed into
    // a cell without a barcode is refused by name, and nothing is written.
    void theGoodsListOpensTheLabels()
    {
        TFshangpin_list list(*fx.dm);
        list.show();
        ts::settle(*fx.dm);
        QTableView *grid = ts::panel(&list)->grid();
        grid->setCurrentIndex(grid->model()->index(1, 0));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("shirt.pdf"));
        ts::inOpenedDialog<TFbiaoqian_dayin>(
            this, [&] { ts::child<QPushButton>(&list, QStringLiteral("ButtonLabels"))->click(); },
            [&](TFbiaoqian_dayin *d) {
                QApplication::setActiveWindow(d);
                auto *counts = ts::child<SizeColorGrid>(d, QStringLiteral("CountGrid"));
                QCOMPARE(counts->cellText(QStringLiteral("M"), QStringLiteral("红")), QStringLiteral("1"));
                QCOMPARE(counts->cellText(QStringLiteral("S"), QStringLiteral("红")), QString());
                QCOMPARE(ts::child<QLabel>(d, QStringLiteral("TotalLabel"))->text(),
                         QStringLiteral("共 1 种商品，1 张标签"));
                ts::typeCells(counts, {"", "3", "2"}); // red M 3, black S 2
                QCOMPARE(ts::child<QLabel>(d, QStringLiteral("TotalLabel"))->text(),
                         QStringLiteral("共 1 种商品，5 张标签"));
                ts::child<QPushButton>(d, QStringLiteral("PdfButton"))->click(); // said before any file is asked for
                QVERIFY2(fx.msg->last().startsWith(QStringLiteral("以下商品没有条形码，不能打印标签：\n"
                                                                  "衬衫（货号 B200） 颜色“黑”、尺码“S”\n\n")),
                         qPrintable(fx.msg->last()));
                QVERIFY(!QFile::exists(pdf));
            });
    }

    // 打印标签 on a posted delivery in the purchase receipts' query: a label for every piece, a
    // count changed in the grid, the PDF one label a page at the label's size, and every page's
    // barcode read back by a scanner in order.
    void aDeliveryPrintsToPdfAndScans()
    {
        const QString number = receive({{1, "S", "红", 2}, {2, "M", "红", 1}, {1, "M", "黑", 1}});
        TFcaigou_jinhuo screen(*fx.dm, ctx);
        screen.show();
        ts::child<QTabWidget>(&screen, QStringLiteral("PageControl1"))->setCurrentIndex(1);
        ts::button(&screen, QStringLiteral("查询"))->click();
        ts::settle(*fx.dm);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("delivery.pdf"));
        ts::inOpenedDialog<TFbiaoqian_dayin>(
            this, [&] { ts::button(&screen, QStringLiteral("打印标签"))->click(); },
            [&](TFbiaoqian_dayin *d) {
                QCOMPARE(d->windowTitle(), QStringLiteral("打印标签 - 采购单 ") + number);
                QApplication::setActiveWindow(d);
                auto *articles = ts::child<QTableWidget>(d, QStringLiteral("ArticleList"));
                QCOMPARE(articles->rowCount(), 2);
                QCOMPARE(ts::child<QLabel>(d, QStringLiteral("TotalLabel"))->text(),
                         QStringLiteral("共 2 种商品，4 张标签"));
                auto *counts = ts::child<SizeColorGrid>(d, QStringLiteral("CountGrid"));
                QCOMPARE(counts->cellText(QStringLiteral("S"), QStringLiteral("红")), QStringLiteral("2"));
                ts::typeCells(counts, {"", "", "", "2"}); // black M: 2 instead of 1
                articles->setCurrentCell(1, 0);
                QCOMPARE(counts->cellText(QStringLiteral("M"), QStringLiteral("红")), QStringLiteral("1"));
                saveAsPdf(d, pdf);
                QCOMPARE(fx.msg->last(), QStringLiteral("已把 5 张标签保存到“%1”。").arg(pdf));
            });
        QCOMPARE(pdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("5"));
        // 40 × 30 mm, to the whole point a PDF page is measured in.
        const QStringList size = pdfInfo(pdf, QStringLiteral("Page size")).split(QLatin1Char(' '));
        QCOMPARE(size.value(3), QStringLiteral("pts"));
        QVERIFY(qAbs(size.value(0).toDouble() * 25.4 / 72 - 40) < 0.5);
        QVERIFY(qAbs(size.value(2).toDouble() * 25.4 / 72 - 30) < 0.5);
        QCOMPARE(scanned(rasterised(pdf, dir.path())),
                 QStringList({"2000000000015", "2000000000015", "2000000000046", "2000000000046", "20000004"}));
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return ts::runPerEngine(argc, argv, [](Engine e) { return std::make_unique<TestLabels>(e); });
}
#include "test_labels.moc"
