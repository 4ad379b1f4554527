// The retail member register, its editor, the recharge and the spreadsheet exchange, driven
// through the real screens on both engines; the .xlsx files are real ones.
#include "TestSupport.h"
#include "app/Screens.h"
#include "core/MemberExchange.h"
#include "core/Members.h"
#include "core/OperatorContext.h"
#include "core/XlsxReader.h"
#include "db/Query.h"
#include "members/Ukehu_add.h"
#include "members/Ukehu_list.h"
#include "members/Uzhanghu_chongzhi.h"
#include "shell/MasterData.h"
#include "shell/Umain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <xlsxwriter.h>
#include <zip.h>

using namespace db;
using namespace core;
using namespace ui;
using namespace app;

namespace {

using Cells = QList<QPair<QString, QString>>;

// A workbook written by libxlsxwriter in its ordinary mode (shared strings, numbers, dates):
// what a spreadsheet program hands us, not what our export writes.
struct SheetCell {
    int row, col;
    QString text;      // a string cell
    double number = 0; // else a number
    bool isDate = false;
};

void writeWorkbook(const QString &path, const QList<SheetCell> &cells)
{
    lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    lxw_format *date = workbook_add_format(wb);
    format_set_num_format(date, "yyyy\"年\"m\"月\"d\"日\"");
    for (const SheetCell &c : cells) {
        if (!c.text.isNull())
            worksheet_write_string(ws, lxw_row_t(c.row - 1), lxw_col_t(c.col), c.text.toUtf8().constData(),
                                   nullptr);
        else
            worksheet_write_number(ws, lxw_row_t(c.row - 1), lxw_col_t(c.col), c.number,
                                   c.isDate ? date : nullptr);
    }
    QVERIFY(workbook_close(wb) == LXW_NO_ERROR);
}

// A zip file with the parts given, for files no spreadsheet program would write.
void writeZip(const QString &path, const QList<QPair<QString, QByteArray>> &parts)
{
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    QVERIFY(z);
    for (const auto &[name, data] : parts) {
        zip_source_t *src = zip_source_buffer(z, data.constData(), zip_uint64_t(data.size()), 0);
        QVERIFY(zip_file_add(z, name.toUtf8().constData(), src, ZIP_FL_OVERWRITE) >= 0);
    }
    QVERIFY(zip_close(z) == 0);
}

QByteArray minimalSheet(const QByteArray &sheetData)
{
    return "<?xml version=\"1.0\"?><worksheet "
           "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
           + sheetData + "</sheetData></worksheet>";
}

QList<QPair<QString, QByteArray>> minimalWorkbook(const QByteArray &sheet)
{
    return {
        {QStringLiteral("_rels/.rels"),
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
         "Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
         "Target=\"xl/workbook.xml\"/></Relationships>"},
        {QStringLiteral("xl/workbook.xml"),
         "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets><sheet "
         "name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
         "Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
         "Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {QStringLiteral("xl/worksheets/sheet1.xml"), sheet},
    };
}

} // namespace

class TestMembers : public QObject {
    Q_OBJECT
public:
    explicit TestMembers(Engine e) : fx(e) {}

private:
    ts::ScreenFixture fx;

    void run(const QString &sql) { fx.run(sql); }
    QStringList column(const QString &sql) { return fx.rows(sql); }
    QString path(const QString &name) const { return fx.dir->filePath(name); }

    qint64 addMember(const Cells &cells)
    {
        QStringList names, marks;
        Query q(fx.dm->main());
        Params p;
        for (int i = 0; i < cells.size(); ++i) {
            names << cells[i].first;
            marks << QLatin1Char(':') + cells[i].first;
        }
        q.setSql(QStringLiteral("insert into 零售会员 (%1) values (%2) returning id")
                     .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
        for (int i = 0; i < cells.size(); ++i) {
            const QString &col = cells[i].first, &v = cells[i].second;
            if (v.isNull())
                q.bindNull(col);
            else if (col == QStringLiteral("购物金额") || col == QStringLiteral("帐户余额"))
                q.bindMoney(col, Money::parse(v));
            else if (col == QStringLiteral("积分"))
                q.bindDecimal(col, Decimal::parse(v));
            else if (col == QStringLiteral("购物次数")
                     || (col.startsWith(QStringLiteral("生日")) && col != QStringLiteral("生日")))
                q.bindInt(col, v.toLongLong());
            else
                q.bindText(col, v);
        }
        q.open();
        return q.integer(QStringLiteral("id"));
    }

    static QStringList names(RecordSet *r)
    {
        QStringList out;
        for (int i = 0; i < r->count(); ++i)
            out << r->valueAt(i, QStringLiteral("客户姓名")).asString();
        return out;
    }

    static void type(QLineEdit *e, const QString &text)
    {
        e->clear();
        QInputMethodEvent ev;
        ev.setCommitString(text);
        QApplication::sendEvent(e, &ev);
    }

    void clickTitle(Tkehu_list &list, const QString &title)
    {
        QHeaderView *h = ts::child<QTableView>(&list, QStringLiteral("DBGrid1"))->horizontalHeader();
        for (int i = 0; i < list.records()->gridColumns().size(); ++i)
            if (list.records()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString() == title) {
                QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                                  QPoint(h->sectionViewportPosition(i) + 5, 5));
                return;
            }
        QFAIL(qPrintable(title));
    }

    // Every column of a member as text, its key left out.
    QStringList memberRow(qint64 id)
    {
        Query q(fx.dm->main(), QStringLiteral("select * from 零售会员 where id=:id"));
        q.bindInt(QStringLiteral("id"), id).open();
        QStringList out;
        for (const QString &c : memberColumns())
            out << q.str(c);
        return out;
    }

    qint64 memberCount()
    {
        return column(QStringLiteral("select count(*) from 零售会员")).value(0).toLongLong();
    }

