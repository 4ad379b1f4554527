// The readers of files that come from outside (the INI files a shop copies between machines, the
// member spreadsheets it imports) fed damaged versions of good files for a fixed time. Under the
// sanitizer build any invalid access ends the program; in either build the only way a reader
// may refuse a file is its own error with a message. LANYUE_FUZZ_SECONDS sets the time of each
// (default 3), LANYUE_FUZZ_SEED the start of the random sequence (printed, to repeat a run).
#include "core/XlsxReader.h"
#include "core/XlsxWriter.h"
#include "db/IniFile.h"
#include "db/Udm.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <zip.h>

using namespace db;
using namespace core;

namespace {

qint64 budgetMs()
{
    bool ok = false;
    const qint64 s = qEnvironmentVariable("LANYUE_FUZZ_SECONDS").toLongLong(&ok);
    return (ok && s > 0 ? s : 3) * 1000;
}

quint64 seed()
{
    bool ok = false;
    const quint64 s = qEnvironmentVariable("LANYUE_FUZZ_SEED").toULongLong(&ok);
    return ok ? s : QRandomGenerator::global()->generate64();
}

// Pieces of the formats that random bytes would rarely hit on their own.
const QList<QByteArray> &tokens()
{
    static const QList<QByteArray> t = {"<c r=\"A1\" t=\"s\"><v>",
                                        "</v></c>",
                                        "<row r=\"0\">",
                                        "<row r=\"1048577\">",
                                        "</row>",
                                        "t=\"inlineStr\"><is><t>",
                                        "</t></is>",
                                        "s=\"9999\"",
                                        "r=\"XFD1\"",
                                        "r=\"XFE1\"",
                                        "r=\"\"",
                                        "<v>99999999999999999999</v>",
                                        "<v>-1e308</v>",
                                        "<v>NaN</v>",
                                        "<v>2958466</v>",
                                        "&amp;",
                                        "&#0;",
                                        "&#xFFFF;",
                                        "<![CDATA[",
                                        "]]>",
                                        "<!DOCTYPE x [<!ENTITY a \"aaaa\">]>",
                                        "&a;",
                                        "<si>",
                                        "</si>",
                                        "<numFmt numFmtId=\"164\" formatCode=\"yyyy-mm-dd\"/>",
                                        "<xf numFmtId=\"164\"/>",
                                        "count=\"-1\"",
                                        "\xff\xfe",
                                        "\xc3",
                                        "\0",
                                        "[",
                                        "]",
                                        "=",
                                        "\n",
                                        "\r\n",
                                        "[运行模式]",
                                        "值=网络版",
                                        "值=",
                                        "\xb2\xe2"};
    return t;
}

QByteArray mutate(QByteArray b, QRandomGenerator &rng)
{
    const int steps = 1 + int(rng.bounded(4));
    for (int i = 0; i < steps; ++i) {
        const qsizetype at = b.isEmpty() ? 0 : qsizetype(rng.bounded(quint32(b.size())));
        switch (rng.bounded(6)) {
        case 0:
            if (!b.isEmpty())
                b[at] = char(rng.bounded(256));
            break;
        case 1: b.insert(at, tokens()[int(rng.bounded(quint32(tokens().size())))]); break;
        case 2: b.remove(at, qsizetype(rng.bounded(64))); break;
        case 3: b.insert(at, b.mid(at, qsizetype(rng.bounded(200)))); break;
        case 4: b.truncate(at); break;
        default: b.insert(at, QByteArray(qsizetype(rng.bounded(4000)), char(rng.bounded(256)))); break;
        }
    }
    return b;
}

// The parts of an .xlsx file, by name.
QList<std::pair<QByteArray, QByteArray>> unpack(const QString &path)
{
    QList<std::pair<QByteArray, QByteArray>> parts;
    int err = 0;
    zip_t *z = zip_open(path.toLocal8Bit().constData(), ZIP_RDONLY, &err);
    if (!z)
        return parts;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, zip_uint64_t(i), 0, &st);
        zip_file_t *f = zip_fopen_index(z, zip_uint64_t(i), 0);
        QByteArray data(qsizetype(st.size), '\0');
        zip_fread(f, data.data(), st.size);
        zip_fclose(f);
        parts.append({QByteArray(st.name), data});
    }
    zip_close(z);
    return parts;
}

