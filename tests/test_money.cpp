// Exact money: parsing, shortest form, rounding ties to even, products and quotients and their kinds.
#include "db/Money.h"

#include <QTest>

using namespace db;

// clang-format off
template <class A, class B>
constexpr bool multiplies = requires(A a, B b) { a * b; };
template <class A, class B>
constexpr bool divides = requires(A a, B b) { a / b; };
// clang-format on

class TestMoney : public QObject {
    Q_OBJECT
private slots:
    void parseAndFormat_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("raw");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "87.12" << true << qint64(871200) << "87.12";
        QTest::newRow("whole") << "100" << true << qint64(1000000) << "100";
        QTest::newRow("zero") << "0" << true << qint64(0) << "0";
        QTest::newRow("trailing zeros") << "12.5000" << true << qint64(125000) << "12.5";
        QTest::newRow("negative") << "-0.5" << true << qint64(-5000) << "-0.5";
        QTest::newRow("plus sign, blanks") << "  +3.25 " << true << qint64(32500) << "3.25";
        QTest::newRow("leading point") << ".75" << true << qint64(7500) << "0.75";
        QTest::newRow("trailing point") << "5." << true << qint64(50000) << "5";
        QTest::newRow("tie rounds to even down") << "0.00005" << true << qint64(0) << "0";
        QTest::newRow("tie rounds to even up") << "0.00015" << true << qint64(2) << "0.0002";
        QTest::newRow("above tie") << "0.000051" << true << qint64(1) << "0.0001";
        QTest::newRow("negative tie") << "-2.00025" << true << qint64(-20002) << "-2.0002";
        QTest::newRow("large") << "922337203685477.5807" << true << qint64(9223372036854775807LL)
                               << "922337203685477.5807";
        QTest::newRow("too large") << "922337203685477.5808" << false << qint64(0) << "";
        QTest::newRow("empty") << "" << false << qint64(0) << "";
        QTest::newRow("letters") << "abc" << false << qint64(0) << "";
        QTest::newRow("number then letters") << "12a" << false << qint64(0) << "";
        QTest::newRow("two points") << "1.2.3" << false << qint64(0) << "";
        QTest::newRow("lone sign") << "-" << false << qint64(0) << "";
        QTest::newRow("lone point") << "." << false << qint64(0) << "";
        QTest::newRow("inner blank") << "1 000" << false << qint64(0) << "";
        QTest::newRow("comma") << "1,5" << false << qint64(0) << "";
        QTest::newRow("exponent") << "1e3" << false << qint64(0) << "";
    }
    void parseAndFormat()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, raw);
        QFETCH(QString, shown);
        auto m = Money::tryParse(text);
        QCOMPARE(m.has_value(), ok);
        if (!ok) {
            QVERIFY_THROWS_EXCEPTION(MoneyError, Money::parse(text));
            return;
        }
        QCOMPARE(m->raw(), raw);
        QCOMPARE(m->toString(), shown);
    }

    void badTextNamesTheText()
    {
        try {
            Money::parse(u"十元");
            QFAIL("no error");
        } catch (const MoneyError &e) {
            QVERIFY(e.text.contains(QStringLiteral("十元")));
        }
    }

    void arithmetic_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QChar>("op");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("result");
        QTest::newRow("sum") << "0.1" << QChar('+') << "0.2"
                             << "0.3";
        QTest::newRow("difference below zero") << "1" << QChar('-') << "1.0001"
                                               << "-0.0001";
        QTest::newRow("product exact") << "87.12" << QChar('*') << "3"
                                       << "261.36";
        QTest::newRow("discount 95%") << "99.99" << QChar('*') << "0.95"
                                      << "94.9905";
        QTest::newRow("product tie to even down") << "0.0005" << QChar('*') << "0.5"
                                                  << "0.0002";
        QTest::newRow("product tie to even up") << "0.0015" << QChar('*') << "0.5"
                                                << "0.0008";
        QTest::newRow("negative product tie") << "-0.0005" << QChar('*') << "0.5"
                                              << "-0.0002";
        QTest::newRow("quotient") << "100" << QChar('/') << "3"
                                  << "33.3333";
        QTest::newRow("quotient up") << "200" << QChar('/') << "3"
                                     << "66.6667";
        QTest::newRow("quotient tie even") << "0.0001" << QChar('/') << "2"
                                           << "0";
        QTest::newRow("quotient tie odd") << "0.0003" << QChar('/') << "2"
                                          << "0.0002";
        QTest::newRow("large product") << "900000000" << QChar('*') << "1000"
                                       << "900000000000";
    }
    void arithmetic()
    {
        QFETCH(QString, a);
        QFETCH(QChar, op);
        QFETCH(QString, b);
        QFETCH(QString, result);
        // An amount is added to an amount, and scaled by a plain number.
        const Money x = Money::parse(a);
        const Decimal factor = Decimal::parse(b);
        Money r;
        switch (op.toLatin1()) {
        case '+': r = x + Money::parse(b); break;
        case '-': r = x - Money::parse(b); break;
        case '*': r = x * factor; break;
        case '/': r = x / factor; break;
        }
        QCOMPARE(r.toString(), result);
    }

    // Each product and quotient has the kind it really is, rounded once like every other.
    void productsAndQuotientsKeepTheirKind()
    {
        const auto m = [](const char *t) { return Money::parse(QString::fromLatin1(t)); };
        const auto q = [](const char *t) { return Quantity::parse(QString::fromLatin1(t)); };
        const auto d = [](const char *t) { return Decimal::parse(QString::fromLatin1(t)); };
        const auto shown = [](auto f) { return qMakePair(f.toString(), decltype(f)::kind); };
        using K = FigureKind;
        const struct {
            const char *what;
            QPair<QString, FigureKind> got;
            const char *result;
            FigureKind kind;
        } cases[] = {
            {"price x pieces", shown(m("12.35") * q("2.5")), "30.875", K::Money},
            {"pieces x price", shown(q("2.5") * m("12.35")), "30.875", K::Money},
            {"amount x rate", shown(m("99.99") * d("0.95")), "94.9905", K::Money},
            {"rate x amount", shown(d("0.95") * m("99.99")), "94.9905", K::Money},
            {"pieces x factor", shown(q("3") * d("0.3333")), "0.9999", K::Quantity},
            {"factor x pieces", shown(d("0.3333") * q("3")), "0.9999", K::Quantity},
            {"number x number, tie to even", shown(d("0.0005") * d("0.5")), "0.0002", K::Number},
            {"amount / amount", shown(m("100") / m("3")), "33.3333", K::Number},
            {"amount / pieces", shown(m("100") / q("6")), "16.6667", K::Money},
            {"amount / rate, tie to even", shown(m("0.0003") / d("2")), "0.0002", K::Money},
            {"pieces / pieces", shown(q("1") / q("8")), "0.125", K::Number},
            {"pieces / factor, tie to even", shown(q("0.0001") / d("2")), "0", K::Quantity},
            {"number / number", shown(d("2") / d("3")), "0.6667", K::Number},
            {"price x rate / 100", shown(m("99.99").mulDiv(d("95"), d("100"))), "94.9905", K::Money},
            {"a x b / c rounds once", shown(m("0.0001").mulDiv(d("0.5"), d("0.3"))), "0.0002", K::Money},
            {"discount x 100 / amount", shown(m("0.05").mulDiv(d("100"), m("0.15"))), "33.3333", K::Number},
        };
        for (const auto &c : cases)
            QVERIFY2(c.got == qMakePair(QString::fromLatin1(c.result), c.kind),
                     qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(c.what), c.got.first)));
    }

    // Pairs that mean nothing do not compile.
    void meaninglessProductsDoNotCompile()
    {
        static_assert(!multiplies<Money, Money>);
        static_assert(!multiplies<Quantity, Quantity>);
        static_assert(!divides<Quantity, Money>);
        static_assert(!divides<Decimal, Money>);
        static_assert(!divides<Decimal, Quantity>);
        static_assert(multiplies<Money, Quantity> && divides<Money, Money>);
    }

    void overflowAndZeroDivisionAreRefused()
    {
        const Money big = Money::parse(u"900000000000000");
        QVERIFY_THROWS_EXCEPTION(MoneyError, big * Decimal::fromInt(100));
        QVERIFY_THROWS_EXCEPTION(MoneyError, big + big);
        QVERIFY_THROWS_EXCEPTION(MoneyError, Money::fromInt(1) / Money());
        QVERIFY_THROWS_EXCEPTION(MoneyError, Money::fromInt(1).mulDiv(Decimal::fromInt(1), Decimal()));
    }

    void conversions()
    {
        QCOMPARE(Money::fromDouble(9.5).toString(), QStringLiteral("9.5"));
        QCOMPARE(Money::fromDouble(0.1 + 0.2).toString(), QStringLiteral("0.3"));
        QCOMPARE(Money::fromDouble(1.00005).toString(),
                 QStringLiteral("1")); // shortest form 1.00005: tie to even
        QCOMPARE(Money::parse(u"2.5").roundToInt(), qint64(2));
        QCOMPARE(Money::parse(u"3.5").roundToInt(), qint64(4));
        QCOMPARE(Money::parse(u"-2.5").roundToInt(), qint64(-2));
        QCOMPARE(Money::parse(u"87.125").toFixed(2), QStringLiteral("87.12"));
        QCOMPARE(Money::parse(u"87.135").toFixed(2), QStringLiteral("87.14"));
        QCOMPARE(Money::parse(u"5").toFixed(2), QStringLiteral("5.00"));
        QCOMPARE(Money::parse(u"-1.005").toFixed(2), QStringLiteral("-1.00"));
        QVERIFY(Money::parse(u"1.5") > Money::parse(u"1.4999"));
    }
};

QTEST_APPLESS_MAIN(TestMoney)
#include "test_money.moc"