    // Two members with every kind of column, long digit strings among them.
    void addExchangeFixture()
    {
        addMember({{"客户类型", "金卡"},
                   {"客户地区", "东区"},
                   {"联系电话", "13800138000,0571-88886666"},
                   {"客户姓名", "张三"},
                   {"客户单位", "澜岳服饰"},
                   {"身份证号", "110101199003071234"},
                   {"生日", "1990-03-07"},
                   {"联系地址", "杭州市西湖区"},
                   {"客户备注", "老顾客"},
                   {"信用等级", "好"},
                   {"购物次数", "12"},
                   {"购物金额", "12345.67"},
                   {"积分", "88.5"},
                   {"手工编码", "000123456789012345"},
                   {"黑名单", "否"},
                   {"QQ", "1234567890123"},
                   {"帐户余额", "100.05"},
                   {"生日月", "3"},
                   {"生日日", "7"}});
        addMember({{"客户姓名", "李四"},
                   {"联系地址", "上海"},
                   {"购物次数", "0"},
                   {"购物金额", "0"},
                   {"积分", "0"},
                   {"帐户余额", "0"},
                   {"生日月", "0"},
                   {"生日日", "0"}});
    }

private slots:
    void init() { fx.start(); }
    void cleanup() { fx.stop(); }

    void searchConditions_data()
    {
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<QString>("text"); // for the ticked text box
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("nothing ticked")
            << QStringList() << QString() << QStringList{"张三", "李四", "王五", "张小明"};
        QTest::newRow("telephone") << QStringList{"电话号码"} << "138" << QStringList{"张三", "张小明"};
        QTest::newRow("second telephone") << QStringList{"电话号码"} << "8888" << QStringList{"李四"};
        QTest::newRow("empty telephone text")
            << QStringList{"电话号码"} << "" << QStringList{"张三", "李四", "张小明"};
        QTest::newRow("QQ") << QStringList{"QQ号"} << "123" << QStringList{"张三", "张小明"};
        QTest::newRow("name") << QStringList{"姓名"} << "张" << QStringList{"张三", "张小明"};
        QTest::newRow("region") << QStringList{"区域"} << "东区" << QStringList{"张三", "王五"};
        QTest::newRow("birthday today") << QStringList{"今天生日"} << "" << QStringList{"张三", "张小明"};
        QTest::newRow("region and birthday")
            << QStringList{"区域", "今天生日"} << "西区" << QStringList{"张小明"};
    }

    void searchConditions()
    {
        QFETCH(QStringList, ticks);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        const QDate today = QDate::currentDate();
        const QDate other = today.addDays(40);
        run(QStringLiteral("insert into 区域 (区域) values ('西区'), ('东区')"));
        addMember({{"客户姓名", "张三"},
                   {"联系电话", "13800138000"},
                   {"QQ", "12345"},
                   {"客户地区", "东区"},
                   {"生日月", QString::number(today.month())},
                   {"生日日", QString::number(today.day())}});
        addMember({{"客户姓名", "李四"},
                   {"联系电话", "13900001111,0571-88886666"},
                   {"QQ", "67890"},
                   {"客户地区", "西区"},
                   {"生日月", QString::number(other.month())},
                   {"生日日", QString::number(other.day())}});
        addMember({{"客户姓名", "王五"}, {"客户地区", "东区"}, {"生日月", "0"}, {"生日日", "0"}});
        addMember({{"客户姓名", "张小明"},
                   {"联系电话", "13812345678"},
                   {"QQ", "123"},
                   {"客户地区", "西区"},
                   {"生日月", QString::number(today.month())},
                   {"生日日", QString::number(today.day())}});

        Tkehu_list list(*fx.dm);
        list.show();
        QCOMPARE(names(list.records()).size(), 4);
        // The tree: every region under the root, in order.
        QTreeWidgetItem *root = ts::child<QTreeWidget>(&list, QStringLiteral("TreeView1"))->topLevelItem(0);
        QCOMPARE(root->text(0), QStringLiteral("全部区域"));
        QCOMPARE(root->childCount(), 2);
        QCOMPARE(root->child(0)->text(0), QStringLiteral("东区"));

        for (const QString &t : ticks) {
            ts::child<QCheckBox>(&list, QStringLiteral("CheckBox") + t)->setChecked(true);
            if (t == QStringLiteral("电话号码"))
                type(ts::child<QLineEdit>(&list, QStringLiteral("Edit电话号码")), text);
            else if (t == QStringLiteral("QQ号"))
                type(ts::child<QLineEdit>(&list, QStringLiteral("EditQQ号")), text);
            else if (t == QStringLiteral("姓名"))
                type(ts::child<QLineEdit>(&list, QStringLiteral("Edit姓名")), text);
            else if (t == QStringLiteral("区域"))
                ts::child<QComboBox>(&list, QStringLiteral("ComboBox区域"))->setCurrentText(text);
        }
        ts::child<QPushButton>(&list, QStringLiteral("Button查询"))->click();
        QCOMPARE(names(list.records()), expected);

        // A region node of the tree, then the root.
        ts::child<QTreeWidget>(&list, QStringLiteral("TreeView1"))->itemClicked(root->child(0), 0);
        QCOMPARE(names(list.records()), QStringList({"张三", "王五"}));
        ts::child<QTreeWidget>(&list, QStringLiteral("TreeView1"))->itemClicked(root, 0);
        QCOMPARE(names(list.records()).size(), 4);
    }

