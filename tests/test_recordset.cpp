// The editable record set behind every master-data screen, on both engines.
#include "TestSupport.h"
#include "db/Query.h"
#include "db/RecordSet.h"
#include "db/Schema.h"

using namespace db;

class TestRecordSet : public QObject {
    Q_OBJECT
public:
    explicit TestRecordSet(Engine e) : engine(e) {}

private:
    Engine engine;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TDM> dm;

    QStringList column(const QString &sql) { return ts::firstColumn(dm->main(), sql); }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        dm = ts::startIn(engine, *dir);
    }
    void cleanup()
    {
        dm.reset();
        dir.reset();
    }

    void appendPostCancelAndEdit()
    {
        RecordSet rs(dm->main(), QStringLiteral("供货商"));
        rs.open();
        QVERIFY(rs.isEmpty());
        QCOMPARE(rs.current(), -1);

        rs.append();
        QCOMPARE(rs.state(), RecordSet::State::Insert);
        rs.setValue(QStringLiteral("供货商名称"), Value::text(QStringLiteral("杭州四季青")));
        rs.setValue(QStringLiteral("我方应付金额"),
                    rs.fromText(QStringLiteral("我方应付金额"), QStringLiteral("500.5")));
        QCOMPARE(column(QStringLiteral("select 供货商名称 from 供货商")),
                 QStringList()); // only in the buffer
        rs.post();
        QCOMPARE(rs.state(), RecordSet::State::Browse);
        QVERIFY(rs.value(QStringLiteral("id")).asInt() > 0);
        QCOMPARE(column(QStringLiteral("select 我方应付金额 from 供货商")), QStringList({"500.5"}));

        // A cancelled new row leaves no trace.
        rs.append();
        rs.setValue(QStringLiteral("供货商名称"), Value::text(QStringLiteral("作废")));
        QCOMPARE(rs.count(), 2);
        rs.cancel();
        QCOMPARE(rs.count(), 1);
        QCOMPARE(rs.current(), 0);

        // An edit is stored only by post; cancel restores the stored values.
        rs.setValue(QStringLiteral("联系人"), Value::text(QStringLiteral("王经理")));
        QCOMPARE(rs.state(), RecordSet::State::Edit);
        rs.cancel();
        QCOMPARE(rs.value(QStringLiteral("联系人")).asString(), QString());
        rs.edit();
        rs.setValue(QStringLiteral("联系人"), Value::text(QStringLiteral("王经理")));
        rs.post();
        QCOMPARE(column(QStringLiteral("select 联系人 from 供货商")), QStringList({"王经理"}));
        QCOMPARE(column(QStringLiteral("select 我方应付金额 from 供货商")), QStringList({"500.5"}));
    }

    void typedFiguresAreChecked()
    {
        RecordSet rs(dm->main(), QStringLiteral("客户类型"));
        rs.open();
        QCOMPARE(rs.columnKind(QStringLiteral("折扣率")), Value::Kind::Decimal);
        QCOMPARE(rs.columnKind(QStringLiteral("客户类型")), Value::Kind::Text);
        QCOMPARE(rs.fromText(QStringLiteral("折扣率"), QStringLiteral("9.5")).asString(),
                 QStringLiteral("9.5"));
        // A cleared figure is 0, never empty: an empty balance would stay empty under x = x + n.
        QCOMPARE(rs.fromText(QStringLiteral("折扣率"), QStringLiteral(" ")), Value::decimal(Decimal()));
        QVERIFY_THROWS_EXCEPTION(MoneyError, rs.fromText(QStringLiteral("折扣率"), QStringLiteral("九五折")));
        RecordSet goods(dm->main(), QStringLiteral("商品列表"));
        goods.open();
        QCOMPARE(goods.columnKind(QStringLiteral("零售价格")), Value::Kind::Decimal);
        QCOMPARE(goods.columnKind(QStringLiteral("数量")), Value::Kind::Decimal);
        QCOMPARE(goods.columnKind(QStringLiteral("id")), Value::Kind::Int);
        QCOMPARE(goods.fromText(QStringLiteral("id"), QString()), Value::integer(0));
        QVERIFY_THROWS_EXCEPTION(MoneyError, goods.fromText(QStringLiteral("id"), QStringLiteral("2.5")));
    }

    void refusalKeepsTheRowPending()
    {
        // A unique key of the stock table refuses a second row for the same key.
        Query(dm->main(),
              QStringLiteral("insert into 库存总表 (商品编码, 库房名称, 数量) values (1, '总仓', 5)"))
            .exec();
        RecordSet rs(dm->main(), QStringLiteral("库存总表"));
        rs.open();
        rs.append();
        rs.setValue(QStringLiteral("商品编码"), Value::integer(1));
        rs.setValue(QStringLiteral("库房名称"), Value::text(QStringLiteral("总仓")));
        QVERIFY_THROWS_EXCEPTION(DbError, rs.post());
        QCOMPARE(rs.state(), RecordSet::State::Insert);
        rs.setValue(QStringLiteral("库房名称"), Value::text(QStringLiteral("门店")));
        rs.post();
        QCOMPARE(column(QStringLiteral("select 库房名称 from 库存总表 order by id")),
                 QStringList({"总仓", "门店"}));
    }

    void deleteAndEmptySet()
    {
        RecordSet rs(dm->main(), QStringLiteral("品牌"));
        rs.open();
        QVERIFY_THROWS_EXCEPTION(DbError, rs.remove());
        for (const char *b : {"澜岳", "北城", "风尚"}) {
            rs.append();
            rs.setValue(QStringLiteral("品牌"), Value::text(QString::fromUtf8(b)));
            rs.post();
        }
        rs.setCurrent(1);
        rs.remove();
        QCOMPARE(column(QStringLiteral("select 品牌 from 品牌 order by id")), QStringList({"澜岳", "风尚"}));
        QCOMPARE(rs.count(), 2);
        QCOMPARE(rs.value(QStringLiteral("品牌")).asString(), QStringLiteral("风尚"));
    }

    void sortsAndSums()
    {
        Query ins(
            dm->main(),
            QStringLiteral("insert into 批发客户资料 (客户名称, 我方应收金额) values (:n, :我方应收金额)"));
        const QList<QPair<QString, QString>> rows = {{"丙", "10.5"}, {"甲", "2"}, {"乙", "100.25"}};
        for (const auto &[n, m] : rows)
            ins.bindText(QStringLiteral("n"), n)
                .bindMoney(QStringLiteral("我方应收金额"), Money::parse(m))
                .exec();
        RecordSet rs(dm->main(), QStringLiteral("批发客户资料"));
        rs.open();
        QCOMPARE(rs.sum(QStringLiteral("我方应收金额")), Decimal::parse(u"112.75"));
        rs.sortBy(QStringLiteral("我方应收金额 DESC"));
        QCOMPARE(rs.valueAt(0, QStringLiteral("客户名称")).asString(), QStringLiteral("乙"));
        QCOMPARE(rs.valueAt(2, QStringLiteral("客户名称")).asString(), QStringLiteral("甲"));
        rs.sortBy(QStringLiteral("我方应收金额"));
        QCOMPARE(rs.valueAt(0, QStringLiteral("我方应收金额")).asString(), QStringLiteral("2"));
        QVERIFY_THROWS_EXCEPTION(DbError, rs.sortBy(QStringLiteral("没有")));
    }

    void sizesKeepTheirOrderOfEntry()
    {
        RecordSet rs(dm->main(), QStringLiteral("商品尺码"));
        rs.open();
        for (const char *s : {"M", "L", "XL", "S"}) {
            rs.append();
            rs.setValue(QStringLiteral("尺码规则"), Value::text(QStringLiteral("女装")));
            rs.setValue(QStringLiteral("尺码"), Value::text(QString::fromLatin1(s)));
            rs.post();
        }
        RecordSet again(dm->main(), QStringLiteral("商品尺码"));
        again.open();
        QStringList order;
        for (int i = 0; i < again.count(); ++i)
            order << again.valueAt(i, QStringLiteral("尺码")).asString();
        QCOMPARE(order, QStringList({"M", "L", "XL", "S"}));
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return ts::runPerEngine(argc, argv, [](Engine e) { return std::make_unique<TestRecordSet>(e); });
}
#include "test_recordset.moc"
