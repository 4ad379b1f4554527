// Login, main window, operators and rights, password change and data reset, driven through
// the real widgets on both engines.
#include "TestSupport.h"
#include "core/DataReset.h"
#include "core/OperatorContext.h"
#include "core/Passwords.h"
#include "db/Query.h"
#include "shell/MessageBox.h"
#include "shell/PagedTableModel.h"
#include "shell/ResultSetModel.h"
#include "shell/ShellScreens.h"
#include "shell/SizeColorGrid.h"
#include "shell/Ucaozuoyuan_add.h"
#include "shell/Ucaozuoyuan_list.h"
#include "shell/Ulogin.h"
#include "shell/Umain.h"
#include "shell/Ushujv_chushihua.h"
#include "shell/Uxiugai_mima.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGlyphRun>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRawFont>
#include <QStatusBar>
#include <QTableView>
#include <QTextLayout>
#include <QTreeWidget>

using namespace db;
using namespace core;
using namespace ui;

class TestShell : public QObject {
    Q_OBJECT
public:
    explicit TestShell(Engine e) : fx(e) {}

private:
    ts::ScreenFixture fx;
    std::unique_ptr<OperatorContext> ctx;
    std::unique_ptr<TFmain> main;
    std::unique_ptr<TFlogin> login;
    QStringList opened;

    void run(const QString &sql) { fx.run(sql); }
    PagedTableModel *stockModel()
    {
        return qobject_cast<PagedTableModel *>(mainChild<QTableView>("DBGrid1")->model());
    }
    // A widget of the main window's own panes by name ("%1" filled with `n`): the screens it
    // opens are its children too.
    template <class W>
    W *mainChild(const char *name, int n = -1)
    {
        const QString objectName = n < 0 ? QString::fromUtf8(name) : QString::fromUtf8(name).arg(n);
        return ts::child<W>(main->centralWidget(), objectName);
    }
    QString one(const QString &sql, const QString &column)
    {
        Query q(fx.dm->main(), sql);
        q.open();
        return q.str(column);
    }
    qint64 count(const QString &table)
    {
        return ts::firstColumn(fx.dm->main(), QStringLiteral("select count(*) from ") + table)
            .value(0)
            .toLongLong();
    }