    void titleSortThreeStates()
    {
        for (const char *n : {"乙", "丙", "甲"})
            addMember({{"客户姓名", QString::fromUtf8(n)}, {"QQ", QString::fromUtf8(n)}});
        Tkehu_list list(*fx.dm);
        list.show();
        const QStringList queryOrder = names(list.records());
        QCOMPARE(queryOrder, QStringList({"乙", "丙", "甲"}));
        clickTitle(list, QStringLiteral("客户姓名"));
        const QStringList up = names(list.records());
        QCOMPARE(
            ts::child<QTableView>(&list, QStringLiteral("DBGrid1"))->horizontalHeader()->sortIndicatorOrder(),
            Qt::AscendingOrder);
        clickTitle(list, QStringLiteral("客户姓名"));
        QStringList down = up;
        std::reverse(down.begin(), down.end());
        QCOMPARE(names(list.records()), down);
        QCOMPARE(
            ts::child<QTableView>(&list, QStringLiteral("DBGrid1"))->horizontalHeader()->sortIndicatorOrder(),
            Qt::DescendingOrder);
        QVERIFY(up != queryOrder && up != down);
        clickTitle(list, QStringLiteral("客户姓名"));
        QCOMPARE(names(list.records()), queryOrder);
        QCOMPARE(list.sortSection(), -1);
        QCOMPARE(ts::child<QTableView>(&list, QStringLiteral("DBGrid1"))
                     ->horizontalHeader()
                     ->sortIndicatorSection(),
                 -1);
        // QQ号码 is not sortable.
        clickTitle(list, QStringLiteral("QQ号码"));
        QCOMPARE(names(list.records()), queryOrder);
        QCOMPARE(list.sortSection(), -1);
        // A new search comes in the order of its query.
        clickTitle(list, QStringLiteral("客户姓名"));
        QCOMPARE(names(list.records()), up);
        ts::child<QPushButton>(&list, QStringLiteral("Button查询"))->click();
        QCOMPARE(names(list.records()), queryOrder);
    }

    void editorCardNumbersAndFields()
    {
        run(QStringLiteral("insert into 客户类型 (客户类型, 折扣率) values ('金卡', 9)"));
        Tkehu_list list(*fx.dm);
        list.show();
        Tkehu_add *e = ts::child<Tkehu_add>(&list, QStringLiteral("Tkehu_add"));
        auto save = [&](const QString &name, const QString &card) {
            type(ts::child<QLineEdit>(e, QStringLiteral("Edit客户姓名")), name);
            type(ts::child<QLineEdit>(e, QStringLiteral("Edit手工编码")), card);
            ts::child<QPushButton>(e, QStringLiteral("Button1"))->click();
            return fx.msg->last();
        };

        ts::child<QPushButton>(&list, QStringLiteral("Button新建"))->click();
        QVERIFY(e->isVisible() && !e->isModal());
        QCOMPARE(ts::child<QTabWidget>(e, QStringLiteral("PageControl1"))
                     ->tabText(ts::child<QTabWidget>(e, QStringLiteral("PageControl1"))->currentIndex()),
                 QStringLiteral("基本信息"));
        QCOMPARE(ts::child<QComboBox>(e, QStringLiteral("ComboBox客户类型"))->count(), 1);
        QCOMPARE(ts::child<QComboBox>(e, QStringLiteral("ComboBox信用等级"))->currentText(),
                 QStringLiteral("中"));
        QCOMPARE(save(QString(), QStringLiteral("A001")), QStringLiteral("请填写客户姓名！！"));
        QCOMPARE(memberCount(), 0);
        // Enter moves on and never saves.
        ts::child<QLineEdit>(e, QStringLiteral("Edit客户姓名"))->setFocus();
        QTest::keyClick(ts::child<QLineEdit>(e, QStringLiteral("Edit客户姓名")), Qt::Key_Return);
        QCOMPARE(e->focusWidget(), ts::child<QLineEdit>(e, QStringLiteral("Edit客户单位")));
        QTest::keyClick(ts::child<QLineEdit>(e, QStringLiteral("Edit联系电话")), Qt::Key_Return);
        QCOMPARE(e->focusWidget(), ts::child<QPushButton>(e, QStringLiteral("Button1")));
        QCOMPARE(memberCount(), 0);

        ts::child<QComboBox>(e, QStringLiteral("ComboBox客户类型"))->setCurrentIndex(0);
        e->setBirthdayDate(QDate(1990, 3, 5));
        ts::child<QCheckBox>(e, QStringLiteral("CheckBox1"))->setChecked(true);
        QCOMPARE(save(QStringLiteral("甲"), QStringLiteral("A001")), QStringLiteral("保存成功"));
        QVERIFY(!e->isVisible());
        Query q(fx.dm->main(), QStringLiteral("select * from 零售会员"));
        q.open();
        QCOMPARE(q.str(QStringLiteral("客户类型")), QStringLiteral("金卡"));
        QCOMPARE(q.str(QStringLiteral("生日")), QStringLiteral("1990-03-05"));
        QCOMPARE(q.integer(QStringLiteral("生日月")), qint64(3));
        QCOMPARE(q.integer(QStringLiteral("生日日")), qint64(5));
        QCOMPARE(q.str(QStringLiteral("黑名单")), QStringLiteral("是"));
        QCOMPARE(q.str(QStringLiteral("信用等级")), QStringLiteral("中"));
        QCOMPARE(q.str(QStringLiteral("积分")), QStringLiteral("0"));
        QCOMPARE(q.str(QStringLiteral("帐户余额")), QStringLiteral("0"));
        QCOMPARE(q.str(QStringLiteral("购物次数")), QStringLiteral("0"));
        // The register shows the new member as its current row.
        QCOMPARE(list.records()->value(QStringLiteral("客户姓名")).asString(), QStringLiteral("甲"));

        // The same card for a new member is refused; the editor stays open with the row.
        ts::child<QPushButton>(&list, QStringLiteral("Button新建"))->click();
        type(ts::child<QLineEdit>(e, QStringLiteral("Edit积分")), QStringLiteral("12.5"));
        QCOMPARE(save(QStringLiteral("乙"), QStringLiteral("a001")),
                 QStringLiteral("新卡号和其他零售会员卡号重复"));
        QVERIFY(e->isVisible());
        QCOMPARE(memberCount(), 1);
        // While it holds typed changes, the register does not start another one.
        ts::child<QPushButton>(&list, QStringLiteral("Button修改"))->click();
        QCOMPARE(fx.msg->last(), QStringLiteral("请先保存或取消正在编辑的会员资料"));
        QCOMPARE(e->mode(), Tkehu_add::Mode::New);
        // Empty cards are nobody's duplicates.
        QCOMPARE(save(QStringLiteral("乙"), QString()), QStringLiteral("保存成功"));
        ts::child<QPushButton>(&list, QStringLiteral("Button新建"))->click();
        QCOMPARE(save(QStringLiteral("丙"), QString()), QStringLiteral("保存成功"));
        QCOMPARE(column(QStringLiteral("select 积分 from 零售会员 where 客户姓名='乙'")),
                 QStringList({"12.5"}));

        // Edit mode: another member's card is refused, the member's own is not.
        list.records()->setCurrent(1);
        ts::child<QPushButton>(&list, QStringLiteral("Button修改"))->click();
        QCOMPARE(e->mode(), Tkehu_add::Mode::Edit);
        QCOMPARE(ts::child<QLineEdit>(e, QStringLiteral("Edit客户姓名"))->text(), QStringLiteral("乙"));
        QCOMPARE(save(QStringLiteral("乙"), QStringLiteral("A001")),
                 QStringLiteral("修改后的卡号和其他资料重复"));
        QCOMPARE(column(QStringLiteral("select count(*) from 零售会员 where 手工编码='A001'")),
                 QStringList({"1"}));
        ts::child<QPushButton>(e, QStringLiteral("Button2"))->click();
        list.records()->setCurrent(0);
        ts::child<QPushButton>(&list, QStringLiteral("Button修改"))->click();
        QCOMPARE(e->birthdayDate(), QDate(1990, 3, 5));
        QVERIFY(ts::child<QCheckBox>(e, QStringLiteral("CheckBox1"))->isChecked());
        ts::child<QToolButton>(e, QStringLiteral("ClearBirthday"))->click();
        QCOMPARE(save(QStringLiteral("甲一"), QStringLiteral("A001")), QStringLiteral("保存成功"));
        QVERIFY(e->isVisible()); // edit mode stays open; saving again repeats the test and the write
        QCOMPARE(save(QStringLiteral("甲二"), QStringLiteral("A001")), QStringLiteral("保存成功"));
        Query a(fx.dm->main(), QStringLiteral("select * from 零售会员 where 手工编码='A001'"));
        a.open();
        QCOMPARE(a.str(QStringLiteral("客户姓名")), QStringLiteral("甲二"));
        QVERIFY(a.value(QStringLiteral("生日")).isNull());
        QCOMPARE(a.integer(QStringLiteral("生日月")), qint64(0));
        QCOMPARE(a.integer(QStringLiteral("生日日")), qint64(0));
        QCOMPARE(list.records()->value(QStringLiteral("客户姓名")).asString(), QStringLiteral("甲二"));
        ts::child<QPushButton>(e, QStringLiteral("Button2"))->click();

        // Delete asks first; the member's recharge records stay.
        run(QStringLiteral("insert into 充值记录 (客户编号, 客户姓名) values (%1, '甲二')")
                .arg(list.records()->value(QStringLiteral("id")).asInt()));
        fx.msg->answers = {false};
        ts::child<QPushButton>(&list, QStringLiteral("Button删除"))->click();
        QCOMPARE(fx.msg->last(), QStringLiteral("确实要删除吗？"));
        QCOMPARE(memberCount(), 3);
        ts::child<QPushButton>(&list, QStringLiteral("Button删除"))->click();
        QCOMPARE(memberCount(), 2);
        QCOMPARE(column(QStringLiteral("select count(*) from 充值记录")), QStringList({"1"}));
    }

