// Configuration files: INI reading and writing, the kf.ini password decoding, the run mode.
#include "core/PrintSwitches.h"
#include "core/TillSettings.h"
#include "db/IniFile.h"
#include "db/PasswordCodec.h"
#include "db/Udm.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using namespace db;
using namespace core;

class TestConfig : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    }

private slots:
    void decoding_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("plain");
        QTest::newRow("group of four") << QByteArray("TRE_") << QByteArray("abc");
        QTest::newRow("digit then group") << QByteArray("1TRE_") << QByteArray("1abc");
        QTest::newRow("digits only") << QByteArray("20120917") << QByteArray("20120917");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("single leftover byte") << QByteArray("TRE_T") << QByteArray("abc");
        QTest::newRow("two leftover bytes") << QByteArray("TRE_TR") << QByteArray("abca");
        QTest::newRow("byte below 60 restarts the group") << QByteArray("TR1E_") << QByteArray("a1&");
    }
    void decoding()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, plain);
        QCOMPARE(decodeStoredPassword(stored), plain);
    }

    void defaultDecodesToFiveBytes()
    {
        const QByteArray d = decodeStoredPassword("default");
        QCOMPARE(d.size(), 5);
        // d e f a -> three bytes by the formula, u l t -> two.
        const int A = 'd' - 60, B = 'e' - 60, C = 'f' - 60, D = 'a' - 60;
        QCOMPARE(quint8(d[0]), quint8(A * 4 + B / 16));
        QCOMPARE(quint8(d[1]), quint8((B % 16) * 16 + C / 4));
        QCOMPARE(quint8(d[2]), quint8((C % 4) * 64 + D));
    }

    void encodingRoundTrips_data()
    {
        QTest::addColumn<QByteArray>("plain");
        QTest::newRow("ascii") << QByteArray("abc");
        QTest::newRow("one tail byte") << QByteArray("secret1");
        QTest::newRow("two tail bytes") << QByteArray("pass12");
        QTest::newRow("chinese") << QStringLiteral("收银密码").toUtf8();
        QTest::newRow("every byte") << [] {
            QByteArray b;
            for (int i = 0; i < 256; ++i)
                b.append(char(i));
            return b;
        }();
    }
    void encodingRoundTrips()
    {
        QFETCH(QByteArray, plain);
        const QByteArray stored = encodeStoredPassword(plain);
        for (char c : stored)
            QVERIFY(quint8(c) >= 60 && quint8(c) < 124);
        QCOMPARE(decodeStoredPassword(stored), plain);
        QCOMPARE(encodeStoredPassword("abc"), QByteArray("TRE_"));
    }

    void iniReadRules()
    {
        const QString p =
            writeFile(QStringLiteral("sz.ini"),
                      "[程序全称]\n类型=default\n[公司简称]\n类型=\n[打印份数]\r\n类型 = 2 \r\n");
        IniFile ini(p);
        QCOMPARE(ini.read(QStringLiteral("程序全称"), QStringLiteral("类型")), QStringLiteral("default"));
        QCOMPARE(ini.read(QStringLiteral("公司简称"), QStringLiteral("类型")), QString(""));
        QCOMPARE(ini.read(QStringLiteral("打印份数"), QStringLiteral("类型")), QStringLiteral("2"));
        QCOMPARE(ini.read(QStringLiteral("网站"), QStringLiteral("类型")), QStringLiteral("default"));
        QCOMPARE(ini.read(QStringLiteral("程序全称"), QStringLiteral("值"), QStringLiteral("x")),
                 QStringLiteral("x"));
        IniFile missing(dir.filePath(QStringLiteral("none.ini")));
        QCOMPARE(missing.read(QStringLiteral("运行模式"), QStringLiteral("值")), QStringLiteral("default"));
    }

    void iniReadsWindowsChineseText()
    {
        QStringEncoder gb("GB18030");
        QVERIFY(gb.isValid());
        const QByteArray bytes = gb.encode(QStringLiteral("[运行模式]\r\n值=网络版\r\n"));
        IniFile ini(writeFile(QStringLiteral("gbk.ini"), bytes));
        QCOMPARE(ini.read(QStringLiteral("运行模式"), QStringLiteral("值")), QStringLiteral("网络版"));
    }

    void iniWriteKeepsOtherLines()
    {
        const QString p =
            writeFile(QStringLiteral("w.ini"), "; comment\n[打印份数]\n类型=1\n\n[其他]\n类型=x\n");
        {
            IniFile ini(p);
            QVERIFY_THROWS_NO_EXCEPTION(
                ini.write(QStringLiteral("打印份数"), QStringLiteral("类型"), QStringLiteral("3")));
            QVERIFY_THROWS_NO_EXCEPTION(
                ini.write(QStringLiteral("其他"), QStringLiteral("新键"), QStringLiteral("y")));
            QVERIFY_THROWS_NO_EXCEPTION(ini.write(QStringLiteral("默认自定义打印报表样式"),
                                                  QStringLiteral("类型"), QStringLiteral("样式二")));
        }
        {
            // A file that cannot be written says so instead of passing for saved.
            IniFile ini(
                QDir(writeFile(QStringLiteral("x.ini"), "")).filePath(QStringLiteral("../none/x.ini")));
            QVERIFY_THROWS_EXCEPTION(FileError, ini.write(QStringLiteral("打印份数"), QStringLiteral("类型"),
                                                          QStringLiteral("3")));
        }
        IniFile again(p);
        QCOMPARE(again.read(QStringLiteral("打印份数"), QStringLiteral("类型")), QStringLiteral("3"));
        QCOMPARE(again.read(QStringLiteral("其他"), QStringLiteral("类型")), QStringLiteral("x"));
        QCOMPARE(again.read(QStringLiteral("其他"), QStringLiteral("新键")), QStringLiteral("y"));
        QCOMPARE(again.read(QStringLiteral("默认自定义打印报表样式"), QStringLiteral("类型")),
                 QStringLiteral("样式二"));
        QFile f(p);
        f.open(QIODevice::ReadOnly);
        QVERIFY(f.readAll().startsWith("; comment\n"));
    }

    void runMode_data()
    {
        QTest::addColumn<QByteArray>("kf");
        QTest::addColumn<bool>("network");
        QTest::addColumn<QString>("password");
        QTest::newRow("no kf.ini") << QByteArray() << false << "";
        QTest::newRow("empty run mode") << QByteArray("[运行模式]\n值=\n") << false << "";
        QTest::newRow("other text") << QByteArray("[运行模式]\n值=单机\n") << false << "";
        QTest::newRow("network, password missing")
            << QByteArray("[运行模式]\n值=网络版\n") << true
            << QString::fromLatin1(decodeStoredPassword("default").toHex());
        QTest::newRow("network, encoded password")
            << QByteArray("[运行模式]\n值=网络版\n[密码]\n值=1TRE_\n[服务器]\n值=db.local:5433\n") << true
            << "1abc";
    }
    void runMode()
    {
        QFETCH(QByteArray, kf);
        QFETCH(bool, network);
        QFETCH(QString, password);
        QTemporaryDir d;
        if (!kf.isEmpty()) {
            QFile f(d.filePath(QStringLiteral("kf.ini")));
            f.open(QIODevice::WriteOnly);
            f.write(kf);
        }
        const ConnectionSettings s = ConnectionSettings::read(d.filePath(QStringLiteral("kf.ini")));
        QCOMPARE(s.network, network);
        if (network) {
            const PgSettings pg = s.pgSettings();
            QCOMPARE(pg.password, s.encodedPassword == QStringLiteral("default")
                                      ? QByteArray::fromHex(password.toLatin1())
                                      : password.toLatin1());
            if (s.server == QStringLiteral("db.local:5433")) {
                QCOMPARE(pg.host, QStringLiteral("db.local"));
                QCOMPARE(pg.port, QStringLiteral("5433"));
            } else {
                QCOMPARE(pg.host, QStringLiteral("default"));
                QCOMPARE(pg.database, QStringLiteral("default"));
            }
        }
    }

    void serverText_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("port");
        QTest::newRow("name") << "shop-server"
                              << "shop-server"
                              << "";
        QTest::newRow("name and port") << "shop-server:5433"
                                       << "shop-server"
                                       << "5433";
        QTest::newRow("IPv4 and port") << "192.168.1.10:5432"
                                       << "192.168.1.10"
                                       << "5432";
        QTest::newRow("IPv6") << "::1"
                              << "::1"
                              << "";
        QTest::newRow("IPv6 full") << "fe80::1:2"
                                   << "fe80::1:2"
                                   << "";
        QTest::newRow("IPv6 in brackets") << "[::1]"
                                          << "::1"
                                          << "";
        QTest::newRow("IPv6 with port") << "[::1]:5432"
                                        << "::1"
                                        << "5432";
        QTest::newRow("socket folder") << "/var/run/postgresql"
                                       << "/var/run/postgresql"
                                       << "";
        QTest::newRow("socket folder and port") << "/tmp/pg:55432"
                                                << "/tmp/pg"
                                                << "55432";
    }
    void serverText()
    {
        QFETCH(QString, server);
        QFETCH(QString, host);
        QFETCH(QString, port);
        ConnectionSettings s;
        s.network = true;
        s.server = server;
        const PgSettings pg = s.pgSettings();
        QCOMPARE(pg.host, host);
        QCOMPARE(pg.port, port);
    }

    // The system settings: a refusal writes nothing and leaves the context as it was; settings
    // that pass land in sz.ini and in the context.
    void tillSettings_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("copies");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("refusal"); // empty: saved
        QTest::newRow("unknown style") << "样式九" << 1 << "2"
                                       << "请选择小票样式";
        QTest::newRow("no copies") << "" << 0 << "2"
                                   << "小票打印份数必须在1到100之间";
        QTest::newRow("too many copies") << "" << 101 << "2"
                                         << "小票打印份数必须在1到100之间";
        QTest::newRow("rate zero") << "" << 1 << "0"
                                   << "积分比例必须是大于零的数字（消费多少元积1分）";
        QTest::newRow("rate not a figure") << "" << 1 << "两元"
                                           << "积分比例必须是大于零的数字（消费多少元积1分）";
        QTest::newRow("saved") << "样式二" << 3 << "2.5"
                               << "";
        QTest::newRow("saved, style kept") << "" << 100 << "10"
                                           << "";
    }
    void tillSettings()
    {
        QFETCH(QString, style);
        QFETCH(int, copies);
        QFETCH(QString, rate);
        QFETCH(QString, refusal);
        const QString ini = dir.filePath(QStringLiteral("sz-%1.ini").arg(QTest::currentDataTag()));
        OperatorContext ctx;
        ctx.receiptStyle = QStringLiteral("样式四");
        ctx.printCopies = QStringLiteral("1");
        TillSettings s;
        s.receiptStyle = style;
        s.printCopies = copies;
        s.pointsRate = rate;
        s.shopTitle = QStringLiteral("澜岳服饰");
        if (!refusal.isEmpty()) {
            try {
                saveTillSettings(s, ctx, ini);
                QFAIL("saved");
            } catch (const Refusal &r) {
                QCOMPARE(r.text, refusal);
            }
            QVERIFY(!QFile::exists(ini));
            QCOMPARE(ctx.printCopies, QStringLiteral("1"));
            QVERIFY(ctx.shopTitle.isEmpty());
            return;
        }
        saveTillSettings(s, ctx, ini);
        const QString styleStored = style.isEmpty() ? QStringLiteral("样式四") : style;
        IniFile stored(ini);
        QCOMPARE(stored.read(QStringLiteral("默认自定义打印报表样式"), QStringLiteral("类型")), styleStored);
        QCOMPARE(stored.read(QStringLiteral("打印份数"), QStringLiteral("类型")), QString::number(copies));
        QCOMPARE(stored.read(QStringLiteral("积分比例"), QStringLiteral("类型")),
                 Money::parse(rate).toString());
        QCOMPARE(ctx.receiptStyle, styleStored);
        QCOMPARE(ctx.printCopies, QString::number(copies));
        QCOMPARE(ctx.shopTitle, QStringLiteral("澜岳服饰"));
        QCOMPARE(ctx.pointsRate, Money::parse(rate));
    }

    // A file that cannot be written is a failure, not a refusal: it says why, and the settings
    // and the switches stay as they were.
    void settingsFileThatCannotBeWritten()
    {
        const QString ini = dir.filePath(QStringLiteral("no such folder/sz.ini"));
        OperatorContext ctx;
        ctx.printCopies = QStringLiteral("1");
        TillSettings s;
        s.printCopies = 2;
        s.pointsRate = QStringLiteral("1");
        const auto failure = [&](const std::function<void()> &write) -> QString {
            try {
                write();
            } catch (const Refusal &) {
                return QStringLiteral("refused");
            } catch (const AppError &e) {
                return e.text;
            }
            return QStringLiteral("written");
        };
        QVERIFY(failure([&] { saveTillSettings(s, ctx, ini); }).startsWith(QStringLiteral("设置保存失败：")));
        QCOMPARE(ctx.printCopies, QStringLiteral("1"));
        for (const auto &write : {std::function<void()>([&] { writePrintSwitch(ini, true); }),
                                  std::function<void()>([&] { writePreviewSwitch(ini, true); })}) {
            const QString why = failure(write);
            QVERIFY2(why != QStringLiteral("refused") && why != QStringLiteral("written") && !why.isEmpty(),
                     qPrintable(why));
        }
        QVERIFY(!QFile::exists(ini));
    }
};

QTEST_APPLESS_MAIN(TestConfig)
#include "test_config.moc"