    void writeSz(const QByteArray &text)
    {
        QFile f(fx.dir->filePath(QStringLiteral("sz.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    bool doLogin(const QString &user, const QString &password)
    {
        login->show();
        ts::child<QComboBox>(login.get(), QStringLiteral("ComboBox1"))->setEditText(user);
        ts::child<QLineEdit>(login.get(), QStringLiteral("Edit1"))->clear();
        QTest::keyClicks(ts::child<QLineEdit>(login.get(), QStringLiteral("Edit1")), password);
        QTest::keyClick(ts::child<QLineEdit>(login.get(), QStringLiteral("Edit1")), Qt::Key_Return);
        return login->result() == QDialog::Accepted;
    }

    QPushButton *button(QWidget *w, const QString &caption)
    {
        for (QPushButton *b : w->findChildren<QPushButton *>())
            if (b->text() == caption)
                return b;
        return nullptr;
    }

    void addStock(qint64 code, const QString &warehouse, const QString &name, const QString &article,
                  const QString &size, const QString &color, int qty)
    {
        Query q(
            fx.dm->main(),
            QStringLiteral(
                "insert into 库存总表 (商品编码, 库房名称, 商品名称, 货号, 数量) values (:c, :w, :n, :a, :q) "
                "on conflict (商品编码, 库房名称) do update set 数量 = 库存总表.数量 + excluded.数量"));
        q.bindInt(QStringLiteral("c"), code)
            .bindText(QStringLiteral("w"), warehouse)
            .bindText(QStringLiteral("n"), name)
            .bindText(QStringLiteral("a"), article)
            .bindInt(QStringLiteral("q"), qty)
            .exec();
        Query s(
            fx.dm->main(),
            QStringLiteral(
                "insert into 库存尺码表 (商品编码, 商品尺码, 颜色, 库房名称, 数量) values (:c, :s, :k, :w, :q)"));
        s.bindInt(QStringLiteral("c"), code)
            .bindText(QStringLiteral("s"), size)
            .bindText(QStringLiteral("k"), color)
            .bindText(QStringLiteral("w"), warehouse)
            .bindInt(QStringLiteral("q"), qty)
            .exec();
        // The article keeps its total over every warehouse, as the stock ledger does.
        Query g(fx.dm->main(), QStringLiteral("update 商品列表 set 数量 = 数量 + :q where id = :c"));
        g.bindInt(QStringLiteral("q"), qty).bindInt(QStringLiteral("c"), code).exec();
    }
    void settle() { ts::settle(*fx.dm); }

private slots:
    void init()
    {
        fx.start();
        ctx = std::make_unique<OperatorContext>();
        main = std::make_unique<TFmain>();
        main->attach(fx.dm.get(), ctx.get());
        installShellScreens(*main, *fx.dm, *ctx);
        // Screens that later work adds: stand-ins record that they were reached.
        for (const auto &[m, i] : QList<QPair<QString, QString>>{{"日常销售", "前台零售"},
                                                                 {"日常销售", "销售查询"},
                                                                 {"日常销售", "商品批发"},
                                                                 {"日常销售", "顾客退货"},
                                                                 {"基础资料", "商品设置"},
                                                                 {"基础资料", "品牌设置"}})
            main->registerScreen(m, i, [this, i] { opened << i; });
        login = std::make_unique<TFlogin>(*fx.dm, *ctx);
        main->setLoginDialog(login.get());
        opened.clear();
    }

    void cleanup()
    {
        login.reset();
        main.reset();
        fx.stop();
    }

    void loginMessagesAndContext()
    {
        writeSz("[程序全称]\n类型=default\n[打印份数]\n类型=\n[积分比例]\n类型=2.5\n");
        QVERIFY(!doLogin(QStringLiteral("nobody"), QString()));
        QCOMPARE(fx.msg->last(), QStringLiteral("无此用户名！！"));
        QVERIFY(!doLogin(QStringLiteral("admin"), QStringLiteral("x")));
        QCOMPARE(fx.msg->last(), QStringLiteral("密码错误！！"));
        QCOMPARE(ts::child<QComboBox>(login.get(), QStringLiteral("ComboBox1"))->currentText(),
                 QStringLiteral("admin"));
        QVERIFY(ctx->operatorName.isEmpty());

        // Typed in another case: the database matches it, the context keeps it as typed.
        QVERIFY(doLogin(QStringLiteral("ADMIN"), QString()));
        QCOMPARE(ctx->operatorName, QStringLiteral("ADMIN"));
        QCOMPARE(ctx->department, QStringLiteral("总部"));
        QCOMPARE(ctx->right4, QString(20, QLatin1Char('1')));
        QCOMPARE(ts::child<QLabel>(main->statusBar(), QStringLiteral("StatusPanel1"))->text(),
                 QStringLiteral("操作员：ADMIN"));
        QCOMPARE(ctx->programTitle, QStringLiteral("澜岳店铺收银管理系统"));
        QCOMPARE(ctx->printCopies, QString()); // present and empty stays empty
        QCOMPARE(ctx->receiptStyle, QStringLiteral("样式一"));
        QVERIFY(!ctx->companyShortName.isEmpty());
        QCOMPARE(ctx->pointsRate, Money::parse(u"2.5"));
        QVERIFY(ts::child<QMenu>(main->menuBar(), QStringLiteral("帮助"))->menuAction()->isVisible());
        // The empty password kept in the clear by a new database is a hash now.
        const QString stored =
            one(QStringLiteral("select 密码 from 登陆 where 用户='admin'"), QStringLiteral("密码"));
        QVERIFY(isPasswordHash(stored));
        QVERIFY(verifyPassword(stored, QString()));
        QVERIFY(!verifyPassword(stored, QStringLiteral(" ")));
    }

    void emptyShortNameHidesHelp()
    {
        writeSz("[公司简称]\n类型=\n");
        QVERIFY(doLogin(QStringLiteral("admin"), QString()));
        QVERIFY(!ts::child<QMenu>(main->menuBar(), QStringLiteral("帮助"))->menuAction()->isVisible());
    }

    void rightsGovernMenusAndToolbar()
    {
        run(QStringLiteral("update 登陆 set right4='101', right1='1', right5=null"));
        QVERIFY(doLogin(QStringLiteral("admin"), QString()));
        QVERIFY(
            ts::menuItem(main.get(), QStringLiteral("日常销售"), QStringLiteral("前台零售"))->isEnabled());
        QVERIFY(
            !ts::menuItem(main.get(), QStringLiteral("日常销售"), QStringLiteral("销售查询"))->isEnabled());
        QVERIFY(
            ts::menuItem(main.get(), QStringLiteral("日常销售"), QStringLiteral("商品批发"))->isEnabled());
        // The toolbar reaches no further than the menu.
        QVERIFY(!ts::toolButton(main.get(), QStringLiteral("销售查询"))->isEnabled());
        QVERIFY(ts::toolButton(main.get(), QStringLiteral("商品销售 "))->isEnabled());
        // Returns without a receipt have a right of their own, the one after the sales rights.
        QVERIFY(!ts::toolButton(main.get(), QStringLiteral("顾客退货"))->isEnabled());
        QVERIFY(!ts::menuItem(main.get(), QStringLiteral("日常销售"), QStringLiteral("顾客退货"))->isEnabled());
        // Positions missing from a short or empty string are not granted.
        QVERIFY(
            !ts::menuItem(main.get(), QStringLiteral("基础资料"), QStringLiteral("品牌设置"))->isEnabled());
        QVERIFY(!ts::menuItem(main.get(), QStringLiteral("系统"), QStringLiteral("权限管理"))->isEnabled());
        // A screen not built yet stays disabled whatever the rights say.
        QVERIFY(
            !ts::menuItem(main.get(), QStringLiteral("库存管理"), QStringLiteral("采购进货"))->isEnabled());
        QVERIFY(ts::menuItem(main.get(), QStringLiteral("帮助"), QStringLiteral("关于"))->isEnabled());

        run(QStringLiteral("update 登陆 set right4='001'"));
        main->reloadRights();
        QVERIFY(!ts::toolButton(main.get(), QStringLiteral("顾客退货"))->isEnabled());
        QVERIFY(!ts::toolButton(main.get(), QStringLiteral("商品销售 "))->isEnabled());
        ts::toolButton(main.get(), QStringLiteral("商品批发"))->trigger();
        QCOMPARE(opened, QStringList({"商品批发"}));
    }

    void stockListFiltersAndMatrix()
    {
        run(QStringLiteral(
            "insert into 库房名称 (库房名称, 所属分店) values ('总仓', '总部'), ('门店', '总部')"));
        run(QStringLiteral(
            "insert into 商品尺码 (尺码规则, 尺码) values ('女装', 'S'), ('女装', 'M'), ('女装', 'L'), ('空', 'X')"));
        run(QStringLiteral("delete from 商品尺码 where 尺码规则='空'"));
        run(QStringLiteral("insert into 颜色列表 (颜色组, 颜色) values ('基本', '红'), ('基本', '黑')"));
        run(QStringLiteral(
            "insert into 商品列表 (商品名称, 货号, 尺码规则, 颜色组, 数量) values "
            "('连衣裙', 'A100', '女装', '基本', 0), ('衬衫', 'B200', '女装', '基本', 0), ('短裤', 'a1x', '空', '基本', 0)"));
        addStock(1, QStringLiteral("总仓"), QStringLiteral("连衣裙"), QStringLiteral("A100"),
                 QStringLiteral("M"), QStringLiteral("红"), 3);
        addStock(1, QStringLiteral("门店"), QStringLiteral("连衣裙"), QStringLiteral("A100"),
                 QStringLiteral("L"), QStringLiteral("黑"), 2);
        addStock(2, QStringLiteral("总仓"), QStringLiteral("衬衫"), QStringLiteral("B200"),
                 QStringLiteral("S"), QStringLiteral("黑"), 4);
        addStock(3, QStringLiteral("总仓"), QStringLiteral("短裤"), QStringLiteral("a1x"),
                 QStringLiteral("X"), QStringLiteral("红"), 1);
        QVERIFY(doLogin(QStringLiteral("admin"), QString()));
        main->show();
        settle();

        QCOMPARE(mainChild<QComboBox>("ComboBox1")->count(), 3);
        QCOMPARE(mainChild<QComboBox>("ComboBox1")->itemText(0), QStringLiteral("所有仓库"));
        QCOMPARE(stockModel()->rowCount(), 3);
        QCOMPARE(stockModel()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("货号"));
        QCOMPARE(stockModel()->value(0, QStringLiteral("数量")).asInt(), qint64(5));
        // The first article's matrix, summed over every warehouse.
        QCOMPARE(mainChild<QGroupBox>("GroupBoxMatrix")->title(),
                 QStringLiteral("连衣裙在所有仓库的详细尺码库存"));
        QCOMPARE(mainChild<SizeColorGrid>("StringGrid1")->model()->columnCount(), 4);
        QCOMPARE(mainChild<SizeColorGrid>("StringGrid1")->model()->rowCount(), 3);
        QCOMPARE(mainChild<SizeColorGrid>("StringGrid1")->cellText(0, 1), QStringLiteral("S"));
        QCOMPARE(mainChild<SizeColorGrid>("StringGrid1")->cellText(QStringLiteral("M"), QStringLiteral("红")),
                 QStringLiteral("3"));
        QCOMPARE(mainChild<SizeColorGrid>("StringGrid1")->cellText(QStringLiteral("L"), QStringLiteral("黑")),
                 QStringLiteral("2"));

        // The next article with the same rule and group: no value of the previous one stays.
        mainChild<QTableView>("DBGrid1")->setCurrentIndex(stockModel()->index(1, 0));
        settle();
        QCOMPARE(mainChild<SizeColorGrid>("StringGrid1")->cellText(QStringLiteral("M"), QStringLiteral("红")),
                 QString());
        QCOMPARE(mainChild<SizeColorGrid>("StringGrid1")->cellText(QStringLiteral("S"), QStringLiteral("黑")),
                 QStringLiteral("4"));
        // An article whose size rule has no sizes: only the header column.
        mainChild<QTableView>("DBGrid1")->setCurrentIndex(stockModel()->index(2, 0));
        QCOMPARE(mainChild<SizeColorGrid>("StringGrid1")->model()->columnCount(), 1);

        // Article number: a substring, letter case ignored.
        QTest::keyClicks(mainChild<QLineEdit>("Edit1"), QStringLiteral("A1"));
        settle();
        QCOMPARE(stockModel()->rowCount(), 2);
        QCOMPARE(mainChild<QLabel>("StockCount")->text(), QStringLiteral("共 2 种商品"));
        // Three characters or more are looked up in the trigram index, letter case ignored.
        QTest::keyClicks(mainChild<QLineEdit>("Edit1"), QStringLiteral("X"));
        settle();
        QVERIFY2(fx.msg->messages.isEmpty(), qPrintable(fx.msg->messages.join('\n')));
        QCOMPARE(stockModel()->rowCount(), 1);
        QCOMPARE(stockModel()->value(0, QStringLiteral("货号")).asString(), QStringLiteral("a1x"));
        mainChild<QLineEdit>("Edit1")->clear();
        // A warehouse picked from the list.
        mainChild<QComboBox>("ComboBox1")->setCurrentIndex(2);
        emit mainChild<QComboBox>("ComboBox1")->textActivated(QStringLiteral("门店"));
        settle();
        QCOMPARE(stockModel()->rowCount(), 1);
        QCOMPARE(stockModel()->value(0, QStringLiteral("数量")).asInt(), qint64(2));
        QCOMPARE(mainChild<SizeColorGrid>("StringGrid1")->cellText(QStringLiteral("M"), QStringLiteral("红")),
                 QString());
        QCOMPARE(mainChild<QGroupBox>("GroupBoxMatrix")->title(),
                 QStringLiteral("连衣裙在门店的详细尺码库存"));

        // A quote in either box is a character to match: nothing matches, no error.
        mainChild<QComboBox>("ComboBox1")->setEditText(QStringLiteral("总'仓"));
        QTest::keyClick(mainChild<QComboBox>("ComboBox1")->lineEdit(), Qt::Key_Return);
        settle();
        QCOMPARE(stockModel()->rowCount(), 0);
        QCOMPARE(mainChild<SizeColorGrid>("StringGrid1")->model()->rowCount(), 1);
        QCOMPARE(mainChild<SizeColorGrid>("StringGrid1")->model()->columnCount(), 1);
        mainChild<QComboBox>("ComboBox1")->setEditText(QStringLiteral("所有仓库"));
        QTest::keyClicks(mainChild<QLineEdit>("Edit1"), QStringLiteral("'"));
        settle();
        QCOMPARE(stockModel()->rowCount(), 0);
        QVERIFY(fx.msg->messages.isEmpty());
    }

    void takings()
    {
        QVERIFY(doLogin(QStringLiteral("admin"), QString()));
        QPushButton *compute = button(main.get(), QStringLiteral("计算"));
        QVERIFY(compute);
        compute->click();
        for (int i = 0; i < 6; ++i)
            QCOMPARE(mainChild<QLabel>("Takings%1", i + 1)->text(), QStringLiteral("0"));

        const QString now = isoDateTime(QDateTime::currentDateTime());
        const QString yesterday = isoDateTime(QDateTime::currentDateTime().addDays(-1));
        Query s(
            fx.dm->main(),
            QStringLiteral(
                "insert into 销售总表 (销售单号, 日期时间, 折后金额, 现金收入, 账户支付, 代金卷, 信用卡收取) "
                "values (:no, :t, :折后金额, :现金收入, :账户支付, :代金卷, :信用卡收取)"));
        s.bindText(QStringLiteral("no"), QStringLiteral("LS1"))
            .bindText(QStringLiteral("t"), now)
            .bindMoney(QStringLiteral("折后金额"), Money::parse(u"112.5"))
            .bindMoney(QStringLiteral("现金收入"), Money::parse(u"50"))
            .bindMoney(QStringLiteral("账户支付"), Money::parse(u"40.25"))
            .bindMoney(QStringLiteral("代金卷"), Money::parse(u"10"))
            .bindMoney(QStringLiteral("信用卡收取"), Money::parse(u"12.25"))
            .exec();
        s.bindText(QStringLiteral("no"), QStringLiteral("LS0"))
            .bindText(QStringLiteral("t"), yesterday)
            .bindMoney(QStringLiteral("折后金额"), Money::parse(u"999"))
            .bindMoney(QStringLiteral("现金收入"), Money::parse(u"999"))
            .bindNull(QStringLiteral("账户支付"))
            .bindNull(QStringLiteral("代金卷"))
            .bindNull(QStringLiteral("信用卡收取"))
            .exec();
        Query d(fx.dm->main(),
                QStringLiteral("insert into 销售明细表 (销售单号, 日期时间, 数量) values (:no, :t, :数量)"));
        d.bindText(QStringLiteral("no"), QStringLiteral("LS1"))
            .bindText(QStringLiteral("t"), now)
            .bindQuantity(QStringLiteral("数量"), Quantity::fromInt(3))
            .exec();
        d.bindText(QStringLiteral("no"), QStringLiteral("LS1"))
            .bindText(QStringLiteral("t"), now)
            .bindQuantity(QStringLiteral("数量"), Quantity::fromInt(-1))
            .exec();
        d.bindText(QStringLiteral("no"), QStringLiteral("LS0"))
            .bindText(QStringLiteral("t"), yesterday)
            .bindQuantity(QStringLiteral("数量"), Quantity::fromInt(7))
            .exec();
        // The first moment of tomorrow belongs to tomorrow on both engines.
        const QString midnight = isoDateTime(QDateTime(QDate::currentDate().addDays(1), QTime(0, 0)));
        s.bindText(QStringLiteral("no"), QStringLiteral("LS2"))
            .bindText(QStringLiteral("t"), midnight)
            .bindMoney(QStringLiteral("折后金额"), Money::parse(u"500"))
            .bindMoney(QStringLiteral("现金收入"), Money::parse(u"500"))
            .bindNull(QStringLiteral("账户支付"))
            .bindNull(QStringLiteral("代金卷"))
            .bindNull(QStringLiteral("信用卡收取"))
            .exec();
        d.bindText(QStringLiteral("no"), QStringLiteral("LS2"))
            .bindText(QStringLiteral("t"), midnight)
            .bindQuantity(QStringLiteral("数量"), Quantity::fromInt(4))
            .exec();
        compute->click();
        const QStringList expected = {"2", "112.5", "50", "40.25", "12.25", "10"};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(mainChild<QLabel>("Takings%1", i + 1)->text(), expected[i]);
    }

    void operatorEditorChecks()
    {
        QVERIFY(doLogin(QStringLiteral("admin"), QString()));
        run(QStringLiteral("insert into 分店 (分店) values ('东门店')"));
        Tcaozuoyuan_list list(*fx.dm, *ctx, main.get());
        list.show();
        QPointer<QDialog> editor;
        connect(&list, &Tcaozuoyuan_list::editorOpened, this, [&editor](QDialog *d) { editor = d; });
        button(&list, QStringLiteral("新建"))->click();
        QVERIFY(editor);
        auto *add = qobject_cast<Tcaozuoyuan_add *>(editor.data());
        QCOMPARE(ts::child<QComboBox>(add, QStringLiteral("ComboBox1"))->count(), 2);
        QCOMPARE(ts::child<QComboBox>(add, QStringLiteral("ComboBox1"))->itemText(1),
                 QStringLiteral("东门店"));
        struct Case {
            const char *name, *pw, *repeat, *message;
        };
        const Case cases[] = {{"", "1", "1", "请输入用户名"},
                              {"lily", "", "", "请输入密码"},
                              {"lily", "1", "2", "两次密码输入的不一致！！"},
                              {"Admin", "1", "1", "此用户名已经存在！！"}};
        for (const Case &c : cases) {
            ts::child<QLineEdit>(add, QStringLiteral("Edit1"))->setText(QString::fromUtf8(c.name));
            ts::child<QLineEdit>(add, QStringLiteral("Edit2"))->setText(QString::fromUtf8(c.pw));
            ts::child<QLineEdit>(add, QStringLiteral("Edit3"))->setText(QString::fromUtf8(c.repeat));
            button(add, QStringLiteral("确定"))->click();
            QCOMPARE(fx.msg->last(), QString::fromUtf8(c.message));
            QVERIFY(add->isVisible());
        }
        QCOMPARE(count(QStringLiteral("登陆")), qint64(1));
        ts::child<QLineEdit>(add, QStringLiteral("Edit1"))->setText(QStringLiteral("莉莉"));
        ts::child<QLineEdit>(add, QStringLiteral("Edit2"))->setText(QStringLiteral("pw1"));
        ts::child<QLineEdit>(add, QStringLiteral("Edit3"))->setText(QStringLiteral("pw1"));
        ts::child<QComboBox>(add, QStringLiteral("ComboBox1"))->setCurrentIndex(1);
        button(add, QStringLiteral("确定"))->click();
        QTRY_VERIFY(!editor); // closed and discarded
        Query q(fx.dm->main(), QStringLiteral("select * from 登陆 where 用户='莉莉'"));
        q.open();
        QCOMPARE(q.str(QStringLiteral("部门")), QStringLiteral("东门店"));
        QCOMPARE(q.str(QStringLiteral("right9")), QString(20, QLatin1Char('1')));
        QVERIFY(verifyPassword(q.str(QStringLiteral("密码")), QStringLiteral("pw1")));
        QCOMPARE(ts::child<QTreeWidget>(&list, QStringLiteral("TreeView1"))->topLevelItemCount(), 2);

        // Edit mode: another operator's name is refused; admin keeps his name.
        ts::child<QTreeWidget>(&list, QStringLiteral("TreeView1"))
            ->setCurrentItem(ts::child<QTreeWidget>(&list, QStringLiteral("TreeView1"))->topLevelItem(1));
        button(&list, QStringLiteral("修改"))->click();
        add = qobject_cast<Tcaozuoyuan_add *>(editor.data());
        QVERIFY(add && add->editMode());
        QCOMPARE(ts::child<QLineEdit>(add, QStringLiteral("Edit1"))->text(), QStringLiteral("莉莉"));
        ts::child<QLineEdit>(add, QStringLiteral("Edit1"))->setText(QStringLiteral("admin"));
        ts::child<QLineEdit>(add, QStringLiteral("Edit2"))->setText(QStringLiteral("x"));
        ts::child<QLineEdit>(add, QStringLiteral("Edit3"))->setText(QStringLiteral("x"));
        button(add, QStringLiteral("确定"))->click();
        QCOMPARE(fx.msg->last(), QStringLiteral("此用户名已经存在！！"));
        ts::child<QComboBox>(add, QStringLiteral("ComboBox1"))->setEditText(QString());
        button(add, QStringLiteral("确定"))->click();
        QCOMPARE(fx.msg->last(), QStringLiteral("请选择权限！！"));
        add->close();
        ts::child<QTreeWidget>(&list, QStringLiteral("TreeView1"))
            ->setCurrentItem(ts::child<QTreeWidget>(&list, QStringLiteral("TreeView1"))->topLevelItem(0));
        button(&list, QStringLiteral("修改"))->click();
        add = qobject_cast<Tcaozuoyuan_add *>(editor.data());
        QVERIFY(ts::child<QLineEdit>(add, QStringLiteral("Edit1"))->isReadOnly());
        ts::child<QLineEdit>(add, QStringLiteral("Edit2"))->setText(QStringLiteral("neu"));
        ts::child<QLineEdit>(add, QStringLiteral("Edit3"))->setText(QStringLiteral("neu"));
        ts::child<QComboBox>(add, QStringLiteral("ComboBox1"))->setEditText(QStringLiteral("总部"));
        button(add, QStringLiteral("确定"))->click();
        QCOMPARE(fx.msg->last(), QStringLiteral("修改完毕"));
        QVERIFY(verifyPassword(
            one(QStringLiteral("select 密码 from 登陆 where 用户='admin'"), QStringLiteral("密码")),
            QStringLiteral("neu")));
    }

    void rightsCheckListAndDelete()
    {
        QVERIFY(doLogin(QStringLiteral("admin"), QString()));
        run(QStringLiteral(
            "insert into 登陆 (用户, 密码, 部门, right4) values ('lily', '', '总部', '11111111111111111111')"));
        Tcaozuoyuan_list list(*fx.dm, *ctx, main.get());
        list.show();
        QTreeWidgetItem *lily = ts::child<QTreeWidget>(&list, QStringLiteral("TreeView1"))->topLevelItem(1);
        QCOMPARE(lily->text(0), QStringLiteral("lily"));
        QCOMPARE(lily->childCount(), 5);
        QCOMPARE(lily->child(3)->text(0), QStringLiteral("4. 日常销售"));
        ts::child<QTreeWidget>(&list, QStringLiteral("TreeView1"))->setCurrentItem(lily->child(3));
        QCOMPARE(ts::child<QListWidget>(&list, QStringLiteral("CheckListBox1"))->count(), 6);
        QCOMPARE(ts::child<QListWidget>(&list, QStringLiteral("CheckListBox1"))->item(5)->text(),
                 QStringLiteral("销售分析"));
        QCOMPARE(ts::child<QListWidget>(&list, QStringLiteral("CheckListBox1"))->item(1)->text(),
                 QStringLiteral("销售查询"));
        ts::child<QListWidget>(&list, QStringLiteral("CheckListBox1"))->item(1)->setCheckState(Qt::Unchecked);
        QCOMPARE(one(QStringLiteral("select right4 from 登陆 where 用户='lily'"), QStringLiteral("right4")),
                 QStringLiteral("101111"));
        ts::child<QListWidget>(&list, QStringLiteral("CheckListBox1"))->item(1)->setCheckState(Qt::Checked);
        QCOMPARE(one(QStringLiteral("select right4 from 登陆 where 用户='lily'"), QStringLiteral("right4")),
                 QStringLiteral("111111"));

        ts::child<QTreeWidget>(&list, QStringLiteral("TreeView1"))
            ->setCurrentItem(ts::child<QTreeWidget>(&list, QStringLiteral("TreeView1"))->topLevelItem(0));
        fx.msg->answers = {true};
        button(&list, QStringLiteral("删除"))->click();
        QCOMPARE(fx.msg->last(), QStringLiteral("不能删除自己"));
        ts::child<QTreeWidget>(&list, QStringLiteral("TreeView1"))->setCurrentItem(lily->child(0));
        button(&list, QStringLiteral("删除"))->click();
        QCOMPARE(fx.msg->last(), QStringLiteral("请选择低一层节点"));
        button(&list, QStringLiteral("修改"))->click();
        QCOMPARE(fx.msg->last(), QStringLiteral("请选择低一层节点"));
        ts::child<QTreeWidget>(&list, QStringLiteral("TreeView1"))->setCurrentItem(lily);
        fx.msg->answers = {false};
        button(&list, QStringLiteral("删除"))->click();
        QCOMPARE(count(QStringLiteral("登陆")), qint64(2));
        fx.msg->answers = {true};
        button(&list, QStringLiteral("删除"))->click();
        QCOMPARE(fx.msg->last(), QStringLiteral("确实要删除吗？"));
        QCOMPARE(count(QStringLiteral("登陆")), qint64(1));
        QCOMPARE(ts::child<QTreeWidget>(&list, QStringLiteral("TreeView1"))->topLevelItemCount(), 1);
    }

    void passwordChange()
    {
        QVERIFY(doLogin(QStringLiteral("admin"), QString()));
        Txiugai_mima dlg(*fx.dm, *ctx, main.get());
        dlg.show();
        struct Case {
            const char *old, *pw, *repeat, *message;
        };
        const Case cases[] = {{"", "", "", "新密码不能为空！！"},
                              {"", "a", "b", "两次输入的密码不相同！！"},
                              {"wrong", "Neu1", "Neu1", "原密码错误！！"}};
        for (const Case &c : cases) {
            ts::child<QLineEdit>(&dlg, QStringLiteral("Edit1"))->setText(QString::fromUtf8(c.old));
            ts::child<QLineEdit>(&dlg, QStringLiteral("Edit2"))->setText(QString::fromUtf8(c.pw));
            ts::child<QLineEdit>(&dlg, QStringLiteral("Edit3"))->setText(QString::fromUtf8(c.repeat));
            button(&dlg, QStringLiteral("确定"))->click();
            QCOMPARE(fx.msg->last(), QString::fromUtf8(c.message));
        }
        ts::child<QLineEdit>(&dlg, QStringLiteral("Edit1"))->setText(QString());
        ts::child<QLineEdit>(&dlg, QStringLiteral("Edit2"))->setText(QStringLiteral("Neu1"));
        ts::child<QLineEdit>(&dlg, QStringLiteral("Edit3"))->setText(QStringLiteral("Neu1"));
        button(&dlg, QStringLiteral("确定"))->click();
        QCOMPARE(fx.msg->last(), QStringLiteral("密码修改成功！！"));
        QVERIFY(!dlg.isVisible());
        dlg.show();
        QVERIFY(ts::child<QLineEdit>(&dlg, QStringLiteral("Edit2"))->text().isEmpty());
        // Old passwords compare exactly: another letter case is refused.
        ts::child<QLineEdit>(&dlg, QStringLiteral("Edit1"))->setText(QStringLiteral("neu1"));
        ts::child<QLineEdit>(&dlg, QStringLiteral("Edit2"))->setText(QStringLiteral("x"));
        ts::child<QLineEdit>(&dlg, QStringLiteral("Edit3"))->setText(QStringLiteral("x"));
        button(&dlg, QStringLiteral("确定"))->click();
        QCOMPARE(fx.msg->last(), QStringLiteral("原密码错误！！"));
        QVERIFY(doLogin(QStringLiteral("admin"), QStringLiteral("Neu1")));
    }

    void dataReset_data()
    {
        QTest::addColumn<bool>("members");
        QTest::addColumn<bool>("stock");
        QTest::addColumn<bool>("goods");
        QTest::newRow("members") << true << false << false;
        QTest::newRow("stock") << false << true << false;
        QTest::newRow("goods") << false << false << true;
        QTest::newRow("all") << true << true << true;
    }
    void dataReset()
    {
        QFETCH(bool, members);
        QFETCH(bool, stock);
        QFETCH(bool, goods);
        run(QStringLiteral("insert into 零售会员 (客户姓名) values ('张三')"));
        run(QStringLiteral("insert into 充值记录 (客户编号) values (1)"));
        run(QStringLiteral("insert into 积分兑换记录 (客户编号) values (1)"));
        run(QStringLiteral("insert into 商品列表 (商品名称, 数量) values ('连衣裙', 0)"));
        addStock(1, QStringLiteral("总仓"), QStringLiteral("连衣裙"), QStringLiteral("A1"),
                 QStringLiteral("M"), QStringLiteral("红"), 5);
        run(QStringLiteral("insert into 销售总表 (销售单号) values ('LS1')"));
        run(QStringLiteral("insert into 销售明细表 (销售单号) values ('LS1')"));
        run(QStringLiteral("insert into 出库入库总表 (单据编号) values ('JH1')"));
        run(QStringLiteral("insert into 出库入库明细表 (单据编号) values ('JH1')"));
        run(QStringLiteral("insert into 批发明细表 (单据编号) values ('PF1')"));
        run(QStringLiteral("insert into 分店 (分店) values ('东门店')"));

        TFshujv_chushihua dlg(*fx.dm, main.get());
        dlg.show();
        ts::child<QCheckBox>(&dlg, QStringLiteral("CheckBox1"))->setChecked(members);
        ts::child<QCheckBox>(&dlg, QStringLiteral("CheckBox2"))->setChecked(stock);
        ts::child<QCheckBox>(&dlg, QStringLiteral("CheckBox3"))->setChecked(goods);
        ts::child<QLineEdit>(&dlg, QStringLiteral("Edit1"))->setText(QStringLiteral("240615 "));
        button(&dlg, QStringLiteral("确定"))->click();
        QCOMPARE(fx.msg->last(), QStringLiteral("初始化密码错误"));
        ts::child<QLineEdit>(&dlg, QStringLiteral("Edit1"))->setText(QStringLiteral("240615"));
        fx.msg->answers = {false};
        button(&dlg, QStringLiteral("确定"))->click();
        QCOMPARE(count(QStringLiteral("零售会员")), qint64(1));
        button(&dlg, QStringLiteral("确定"))->click();
        QCOMPARE(fx.msg->last(), QStringLiteral("初始化完毕，请退出软件重新登录"));
        QVERIFY(dlg.isVisible());
        // The next showing starts empty again.
        dlg.hide();
        dlg.show();
        QCOMPARE(ts::child<QLineEdit>(&dlg, QStringLiteral("Edit1"))->text(), QString());
        QVERIFY(!ts::child<QCheckBox>(&dlg, QStringLiteral("CheckBox1"))->isChecked()
                && !ts::child<QCheckBox>(&dlg, QStringLiteral("CheckBox2"))->isChecked()
                && !ts::child<QCheckBox>(&dlg, QStringLiteral("CheckBox3"))->isChecked());

        for (const char *t : {"零售会员", "充值记录", "积分兑换记录"})
            QCOMPARE(count(QString::fromUtf8(t)), qint64(members ? 0 : 1));
        for (const char *t : {"库存总表", "库存尺码表", "销售总表", "销售明细表", "出库入库总表",
                              "出库入库明细表", "批发明细表"})
            QCOMPARE(count(QString::fromUtf8(t)), qint64(stock ? 0 : 1));
        QCOMPARE(count(QStringLiteral("商品列表")), qint64(goods ? 0 : 1));
        if (!goods)
            QCOMPARE(one(QStringLiteral("select 数量 from 商品列表"), QStringLiteral("数量")),
                     QString(stock ? "0" : "5"));
        QCOMPARE(count(QStringLiteral("分店")), qint64(1));
        QCOMPARE(count(QStringLiteral("登陆")), qint64(1));
    }

    void resetIsAllOrNothing()
    {
        run(QStringLiteral("insert into 零售会员 (客户姓名) values ('张三')"));
        run(QStringLiteral("insert into 商品列表 (商品名称, 数量) values ('连衣裙', 5)"));
        run(QStringLiteral("drop table 积分兑换记录"));
        QVERIFY_THROWS_EXCEPTION(DbError, resetBusinessData(fx.dm->main(), {true, true, true}));
        QCOMPARE(count(QStringLiteral("零售会员")), qint64(1));
        QCOMPARE(count(QStringLiteral("商品列表")), qint64(1));
    }

    void standardButtonsSpeakChinese()
    {
        Msg::installChineseTranslations();
        QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("?"),
                        QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("取消"));
    }

    // Names and notes may hold emoji (members type them into their names); whatever font a
    // screen uses, the text falls back to one that draws them instead of empty boxes.
    void emojiHaveAFontThatDrawsThem()
    {
        for (const char32_t emoji : {U'\U0001F600', U'\U0001F338', U'\U0001F45A'}) {
            QTextLayout layout(QStringLiteral("王") + QString::fromUcs4(&emoji, 1), QApplication::font());
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            bool drawn = false;
            for (const QGlyphRun &run : layout.glyphRuns())
                drawn = drawn || run.rawFont().supportsCharacter(uint(emoji));
            QVERIFY2(drawn, qPrintable(QStringLiteral("no font draws U+%1").arg(uint(emoji), 0, 16)));
        }
    }

    void exitAskedFirst()
    {
        QVERIFY(doLogin(QStringLiteral("admin"), QString()));
        main->show();
        QCOMPARE(main->windowTitle(), QStringLiteral("澜岳店铺收银管理系统----版本号：2012.09.17.00.00"));
        fx.msg->answers = {false};
        main->close();
        QCOMPARE(fx.msg->last(), QStringLiteral("确实要离开吗？"));
        QVERIFY(main->isVisible());
        QVERIFY(!mainChild<QLabel>("LabelLunar")->text().isEmpty());
        QVERIFY(main->windowTitle().endsWith(QStringLiteral("----版本号：2012.09.17.00.00")));
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return ts::runPerEngine(argc, argv, [](Engine e) { return std::make_unique<TestShell>(e); });
}
#include "test_shell.moc"