    void gridEditsStoredWhenLeavingRow()
    {
        addMember({{"客户姓名", "甲"}, {"生日月", "0"}, {"生日日", "0"}});
        addMember({{"客户姓名", "乙"}});
        Tkehu_list list(*fx.dm);
        list.show();
        QTableView *grid = ts::child<QTableView>(&list, QStringLiteral("DBGrid1"));
        const int birthday = int(list.records()->gridColumns().size()) - 1;
        grid->setCurrentIndex(list.records()->index(0, birthday));
        QVERIFY(!list.records()->setData(list.records()->index(0, birthday), QStringLiteral("明天"),
                                         Qt::EditRole));
        QVERIFY(fx.msg->last().contains(QStringLiteral("不是有效的日期")));
        QVERIFY(list.records()->setData(list.records()->index(0, birthday), QStringLiteral("1985/12/24"),
                                        Qt::EditRole));
        QCOMPARE(column(QStringLiteral("select 生日月 from 零售会员 order by id")).value(0),
                 QStringLiteral("0"));
        grid->setCurrentIndex(list.records()->index(1, birthday));
        Query q(fx.dm->main(), QStringLiteral("select * from 零售会员 order by id"));
        q.open();
        QCOMPARE(q.str(QStringLiteral("生日")), QStringLiteral("1985-12-24"));
        QCOMPARE(q.integer(QStringLiteral("生日月")), qint64(12));
        QCOMPARE(q.integer(QStringLiteral("生日日")), qint64(24));
        // Showing the register turns an empty balance into 0.
        QCOMPARE(column(QStringLiteral("select 帐户余额 from 零售会员 order by id")),
                 QStringList({"0", "0"}));
    }

    void pointsRounding_data()
    {
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("rounded");
        QTest::newRow("12.4") << "12.4"
                              << "12";
        QTest::newRow("12.5") << "12.5"
                              << "13";
        QTest::newRow("12.6") << "12.6"
                              << "13";
        QTest::newRow("-12.5") << "-12.5"
                               << "-13";
        QTest::newRow("0.4999") << "0.4999"
                                << "0";
        QTest::newRow("whole") << "7"
                               << "7";
    }

    void pointsRounding()
    {
        QFETCH(QString, points);
        QFETCH(QString, rounded);
        addMember({{"客户姓名", "甲"}, {"积分", points}});
        Tkehu_list list(*fx.dm);
        list.show();
        ts::child<QPushButton>(&list, QStringLiteral("Button积分取整"))->click();
        QCOMPARE(column(QStringLiteral("select 积分 from 零售会员")), QStringList({rounded}));
        QCOMPARE(list.records()->value(QStringLiteral("积分")).asString(), rounded);
    }

