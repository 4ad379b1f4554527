// The master-data screens driven through their real widgets, on both engines: the pattern once
// on the brand screens, then what each screen does differently.
#include "TestSupport.h"
#include "app/Screens.h"
#include "core/OperatorContext.h"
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
#include "members/Ukehu_leixing_list.h"
#include "members/Upifa_kehu_list.h"
#include "shell/MasterData.h"
#include "shell/Umain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

using namespace db;
using namespace core;
using namespace ui;
using namespace app;

class TestMasterData : public QObject {
    Q_OBJECT
public:
    explicit TestMasterData(Engine e) : fx(e) {}

private:
    ts::ScreenFixture fx;

    void run(const QString &sql) { fx.run(sql); }
    QStringList column(const QString &sql) { return ts::firstColumn(fx.dm->main(), sql); }

    // Clicks the panel's `button` ("ButtonAdd" 新增, "ButtonEdit" 修改); `inEditor` then works in
    // the modal editor it opens, which is closed afterwards if the steps left it open.
    void withEditor(MasterListPanel *panel, const QString &button,
                    const std::function<void(MasterEditor *)> &inEditor)
    {
        bool ran = false;
        QTimer::singleShot(0, this, [&] {
            auto *editor = qobject_cast<MasterEditor *>(QApplication::activeModalWidget());
            QVERIFY2(editor, "no editor opened");
            ran = true;
            inEditor(editor);
            if (editor->isVisible())
                editor->reject();
        });
        ts::child<QPushButton>(panel, button)->click();
        QVERIFY(ran);
    }

    static void type(MasterEditor *e, const QString &column, const QString &text)
    {
        QWidget *w = e->field(column);
        QVERIFY2(w, qPrintable(column));
        if (auto *l = qobject_cast<QLineEdit *>(w)) {
            l->clear();
            // Chinese arrives as an input method commits it.
            QInputMethodEvent ev;
            ev.setCommitString(text);
            QApplication::sendEvent(l, &ev);
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            c->setEditText(text);
        } else if (auto *m = qobject_cast<QPlainTextEdit *>(w)) {
            m->setPlainText(text);
        }
    }

    // An editor's "确定" and "取消" (whatever their captions), first and second of its buttons.
    static QPushButton *okOf(MasterEditor *e) { return ts::child<QPushButton>(e, QStringLiteral("Button1")); }
    static QPushButton *cancelOf(MasterEditor *e)
    {
        return ts::child<QPushButton>(e, QStringLiteral("Button2"));
    }

    static QString titleOf(MasterListPanel *p, int col)
    {
        return p->records()->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
    }

private slots:
    void init() { fx.start(); }
    void cleanup() { fx.stop(); }