bool pack(const QString &path, const QList<std::pair<QByteArray, QByteArray>> &parts)
{
    QFile::remove(path);
    int err = 0;
    zip_t *z = zip_open(path.toLocal8Bit().constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z)
        return false;
    // libzip keeps the buffers until zip_close.
    QList<QByteArray> kept;
    for (const auto &[name, data] : parts) {
        kept << data;
        zip_source_t *src =
            zip_source_buffer(z, kept.last().constData(), zip_uint64_t(kept.last().size()), 0);
        if (!src || zip_file_add(z, name.constData(), src, ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(src);
            zip_discard(z);
            return false;
        }
    }
    return zip_close(z) == 0;
}

} // namespace

class TestFuzz : public QObject {
    Q_OBJECT

private slots:
    void iniFiles()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kf.ini"));
        const QByteArray good =
            "[运行模式]\r\n值=网络版\r\n[服务器]\r\n值=[::1]:5432\r\n[用户名]\r\n值=店长\r\n"
            "[密码]\r\n值=c2VjcmV0\r\n[数据库名]\r\n值=shop\r\n[小票]\r\n值=样式一\r\n";
        const quint64 s = seed();
        QRandomGenerator rng(s);
        QElapsedTimer clock;
        clock.start();
        qint64 runs = 0;
        while (clock.elapsed() < budgetMs()) {
            const QByteArray bad = mutate(good, rng);
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bad);
            f.close();
            IniFile ini(path);
            for (const char *section : {"运行模式", "服务器", "密码", "小票", "没有"})
                ini.read(QString::fromUtf8(section), QStringLiteral("值"));
            const ConnectionSettings c = ConnectionSettings::read(path);
            c.pgSettings();
            QVERIFY_THROWS_NO_EXCEPTION(
                ini.write(QStringLiteral("小票"), QStringLiteral("值"), QStringLiteral("样式二")));
            QCOMPARE(IniFile(path).read(QStringLiteral("小票"), QStringLiteral("值")),
                     QStringLiteral("样式二"));
            ++runs;
        }
        qInfo("INI: %lld damaged files, seed %llu", runs, static_cast<unsigned long long>(s));
    }

    void spreadsheets()
    {
        QTemporaryDir dir;
        const QString goodPath = dir.filePath(QStringLiteral("good.xlsx"));
        {
            XlsxWriter w(goodPath, QStringLiteral("会员"));
            w.setColumnWidth(2, 12, XlsxWriter::Style::Money);
            w.setColumnWidth(3, 20, XlsxWriter::Style::DateTime);
            w.writeRow({QStringLiteral("手工编码"), QStringLiteral("客户姓名"), QStringLiteral("帐户余额"),
                        QStringLiteral("生日")});
            for (int i = 0; i < 20; ++i) {
                w.writeText(0, QStringLiteral("%1").arg(8000 + i));
                w.writeText(1, QStringLiteral("会员 & <%1>").arg(i));
                w.writeNumber(2, 100.25 * i, XlsxWriter::Style::Money);
                w.writeDateTime(3, QDate(1990, 1 + i % 12, 1 + i), QTime());
                w.endRow();
            }
            w.commit();
        }
        const auto parts = unpack(goodPath);
        QVERIFY(parts.size() >= 4);
        const QString path = dir.filePath(QStringLiteral("bad.xlsx"));
        const quint64 s = seed();
        QRandomGenerator rng(s);
        QElapsedTimer clock;
        clock.start();
        qint64 runs = 0, read = 0;
        while (clock.elapsed() < budgetMs()) {
            auto bad = parts;
            // Mostly the sheet, the strings and the styles: the parts the reader parses.
            const int which = int(rng.bounded(quint32(bad.size())));
            bad[which].second = mutate(bad[which].second, rng);
            if (rng.bounded(4) == 0)
                bad.removeAt(int(rng.bounded(quint32(bad.size()))));
            QVERIFY(pack(path, bad));
            try {
                XlsxReader r(path);
                int row = 0;
                QStringList cells;
                QList<XlsxReader::CellKind> kinds;
                while (r.nextRow(&row, &cells, &kinds))
                    QCOMPARE(kinds.size(), cells.size());
                r.finish();
                ++read;
            } catch (const XlsxError &e) {
                QVERIFY(!e.text.isEmpty());
            }
            ++runs;
        }
        qInfo("xlsx: %lld damaged files, %lld still readable, seed %llu", runs, read,
              static_cast<unsigned long long>(s));
    }
};

QTEST_GUILESS_MAIN(TestFuzz)
#include "test_fuzz.moc"