    // A member stored without a balance (by an older database) shows 0 in the register and keeps
    // 0 in the table from then on; a stored balance stays as it was.
    void missingBalanceBecomesZero()
    {
        addMember({{"客户姓名", "甲"}, {"帐户余额", QString()}});
        addMember({{"客户姓名", "乙"}, {"帐户余额", "12.5"}});
        Tkehu_list list(*fx.dm);
        list.show();
        QCOMPARE(column(QStringLiteral("select 帐户余额 from 零售会员 where 帐户余额 is null")),
                 QStringList());
        QCOMPARE(Money::parse(
                     column(QStringLiteral("select 帐户余额 from 零售会员 where 客户姓名='甲'")).value(0)),
                 Money());
        QCOMPARE(Money::parse(
                     column(QStringLiteral("select 帐户余额 from 零售会员 where 客户姓名='乙'")).value(0)),
                 Money::parse(QStringLiteral("12.5")));
        QCOMPARE(names(list.records()), QStringList({"甲", "乙"}));
        QCOMPARE(list.records()->valueAt(0, QStringLiteral("帐户余额")).asMoney(), Money());
        QVERIFY(!list.records()->valueAt(0, QStringLiteral("帐户余额")).isNull());
    }

    void recharge()
    {
        const qint64 id =
            addMember({{"客户姓名", "张三"}, {"客户类型", "金卡"}, {"联系电话", "138"}, {"帐户余额", "100"}});
        Tkehu_list list(*fx.dm);
        list.show();
        auto rechargeWith = [&](const QString &amount) {
            ts::inOpenedDialog<TFzhanghu_chongzhi>(
                this, [&] { ts::child<QPushButton>(&list, QStringLiteral("Button账户充值"))->click(); },
                [&](TFzhanghu_chongzhi *r) {
                    type(ts::child<QLineEdit>(r, QStringLiteral("Edit充值")), amount);
                    ts::button(r, QStringLiteral("充值"))->click();
                });
        };
        ts::inOpenedDialog<TFzhanghu_chongzhi>(
            this, [&] { ts::child<QPushButton>(&list, QStringLiteral("Button账户充值"))->click(); },
            [&](TFzhanghu_chongzhi *r) {
                QCOMPARE(r->findChild<QLineEdit *>(QStringLiteral("Edit帐户余额"))->text(),
                         QStringLiteral("100"));
                QCOMPARE(ts::child<QLineEdit>(r, QStringLiteral("Edit充值"))->text(), QString());
                type(ts::child<QLineEdit>(r, QStringLiteral("Edit充值")), QStringLiteral("50"));
                ts::button(r, QStringLiteral("充值"))->click();
                QCOMPARE(fx.msg->last(), QStringLiteral("充值完毕"));
                QVERIFY(!r->isVisible());
            });
        QCOMPARE(column(QStringLiteral("select 帐户余额 from 零售会员")), QStringList({"150"}));
        Query rec(fx.dm->main(), QStringLiteral("select * from 充值记录"));
        rec.open();
        QCOMPARE(rec.rowCount(), 1);
        QCOMPARE(rec.integer(QStringLiteral("客户编号")), id);
        QCOMPARE(rec.str(QStringLiteral("客户姓名")), QStringLiteral("张三"));
        QCOMPARE(rec.str(QStringLiteral("客户类型")), QStringLiteral("金卡"));
        QCOMPARE(rec.str(QStringLiteral("充值前余额")), QStringLiteral("100"));
        QCOMPARE(rec.str(QStringLiteral("充值金额")), QStringLiteral("50"));
        QCOMPARE(rec.str(QStringLiteral("充值后余额")), QStringLiteral("150"));
        QCOMPARE(rec.value(QStringLiteral("充值时间")).asDate(), QDate::currentDate());
        // The grid shows the new balance at once.
        QCOMPARE(list.records()->value(QStringLiteral("帐户余额")).asString(), QStringLiteral("150"));

        // A till spends 30 from the card after the register was loaded: the record shows the
        // member's real balance.
        auto till = ts::secondConnection(*fx.dm);
        Query(*till, QStringLiteral("update 零售会员 set 帐户余额=帐户余额-30 where id=%1").arg(id)).exec();
        ts::inOpenedDialog<TFzhanghu_chongzhi>(
            this, [&] { ts::child<QPushButton>(&list, QStringLiteral("Button账户充值"))->click(); },
            [&](TFzhanghu_chongzhi *r) {
                QCOMPARE(ts::child<QLineEdit>(r, QStringLiteral("Edit充值"))->text(), QStringLiteral("0"));
                type(ts::child<QLineEdit>(r, QStringLiteral("Edit充值")), QStringLiteral("50"));
                ts::button(r, QStringLiteral("充值"))->click();
            });
        QCOMPARE(column(QStringLiteral("select 帐户余额 from 零售会员")), QStringList({"170"}));
        QCOMPARE(column(QStringLiteral("select 充值前余额 from 充值记录 order by id")),
                 QStringList({"100", "120"}));
        QCOMPARE(column(QStringLiteral("select 充值后余额 from 充值记录 order by id")),
                 QStringList({"150", "170"}));

        // Amounts that are refused write nothing; a refund may empty the card, not overdraw it.
        const QList<QPair<QString, QString>> refused = {
            {QString(), QStringLiteral("请输入充值金额")},
            {QStringLiteral("五十"), QStringLiteral("充值金额“五十”不是有效的数字")},
            {QStringLiteral("0"), QStringLiteral("充值金额不能为 0")},
            {QStringLiteral("-170.01"), QStringLiteral("退款后帐户余额不能小于 0（当前余额 170 元）")},
        };
        for (const auto &[amount, message] : refused) {
            rechargeWith(amount);
            QCOMPARE(fx.msg->last(), message);
            QCOMPARE(column(QStringLiteral("select 帐户余额 from 零售会员")), QStringList({"170"}));
            QCOMPARE(column(QStringLiteral("select count(*) from 充值记录")), QStringList({"2"}));
        }
        rechargeWith(QStringLiteral("-170"));
        QCOMPARE(column(QStringLiteral("select 帐户余额 from 零售会员")), QStringList({"0"}));
        QCOMPARE(column(QStringLiteral("select 充值金额 from 充值记录 order by id")).last(),
                 QStringLiteral("-170"));

        // With no member in the list the button says so.
        ts::child<QCheckBox>(&list, QStringLiteral("CheckBox姓名"))->setChecked(true);
        type(ts::child<QLineEdit>(&list, QStringLiteral("Edit姓名")), QStringLiteral("无此人"));
        ts::child<QPushButton>(&list, QStringLiteral("Button查询"))->click();
        ts::child<QPushButton>(&list, QStringLiteral("Button账户充值"))->click();
        QCOMPARE(fx.msg->last(), QStringLiteral("请先在列表中选择要充值的会员"));
    }