    void patternAppendCancelCloseDelete()
    {
        TFpinpai_list list(*fx.dm);
        list.show();
        MasterListPanel *p = ts::panel(&list);
        QCOMPARE(titleOf(p, 0), QStringLiteral("品牌"));

        // Append and post, with Enter in the field acting as 确定.
        withEditor(p, QStringLiteral("ButtonAdd"), [&](MasterEditor *e) {
            QCOMPARE(e->windowTitle(), QStringLiteral("品牌编辑"));
            type(e, QStringLiteral("品牌"), QStringLiteral("澜岳"));
            QTest::keyClick(e->field(QStringLiteral("品牌")), Qt::Key_Return);
            QVERIFY(!e->isVisible());
        });
        QCOMPARE(column(QStringLiteral("select 品牌 from 品牌")), QStringList({"澜岳"}));
        QCOMPARE(p->records()->count(), 1);

        // 取消 and the close box both discard the new row.
        withEditor(p, QStringLiteral("ButtonAdd"), [&](MasterEditor *e) {
            type(e, QStringLiteral("品牌"), QStringLiteral("作废一"));
            cancelOf(e)->click();
        });
        withEditor(p, QStringLiteral("ButtonAdd"), [&](MasterEditor *e) {
            type(e, QStringLiteral("品牌"), QStringLiteral("作废二"));
            e->close();
        });
        QCOMPARE(column(QStringLiteral("select 品牌 from 品牌")), QStringList({"澜岳"}));
        QCOMPARE(p->records()->count(), 1);

        // Delete: declined, then given.
        fx.msg->answers = {false};
        ts::child<QPushButton>(p, QStringLiteral("ButtonDelete"))->click();
        QCOMPARE(fx.msg->last(), QStringLiteral("确实要删除吗？"));
        QCOMPARE(column(QStringLiteral("select count(*) from 品牌")), QStringList({"1"}));
        ts::child<QPushButton>(p, QStringLiteral("ButtonDelete"))->click();
        QCOMPARE(column(QStringLiteral("select count(*) from 品牌")), QStringList({"0"}));
        QCOMPARE(p->records()->count(), 0);
        // On the empty list the data layer refuses with its own words.
        fx.msg->clear();
        ts::child<QPushButton>(p, QStringLiteral("ButtonDelete"))->click();
        QCOMPARE(fx.msg->messages.size(), 2);
        QVERIFY(fx.msg->last() != QStringLiteral("确实要删除吗？"));
        // Every showing reloads.
        run(QStringLiteral("insert into 品牌 (品牌) values ('北城')"));
        list.hide();
        list.show();
        QCOMPARE(p->records()->count(), 1);
        ts::child<QPushButton>(p, QStringLiteral("ButtonExit"))->click();
        QVERIFY(!list.isVisible());
    }