    // The recharge posting guards itself whatever screen or program calls it: it refuses with
    // the reason and writes nothing.
    void rechargeRefused_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("memberGone");
        QTest::addColumn<bool>("noMember");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing to add") << "0" << false << false << "充值金额不能为 0";
        QTest::newRow("no member chosen") << "50" << false << true << "请先选择要充值的会员";
        QTest::newRow("member deleted since the register was loaded")
            << "50" << true << false << "这位会员的资料已被删除，无法充值";
        QTest::newRow("a refund beyond the balance")
            << "-100.01" << false << false << "退款后帐户余额不能小于 0（当前余额 100 元）";
    }
    void rechargeRefused()
    {
        QFETCH(QString, amount);
        QFETCH(bool, memberGone);
        QFETCH(bool, noMember);
        QFETCH(QString, message);
        const qint64 id = addMember({{"客户姓名", "张三"}, {"帐户余额", "100"}});
        addMember({{"客户姓名", "李四"}, {"帐户余额", "100"}});
        if (memberGone)
            Query(fx.main(), QStringLiteral("delete from 零售会员 where id=%1").arg(id)).exec();
        Recharge r;
        r.memberId = noMember ? 0 : id;
        r.amount = Money::parse(amount);
        r.at = QDateTime(QDate(2026, 4, 9), QTime(10, 0));
        try {
            postRecharge(fx.main(), r);
            QFAIL("recharged");
        } catch (const AppError &e) {
            QCOMPARE(e.text, message);
        }
        QCOMPARE(column(QStringLiteral("select 帐户余额 from 零售会员 order by id")),
                 memberGone ? QStringList({"100"}) : QStringList({"100", "100"}));
        QCOMPARE(column(QStringLiteral("select count(*) from 充值记录")), QStringList({"0"}));
    }

    void exportImportRoundTrip()
    {
        addExchangeFixture();
        Tkehu_list list(*fx.dm);
        list.show();
        clickTitle(list, QStringLiteral("客户姓名")); // the file follows the grid's order
        clickTitle(list, QStringLiteral("客户姓名"));
        const QStringList gridOrder = names(list.records());
        const QString file = path(QStringLiteral("零售会员.xlsx"));
        ts::inOpenedDialog<QFileDialog>(
            this, [&] { ts::child<QPushButton>(&list, QStringLiteral("Button导出至excel文件"))->click(); },
            [&](QFileDialog *d) {
                QCOMPARE(QFileInfo(d->selectedFiles().value(0)).fileName(), QStringLiteral("零售会员.xlsx"));
                d->selectFile(file);
                static_cast<QDialog *>(d)->accept();
            });
        QVERIFY2(QFileInfo::exists(file), qPrintable(fx.msg->last()));
        QVERIFY(fx.msg->last().startsWith(QStringLiteral("导出完毕，共导出 2 条")));

        XlsxReader sheet(file);
        int row = 0;
        QStringList cells;
        QVERIFY(sheet.nextRow(&row, &cells));
        QCOMPARE(cells, memberColumns());
        QStringList fileOrder;
        while (sheet.nextRow(&row, &cells))
            fileOrder << cells.value(3);
        QCOMPARE(fileOrder, gridOrder);

        const QStringList first = memberRow(1), second = memberRow(2);
        fx.msg->clear();
        ts::inOpenedDialog<QFileDialog>(
            this, [&] { ts::child<QPushButton>(&list, QStringLiteral("Buttonexcel文件成批导入"))->click(); },
            [&](QFileDialog *d) {
                QVERIFY(d->nameFilters().value(0).contains(QStringLiteral("*.xlsx")));
                d->selectFile(file);
                static_cast<QDialog *>(d)->accept();
            });
        QVERIFY(fx.msg->messages.value(0).startsWith(
            QStringLiteral("请注意，遇到地址为空的记录，导入过程会自动停止")));
        QCOMPARE(fx.msg->last(), QStringLiteral("导入完毕，共导入 2 条会员资料。"));
        QCOMPARE(memberCount(), 4);
        QCOMPARE(list.records()->count(), 4);
        // A second copy of each member with a new number, every column equal.
        const qint64 copyOfFirst = gridOrder.first() == QStringLiteral("张三") ? 3 : 4;
        QCOMPARE(memberRow(copyOfFirst), first);
        QCOMPARE(memberRow(7 - copyOfFirst), second);
        QCOMPARE(memberRow(copyOfFirst).value(5), QStringLiteral("110101199003071234"));
        QCOMPARE(memberRow(copyOfFirst).value(13), QStringLiteral("000123456789012345"));
    }

    void importReadsSpreadsheetCells()
    {
        // Numbers, dates, shared strings, blanks around texts, as another program writes them.
        const QString file = path(QStringLiteral("别处.xlsx"));
        QList<SheetCell> cells;
        for (int c = 0; c < memberColumns().size(); ++c)
            cells.append({1, c, memberColumns()[c]});
        cells.append({2, 2, QString(), 13800138000.0});
        cells.append({2, 3, QStringLiteral("  王五  ")});
        cells.append({2, 5, QString(), 110101199003071000.0});
        cells.append({2, 6, QString(), 32937.0, true}); // 1990-03-05
        cells.append({2, 7, QStringLiteral(" 北京 ")});
        cells.append({2, 11, QString(), 99.5});
        cells.append({2, 12, QString(), 12.300000000000001});
        cells.append({3, 3, QStringLiteral("赵六")});
        cells.append({3, 7, QStringLiteral("天津")});
        writeWorkbook(file, cells);
        const MemberImportOutcome out = importMembers(fx.dm->main(), file);
        QCOMPARE(out.imported, qint64(2));
        Query q(fx.dm->main(), QStringLiteral("select * from 零售会员 order by id"));
        q.open();
        QCOMPARE(q.str(QStringLiteral("联系电话")), QStringLiteral("13800138000"));
        QCOMPARE(q.str(QStringLiteral("客户姓名")), QStringLiteral("王五"));
        QCOMPARE(q.str(QStringLiteral("联系地址")), QStringLiteral("北京"));
        QCOMPARE(q.str(QStringLiteral("身份证号")), QStringLiteral("110101199003071000"));
        QCOMPARE(q.str(QStringLiteral("生日")), QStringLiteral("1990-03-05"));
        QCOMPARE(q.str(QStringLiteral("购物金额")), QStringLiteral("99.5"));
        QCOMPARE(q.str(QStringLiteral("积分")), QStringLiteral("12.3"));
        // Birthday month and day come from the sheet, not from the birthday.
        QVERIFY(q.value(QStringLiteral("生日月")).isNull());
        q.next();
        QCOMPARE(q.str(QStringLiteral("客户姓名")), QStringLiteral("赵六"));
        QVERIFY(q.value(QStringLiteral("生日")).isNull());
        QVERIFY(q.value(QStringLiteral("生日日")).isNull());
        QCOMPARE(q.str(QStringLiteral("帐户余额")), QStringLiteral("0"));
    }

    void importStops_data()
    {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QStringList>("imported");
        QTest::addColumn<int>("refusedRow");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("stoppedAt");
        auto row = [](int n, const char *name, const char *address, const char *extra = "") {
            return QByteArray("<row r=\"") + QByteArray::number(n) + "\"><c r=\"D" + QByteArray::number(n)
                   + "\" t=\"inlineStr\"><is><t>" + name + "</t></is></c><c r=\"H" + QByteArray::number(n)
                   + "\" t=\"inlineStr\"><is><t>" + address + "</t></is></c>" + extra + "</row>";
        };
        const QByteArray header = row(1, "客户姓名", "联系地址");
        QTest::newRow("empty address at row 5")
            << header + row(2, "甲", "北京") + row(3, "乙", "上海") + row(4, "丙", "广州") + row(5, "丁", " ")
                   + row(6, "戊", "深圳")
            << QStringList{"甲", "乙", "丙"} << 0 << QString() << 5;
        QTest::newRow("row left out") << header + row(2, "甲", "北京") + row(4, "丙", "广州")
                                      << QStringList{"甲"} << 0 << QString() << 3;
        QTest::newRow("empty address at row 2")
            << header + row(2, "甲", "") + row(3, "乙", "上海") << QStringList() << 0 << QString() << 2;
        QTest::newRow("sheet ends in an empty row")
            << header + row(2, "甲", "北京") + row(3, "", "") << QStringList{"甲"} << 0 << QString() << 0;
        QTest::newRow("refused row") << header + row(2, "甲", "北京") + row(3, "乙", "上海")
                                            + row(4, "丙", "广州",
                                                  "<c r=\"L4\" t=\"inlineStr\"><is><t>abc</t></is></c>")
                                            + row(5, "丁", "深圳")
                                     << QStringList{"甲", "乙"} << 4
                                     << QStringLiteral("购物金额“abc”不是有效的数字") << 0;
        QTest::newRow("bad birthday")
            << header + row(2, "甲", "北京", "<c r=\"G2\" t=\"inlineStr\"><is><t>1990-02-30</t></is></c>")
            << QStringList() << 2 << QStringLiteral("生日“1990-02-30”不是有效的日期（例如 1990-05-03）") << 0;
    }

    void importStops()
    {
        QFETCH(QByteArray, rows);
        QFETCH(QStringList, imported);
        QFETCH(int, refusedRow);
        QFETCH(QString, reason);
        QFETCH(int, stoppedAt);
        const QString file = path(QStringLiteral("停止.xlsx"));
        writeZip(file, minimalWorkbook(minimalSheet(rows)));
        const MemberImportOutcome out = importMembers(fx.dm->main(), file);
        QCOMPARE(column(QStringLiteral("select 客户姓名 from 零售会员 order by id")), imported);
        QCOMPARE(out.imported, qint64(imported.size()));
        QCOMPARE(out.refusedRow, refusedRow);
        QCOMPARE(out.reason, reason);
        if (refusedRow)
            QVERIFY(out.message().startsWith(QStringLiteral("第 %1 行没有导入").arg(refusedRow)));
        // Rows left below an empty address are named, never passed over in silence.
        QCOMPARE(out.stoppedAtRow, stoppedAt);
        if (stoppedAt)
            QCOMPARE(out.message(),
                     QStringLiteral("第 %1 行的联系地址为空，导入到此为止，此行及以下各行没有导入。\n"
                                    "共导入 %2 条会员资料。")
                         .arg(stoppedAt)
                         .arg(imported.size()));
        else if (!refusedRow)
            QCOMPARE(out.message(), QStringLiteral("导入完毕，共导入 %1 条会员资料。").arg(imported.size()));
    }