    void patternInPlaceEditSortAndFooter()
    {
        run(QStringLiteral(
            "insert into 库房名称 (所属分店, 库房名称) values ('总部', '总仓'), ('东门店', '东仓')"));
        TFkufang_list list(*fx.dm);
        list.show();
        MasterListPanel *p = ts::panel(&list);
        QTableView *grid = p->grid();
        // Type over a cell, then leave the row: the change is stored.
        grid->setCurrentIndex(p->records()->index(0, 1));
        QVERIFY(p->records()->setData(p->records()->index(0, 1), QStringLiteral("总仓一"), Qt::EditRole));
        QCOMPARE(column(QStringLiteral("select 库房名称 from 库房名称 order by id")),
                 QStringList({"总仓", "东仓"}));
        grid->setCurrentIndex(p->records()->index(1, 1));
        QCOMPARE(column(QStringLiteral("select 库房名称 from 库房名称 order by id")),
                 QStringList({"总仓一", "东仓"}));
        // An edit still in the grid when the screen closes is stored too.
        QVERIFY(p->records()->setData(p->records()->index(1, 1), QStringLiteral("东仓二"), Qt::EditRole));
        ts::child<QPushButton>(p, QStringLiteral("ButtonExit"))->click();
        QCOMPARE(column(QStringLiteral("select 库房名称 from 库房名称 order by id")),
                 QStringList({"总仓一", "东仓二"}));

        // Sorting by a click on a column title, and a summed footer, where a screen asks for them.
        Query ins(
            fx.dm->main(),
            QStringLiteral("insert into 批发客户资料 (客户名称, 我方应收金额) values (:n, :我方应收金额)"));
        for (const auto &[n, m] : QList<QPair<QString, QString>>{{"乙", "20"}, {"甲", "5.5"}, {"丙", "100"}})
            ins.bindText(QStringLiteral("n"), n)
                .bindMoney(QStringLiteral("我方应收金额"), Money::parse(m))
                .exec();
        TFpifa_kehu_list customers(*fx.dm);
        customers.show();
        MasterListPanel *c = ts::panel(&customers);
        c->setSortable(true);
        c->setFooterSums({QStringLiteral("我方应收金额")});
        QVERIFY(ts::child<QLabel>(c, QStringLiteral("Footer"))->text().contains(QStringLiteral("125.5")));
        QHeaderView *header = c->grid()->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(4) + 5, 5));
        const Value first = c->records()->valueAt(0, QStringLiteral("我方应收金额"));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(4) + 5, 5));
        const Value then = c->records()->valueAt(0, QStringLiteral("我方应收金额"));
        QCOMPARE(QSet<QString>({first.asString(), then.asString()}), QSet<QString>({"5.5", "100"}));

        // A figure column in the grid refuses text that is not a figure.
        run(QStringLiteral("insert into 客户类型 (客户类型, 折扣率) values ('银卡', 9.5)"));
        TFkehu_leixing_list types(*fx.dm);
        types.show();
        ts::panel(&types)->setEditableInGrid(true);
        QVERIFY(!ts::panel(&types)->records()->setData(ts::panel(&types)->records()->index(0, 1),
                                                       QStringLiteral("九折"), Qt::EditRole));
        QCOMPARE(fx.msg->last(), QStringLiteral("“九折”不是有效的数字"));
        QCOMPARE(ts::panel(&types)->records()->state(), RecordSet::State::Browse);
    }

    void goodsEditorChecks()
    {
        run(QStringLiteral("insert into 颜色组 (颜色组) values ('空组'), ('基本色')"));
        run(QStringLiteral("insert into 颜色列表 (颜色组, 颜色) values ('基本色', '黑'), ('基本色', '白')"));
        run(QStringLiteral("insert into 尺码规则 (尺码规则) values ('字母码')"));
        run(QStringLiteral("insert into 商品类型 (商品类型) values ('连衣裙')"));
        run(QStringLiteral("insert into 品牌 (品牌) values ('澜岳')"));
        TFshangpin_list list(*fx.dm);
        list.show();
        MasterListPanel *p = ts::panel(&list);
        QCOMPARE(titleOf(p, 0), QStringLiteral("自动编码"));
        QCOMPARE(titleOf(p, 7), QStringLiteral("备注"));

        withEditor(p, QStringLiteral("ButtonAdd"), [&](MasterEditor *e) {
            auto *brand = qobject_cast<QComboBox *>(e->field(QStringLiteral("品牌")));
            QCOMPARE(brand->count(), 1);
            QCOMPARE(brand->itemText(0), QStringLiteral("澜岳"));
            type(e, QStringLiteral("商品名称"), QStringLiteral("修身连衣裙"));
            okOf(e)->click();
            QCOMPARE(fx.msg->last(), QStringLiteral("请填写商品货号"));
            QCOMPARE(e->focusWidget(), e->field(QStringLiteral("货号")));
            type(e, QStringLiteral("货号"), QStringLiteral("  ")); // blanks pass: no trimming
            type(e, QStringLiteral("颜色组"), QStringLiteral("空组"));
            okOf(e)->click();
            QCOMPARE(fx.msg->last(), QStringLiteral("保存失败，您选择的颜色组没有设置明细颜色！！"));
            type(e, QStringLiteral("颜色组"), QStringLiteral("基本色"));
            type(e, QStringLiteral("零售价格"), QStringLiteral("八十"));
            okOf(e)->click();
            QCOMPARE(fx.msg->last(), QStringLiteral("“八十”不是有效的数字"));
            QVERIFY(e->isVisible());
        });
        // Closing after refused saves drops the new row entirely.
        QCOMPARE(column(QStringLiteral("select count(*) from 商品列表")), QStringList({"0"}));
        QCOMPARE(p->records()->count(), 0);

        withEditor(p, QStringLiteral("ButtonAdd"), [&](MasterEditor *e) {
            type(e, QStringLiteral("商品名称"), QStringLiteral("修身连衣裙"));
            type(e, QStringLiteral("货号"), QStringLiteral("LY001"));
            type(e, QStringLiteral("颜色组"), QStringLiteral("基本色"));
            type(e, QStringLiteral("商品类别"), QStringLiteral("手写类别"));
            type(e, QStringLiteral("零售价格"), QStringLiteral("87.12"));
            okOf(e)->click();
            QVERIFY(!e->isVisible());
        });
        Query g(fx.dm->main(), QStringLiteral("select * from 商品列表"));
        g.open();
        QCOMPARE(g.rowCount(), 1);
        QVERIFY(g.integer(QStringLiteral("id")) > 0);
        QCOMPARE(g.integer(QStringLiteral("数量")), qint64(0));
        QCOMPARE(g.str(QStringLiteral("零售价格")), QStringLiteral("87.12"));
        QCOMPARE(g.str(QStringLiteral("商品类别")), QStringLiteral("手写类别"));
        QCOMPARE(p->records()->value(QStringLiteral("id")).asInt(), g.integer(QStringLiteral("id")));

        // Editing and closing restores the stored values.
        withEditor(p, QStringLiteral("ButtonEdit"), [&](MasterEditor *e) {
            QCOMPARE(e->fieldText(QStringLiteral("货号")), QStringLiteral("LY001"));
            type(e, QStringLiteral("货号"), QString());
            okOf(e)->click();
            e->close();
        });
        QCOMPARE(p->records()->value(QStringLiteral("货号")).asString(), QStringLiteral("LY001"));
        QCOMPARE(column(QStringLiteral("select 货号 from 商品列表")), QStringList({"LY001"}));

        // Deleting an article leaves its stock rows.
        run(QStringLiteral("insert into 库存总表 (商品编码, 库房名称, 数量) values (%1, '总仓', 3)")
                .arg(g.integer(QStringLiteral("id"))));
        ts::child<QPushButton>(p, QStringLiteral("ButtonDelete"))->click();
        QCOMPARE(column(QStringLiteral("select count(*) from 商品列表")), QStringList({"0"}));
        QCOMPARE(column(QStringLiteral("select count(*) from 库存总表")), QStringList({"1"}));
    }

    void sizesScreen()
    {
        TFshangpin_chima screen(*fx.dm);
        screen.show();
        QCOMPARE(ts::child<QTabWidget>(&screen, QStringLiteral("PageControl1"))->currentIndex(),
                 1); // first showing: the sizes
        MasterListPanel *rules = ts::panel(&screen, 0), *sizes = ts::panel(&screen, 1);
        ts::child<QPushButton>(rules, QStringLiteral("ButtonDelete"))->click();
        QCOMPARE(fx.msg->last(), QStringLiteral("没有尺码规则可以删除"));
        ts::child<QPushButton>(sizes, QStringLiteral("ButtonDelete"))->click();
        QCOMPARE(fx.msg->last(), QStringLiteral("没有尺码规则可以删除"));

        withEditor(rules, QStringLiteral("ButtonAdd"), [&](MasterEditor *e) {
            type(e, QStringLiteral("尺码规则"), QStringLiteral("字母码"));
            QTest::keyClick(e->field(QStringLiteral("尺码规则")), Qt::Key_Return); // nothing special here
            QVERIFY(e->isVisible());
            okOf(e)->click();
        });
        for (const char *s : {"M", "L", "XL", "S"})
            withEditor(sizes, QStringLiteral("ButtonAdd"), [&](MasterEditor *e) {
                auto *rule = qobject_cast<QComboBox *>(e->field(QStringLiteral("尺码规则")));
                QCOMPARE(rule->count(), 1);
                rule->setCurrentIndex(0);
                type(e, QStringLiteral("尺码"), QString::fromLatin1(s));
                QTest::keyClick(e->field(QStringLiteral("尺码")), Qt::Key_Return);
            });
        // A size for a rule typed by hand is kept as typed.
        withEditor(sizes, QStringLiteral("ButtonAdd"), [&](MasterEditor *e) {
            type(e, QStringLiteral("尺码规则"), QStringLiteral("手写规则"));
            type(e, QStringLiteral("尺码"), QStringLiteral("均码"));
            okOf(e)->click();
        });
        QCOMPARE(column(QStringLiteral("select 尺码 from 商品尺码 where 尺码规则='字母码' order by id")),
                 QStringList({"M", "L", "XL", "S"}));
        QCOMPARE(sizes->records()->count(), 5);
        QCOMPARE(sizes->records()->valueAt(3, QStringLiteral("尺码")).asString(), QStringLiteral("S"));
        // Deleting the rule keeps its sizes.
        ts::child<QTabWidget>(&screen, QStringLiteral("PageControl1"))->setCurrentIndex(0);
        ts::child<QPushButton>(rules, QStringLiteral("ButtonDelete"))->click();
        QCOMPARE(column(QStringLiteral("select count(*) from 尺码规则")), QStringList({"0"}));
        QCOMPARE(column(QStringLiteral("select count(*) from 商品尺码")), QStringList({"5"}));
        // The screen keeps the tab last used.
        screen.hide();
        screen.show();
        QCOMPARE(ts::child<QTabWidget>(&screen, QStringLiteral("PageControl1"))->currentIndex(), 0);
    }

    void coloursScreen()
    {
        TFyanse_list screen(*fx.dm);
        screen.show();
        QCOMPARE(ts::child<QTabWidget>(&screen, QStringLiteral("PageControl1"))->currentIndex(), 0);
        withEditor(ts::panel(&screen, 0), QStringLiteral("ButtonAdd"), [&](MasterEditor *e) {
            type(e, QStringLiteral("颜色组"), QStringLiteral("基本色"));
            QTest::keyClick(e->field(QStringLiteral("颜色组")), Qt::Key_Return);
        });
        ts::child<QTabWidget>(&screen, QStringLiteral("PageControl1"))->setCurrentIndex(1);
        for (const char *c : {"黑", "白", "灰"})
            withEditor(ts::panel(&screen, 1), QStringLiteral("ButtonAdd"), [&](MasterEditor *e) {
                qobject_cast<QComboBox *>(e->field(QStringLiteral("颜色组")))->setCurrentIndex(0);
                type(e, QStringLiteral("颜色"), QString::fromUtf8(c));
                QTest::keyClick(e->field(QStringLiteral("颜色")), Qt::Key_Return);
            });
        QCOMPARE(column(QStringLiteral("select 颜色 from 颜色列表 where 颜色组='基本色' order by id")),
                 QStringList({"黑", "白", "灰"}));
        screen.hide();
        screen.show();
        QCOMPARE(ts::child<QTabWidget>(&screen, QStringLiteral("PageControl1"))->currentIndex(),
                 0); // always opens on the groups
    }

    void lookupScreensDiffer()
    {
        // Categories: the editor's second button reads 退出.
        TFshangpin_leibie categories(*fx.dm);
        categories.show();
        withEditor(ts::panel(&categories), QStringLiteral("ButtonAdd"), [&](MasterEditor *e) {
            QCOMPARE(cancelOf(e)->text(), QStringLiteral("退出"));
            type(e, QStringLiteral("商品类型"), QStringLiteral("连衣裙"));
            okOf(e)->click();
        });
        QCOMPARE(column(QStringLiteral("select 商品类型 from 商品类型")), QStringList({"连衣裙"}));

        // Branches and warehouses: 修改, and the warehouse's branch list.
        TFfendian_shezhi branches(*fx.dm);
        branches.show();
        withEditor(ts::panel(&branches), QStringLiteral("ButtonAdd"), [&](MasterEditor *e) {
            type(e, QStringLiteral("分店"), QStringLiteral("东门店"));
            okOf(e)->click();
        });
        withEditor(ts::panel(&branches), QStringLiteral("ButtonEdit"), [&](MasterEditor *e) {
            QCOMPARE(e->fieldText(QStringLiteral("分店")), QStringLiteral("东门店"));
            type(e, QStringLiteral("分店"), QStringLiteral("东门分店"));
            okOf(e)->click();
        });
        QCOMPARE(column(QStringLiteral("select 分店 from 分店")), QStringList({"东门分店"}));
        TFkufang_list warehouses(*fx.dm);
        warehouses.show();
        withEditor(ts::panel(&warehouses), QStringLiteral("ButtonAdd"), [&](MasterEditor *e) {
            auto *branch = qobject_cast<QComboBox *>(e->field(QStringLiteral("所属分店")));
            QCOMPARE(branch->count(), 2);
            QCOMPARE(branch->itemText(0), QStringLiteral("总部"));
            QCOMPARE(branch->itemText(1), QStringLiteral("东门分店"));
            branch->setCurrentIndex(1);
            type(e, QStringLiteral("库房名称"), QStringLiteral("东仓"));
            QTest::keyClick(e->field(QStringLiteral("库房名称")), Qt::Key_Return);
        });
        QCOMPARE(column(QStringLiteral("select 所属分店 from 库房名称")), QStringList({"东门分店"}));
    }

    void keyboardAlone()
    {
        run(QStringLiteral("insert into 商品类型 (商品类型) values ('上衣'), ('裙装')"));
        TFshangpin_list list(*fx.dm);
        list.show();
        QApplication::setActiveWindow(&list);
        MasterListPanel *p = ts::panel(&list);
        p->grid()->setFocus();
        // Tab leaves the grid for the buttons, and Enter presses the focused button.
        QTest::keyClick(p->grid(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ts::child<QPushButton>(p, QStringLiteral("ButtonAdd")));
        bool opened = false;
        QTimer::singleShot(0, this, [&] {
            auto *e = qobject_cast<MasterEditor *>(QApplication::activeModalWidget());
            QVERIFY(e);
            opened = true;
            // A drop-down that opens empty takes its first entry on Down.
            auto *kind = qobject_cast<QComboBox *>(e->field(QStringLiteral("商品类别")));
            QCOMPARE(kind->currentText(), QString());
            QTest::keyClick(kind, Qt::Key_Down);
            QCOMPARE(kind->currentText(), QStringLiteral("上衣"));
            e->reject();
        });
        QTest::keyClick(ts::child<QPushButton>(p, QStringLiteral("ButtonAdd")), Qt::Key_Return);
        QVERIFY(opened);
    }

    void memberTypes()
    {
        TFkehu_leixing_list list(*fx.dm);
        list.show();
        withEditor(ts::panel(&list), QStringLiteral("ButtonAdd"), [&](MasterEditor *e) {
            QCOMPARE(e->fieldText(QStringLiteral("折扣率")), QStringLiteral("10"));
            auto *note = e->findChild<QLabel *>(QStringLiteral("Note折扣率"));
            QVERIFY(note && note->isVisible() && note->text().contains(QStringLiteral("不打折")));
            type(e, QStringLiteral("客户类型"), QStringLiteral("普通会员"));
            okOf(e)->click();
        });
        withEditor(ts::panel(&list), QStringLiteral("ButtonAdd"), [&](MasterEditor *e) {
            type(e, QStringLiteral("客户类型"), QStringLiteral("银卡会员"));
            type(e, QStringLiteral("折扣率"), QStringLiteral("九五"));
            okOf(e)->click();
            QCOMPARE(fx.msg->last(), QStringLiteral("“九五”不是有效的数字"));
            type(e, QStringLiteral("折扣率"), QStringLiteral("9.5"));
            okOf(e)->click();
        });
        QCOMPARE(column(QStringLiteral("select 折扣率 from 客户类型 order by id")),
                 QStringList({"10", "9.5"}));
    }

    void partners()
    {
        TFpifa_kehu_list customers(*fx.dm);
        customers.show();
        withEditor(ts::panel(&customers), QStringLiteral("ButtonAdd"), [&](MasterEditor *e) {
            QVERIFY(e->field(QStringLiteral("我方应收金额"))->isVisible());
            type(e, QStringLiteral("客户名称"), QStringLiteral("   "));
            okOf(e)->click();
            QCOMPARE(fx.msg->last(), QStringLiteral("客户姓名不能为空"));
            QVERIFY(e->isVisible());
            type(e, QStringLiteral("客户名称"), QStringLiteral("阳光服饰"));
            type(e, QStringLiteral("备注"), QStringLiteral("第一行\n第二行"));
            type(e, QStringLiteral("我方应收金额"), QStringLiteral("500"));
            okOf(e)->click();
        });
        withEditor(ts::panel(&customers), QStringLiteral("ButtonAdd"), [&](MasterEditor *e) {
            type(e, QStringLiteral("客户名称"), QStringLiteral("丽人坊"));
            okOf(e)->click();
        });
        QCOMPARE(column(QStringLiteral("select 我方应收金额 from 批发客户资料 order by id")),
                 QStringList({"500", "0"}));
        QCOMPARE(column(QStringLiteral("select 备注 from 批发客户资料 order by id")).first(),
                 QStringLiteral("第一行\n第二行"));

        Query(
            fx.dm->main(),
            QStringLiteral("insert into 供货商 (供货商名称, 我方应付金额) values ('四季青', :我方应付金额)"))
            .bindMoney(QStringLiteral("我方应付金额"), Money::fromInt(800))
            .exec();
        TFgonghuoshang_list suppliers(*fx.dm);
        suppliers.show();
        withEditor(ts::panel(&suppliers), QStringLiteral("ButtonEdit"), [&](MasterEditor *e) {
            QVERIFY(!e->field(QStringLiteral("我方应付金额"))->isVisible());
            type(e, QStringLiteral("联系人"), QStringLiteral("王经理"));
            okOf(e)->click();
        });
        withEditor(ts::panel(&suppliers), QStringLiteral("ButtonAdd"),
                   [&](MasterEditor *e) { okOf(e)->click(); });
        QCOMPARE(column(QStringLiteral("select 我方应付金额 from 供货商 order by id")),
                 QStringList({"800", "0"}));
        QCOMPARE(column(QStringLiteral("select 联系人 from 供货商 order by id")).first(),
                 QStringLiteral("王经理"));
        QCOMPARE(column(QStringLiteral("select 供货商名称 from 供货商 order by id")).last(), QString());
    }

    void assistantsAndRegionsFromTheMenu()
    {
        OperatorContext ctx;
        ctx.operatorName = QStringLiteral("admin");
        ctx.right1 = QStringLiteral("111111101");
        TFmain main;
        main.attach(fx.dm.get(), &ctx);
        installScreens(main, *fx.dm, ctx);
        main.applyRights();
        QAction *assistants = ts::menuItem(&main, QStringLiteral("基础资料"), QStringLiteral("导购员设置"));
        QVERIFY(assistants && !assistants->isEnabled());
        QVERIFY(ts::menuItem(&main, QStringLiteral("基础资料"), QStringLiteral("区域设置"))->isEnabled());
        QVERIFY(ts::menuItem(&main, QStringLiteral("客户资料"), QStringLiteral("批发客户"))->isEnabled()
                == false);
        ctx.right1 = QString(20, QLatin1Char('1'));
        main.applyRights();
        QVERIFY(assistants->isEnabled());

        TFdaogouyuan_list list(*fx.dm);
        list.show();
        withEditor(ts::panel(&list), QStringLiteral("ButtonAdd"), [&](MasterEditor *e) {
            okOf(e)->click();
            QCOMPARE(fx.msg->last(), QStringLiteral("请输入导购员姓名"));
            type(e, QStringLiteral("姓名"), QStringLiteral("小王"));
            QTest::keyClick(e->field(QStringLiteral("姓名")), Qt::Key_Return);
        });
        QCOMPARE(column(QStringLiteral("select 姓名 from 导购员")), QStringList({"小王"}));
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return ts::runPerEngine(argc, argv, [](Engine e) { return std::make_unique<TestMasterData>(e); });
}
#include "test_masterdata.moc"