    void importRowRefusedByDatabase()
    {
        // A rule of the database refuses one member in the second hundred: the rows before it
        // stay, those of its hundred included, and the message names its row.
        if (fx.engine == Engine::Sqlite) {
            run(QStringLiteral("create trigger 拒收 before insert on 零售会员 when new.客户姓名 = '会员120' "
                               "begin select raise(abort, '此会员被拒收'); end"));
        } else {
            run(QStringLiteral("create function 拒收() returns trigger language plpgsql as $$ begin "
                               "if new.客户姓名 = '会员120' then raise exception '此会员被拒收'; end if; "
                               "return new; end $$"));
            run(QStringLiteral(
                "create trigger 拒收 before insert on 零售会员 for each row execute function 拒收()"));
        }
        QByteArray rows;
        for (int r = 2; r <= 160; ++r)
            rows += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"D" + QByteArray::number(r)
                    + "\" t=\"inlineStr\"><is><t>会员" + QByteArray::number(r) + "</t></is></c><c r=\"H"
                    + QByteArray::number(r) + "\" t=\"inlineStr\"><is><t>地址</t></is></c></row>";
        const QString file = path(QStringLiteral("拒收.xlsx"));
        writeZip(file, minimalWorkbook(minimalSheet(rows)));
        const MemberImportOutcome out = importMembers(fx.dm->main(), file);
        QCOMPARE(out.end, MemberImportOutcome::End::Refused);
        QCOMPARE(out.refusedRow, 120);
        QVERIFY(out.reason.contains(QStringLiteral("此会员被拒收")));
        QCOMPARE(out.imported, qint64(118));
        const QStringList kept = column(QStringLiteral("select 客户姓名 from 零售会员 order by id"));
        QCOMPARE(kept.size(), 118);
        QCOMPARE(kept.last(), QStringLiteral("会员119"));
    }

    void damagedFiles_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("message");
        QTest::newRow("cut in half") << "cut"
                                     << "已损坏";
        QTest::newRow("bytes changed") << "flip"
                                       << "已损坏";
        QTest::newRow("a text file") << "text"
                                     << "不是 Excel 工作簿";
        QTest::newRow("old binary workbook") << "xls"
                                             << "旧的 Excel 格式";
        QTest::newRow("zip bomb") << "bomb"
                                  << "超出了允许的大小";
    }

    void damagedFiles()
    {
        QFETCH(QString, damage);
        QFETCH(QString, message);
        // A good export of 300 members, then damaged.
        for (int i = 0; i < 300; ++i)
            addMember({{"客户姓名", QStringLiteral("会员%1").arg(i)},
                       {"联系地址", QStringLiteral("地址%1号").arg(i * 7919)}});
        RecordSet all(fx.dm->main(), QStringLiteral("零售会员"));
        const QString file = path(QStringLiteral("坏.xlsx"));
        exportMembers(fx.dm->main(), all.listQuery(), file);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        if (damage == QStringLiteral("cut")) {
            bytes.truncate(bytes.size() / 2);
        } else if (damage == QStringLiteral("flip")) {
            for (qsizetype i = bytes.size() / 3; i < bytes.size() / 3 + 40; ++i)
                bytes[i] = char(bytes[i] ^ 0x5a);
        } else if (damage == QStringLiteral("text")) {
            bytes = "客户姓名,联系地址\n甲,北京\n";
        } else if (damage == QStringLiteral("xls")) {
            bytes = QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(512, '\0');
        }
        f.resize(0);
        f.write(bytes);
        f.close();
        if (damage == QStringLiteral("bomb")) {
            // Rows of blanks that unpack a thousand times larger than they are packed.
            QByteArray sheet = minimalSheet(QByteArray(8 << 20, ' '));
            writeZip(file, minimalWorkbook(sheet));
        }
        const qint64 before = memberCount();
        try {
            importMembers(fx.dm->main(), file);
            QFAIL("imported a damaged file");
        } catch (const XlsxError &e) {
            QVERIFY2(e.text.contains(message), qPrintable(e.text));
            // The reason is said in Chinese; the library's English may only follow it in brackets.
            if (e.text.contains(QStringLiteral("原因：")))
                QVERIFY2(
                    e.text.contains(QRegularExpression(QStringLiteral("原因：\\p{Han}[^（]*(（.*）)?$"))),
                    qPrintable(e.text));
            if (damage == QStringLiteral("cut") || damage == QStringLiteral("flip"))
                QVERIFY2(e.text.contains(QStringLiteral("原因：")), qPrintable(e.text));
        }
        QCOMPARE(memberCount(), before);
    }

    void numberTexts_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("phone") << "13800138000"
                               << "13800138000";
        QTest::newRow("exponent") << "1.3800138E+10"
                                  << "13800138000";
        QTest::newRow("noise") << "12.300000000000001"
                               << "12.3";
        QTest::newRow("small") << "1E-3"
                               << "0.001";
        QTest::newRow("negative") << "-0.5"
                                  << "-0.5";
        QTest::newRow("zero") << "0.000"
                              << "0";
    }

    void numberTexts()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(XlsxReader::plainNumber(stored), shown);
    }

    void menuToolbarAndHelpTip()
    {
        TFmain main;
        OperatorContext ctx;
        ctx.right1 = ctx.right2 = ctx.right3 = ctx.right4 = ctx.right5 = QString(20, QLatin1Char('1'));
        main.attach(fx.dm.get(), &ctx);
        installScreens(main, *fx.dm, ctx);
        main.applyRights();
        QVERIFY(ts::menuItem(&main, QStringLiteral("客户资料"), QStringLiteral("零售会员"))->isEnabled());
        QAction *tool = ts::toolButton(&main, QStringLiteral("会员资料"));
        QVERIFY(tool->isEnabled());
        ts::inOpenedDialog<Tkehu_list>(
            this, [&] { tool->trigger(); },
            [&](Tkehu_list *list) {
                QCOMPARE(list->windowTitle(), QStringLiteral("零售会员资料"));
                QVERIFY(list->windowState() & Qt::WindowMaximized);
                ts::child<QPushButton>(list, QStringLiteral("Button导出的单据编号不能正常显示？？"))->click();
                QCOMPARE(
                    fx.msg->last(),
                    QStringLiteral("请把单据编号此列的单元格格式的数字类型下的分类类型选择为特殊即可！！"));
                ts::child<QPushButton>(list, QStringLiteral("Button退出"))->click();
            });
        ctx.right2.clear();
        main.applyRights();
        QVERIFY(!tool->isEnabled());
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return ts::runPerEngine(argc, argv, [](Engine e) { return std::make_unique<TestMembers>(e); });
}
#include "test_members.moc"
