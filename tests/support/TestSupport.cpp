#include "TestSupport.h"

#include "core/Clock.h"

#include "db/IniFile.h"
#include "db/PagedSource.h"
#include "db/PasswordCodec.h"
#include "db/Query.h"
#include "shell/MasterData.h"
#include "shell/SizeColorGrid.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QMenu>
#include <QProcess>
#include <QRandomGenerator>
#include <QTimer>
#include <cstdio>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

using namespace db;
using namespace ui;

namespace ts {

bool pgConfigured()
{
    return !qEnvironmentVariableIsEmpty("LANYUE_PG_HOST");
}
bool pgRequired()
{
    return !qEnvironmentVariableIsEmpty("LANYUE_REQUIRE_PG");
}

PgSettings pgSettings(const QString &database)
{
    PgSettings s;
    s.host = qEnvironmentVariable("LANYUE_PG_HOST");
    s.port = qEnvironmentVariable("LANYUE_PG_PORT");
    s.user = qEnvironmentVariable("LANYUE_PG_USER", QStringLiteral("postgres"));
    s.database = database;
    return s;
}

// The databases this test process made, dropped when its cases have run: a shared development
// server would otherwise keep every run's databases until its disk is full.
static QStringList &createdPgDatabases()
{
    static QStringList names;
    return names;
}

QString createPgDatabase()
{
    const QString name = QStringLiteral("t_%1_%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QRandomGenerator::global()->generate64(), 0, 16);
    PgConnection admin(pgSettings());
    admin.execRaw(QStringLiteral("create database %1 encoding 'UTF8' template template0").arg(name));
    createdPgDatabases() << name;
    return name;
}

void dropCreatedPgDatabases()
{
    if (createdPgDatabases().isEmpty())
        return;
    try {
        PgConnection admin(pgSettings());
        for (const QString &name : std::as_const(createdPgDatabases()))
            admin.execRaw(QStringLiteral("drop database if exists %1 with (force)").arg(name));
    } catch (const AppError &e) {
        std::fprintf(stderr, "test databases not dropped: %s\n", qUtf8Printable(e.text));
    }
    createdPgDatabases().clear();
}

std::unique_ptr<Connection> freshDatabase(Engine e, const QTemporaryDir &dir, const QString &file)
{
    if (e == Engine::Sqlite)
        return std::make_unique<SqliteConnection>(dir.filePath(file));
    return std::make_unique<PgConnection>(pgSettings(createPgDatabase()));
}

QString writeNetworkKfIni(const QString &dir)
{
    const QString db = createPgDatabase();
    const PgSettings s = pgSettings(db);
    IniFile ini(QDir(dir).filePath(QStringLiteral("kf.ini")));
    const QString v = QStringLiteral("值");
    ini.write(QStringLiteral("运行模式"), v, QStringLiteral("网络版"));
    ini.write(QStringLiteral("服务器"), v, s.port.isEmpty() ? s.host : s.host + QLatin1Char(':') + s.port);
    ini.write(QStringLiteral("用户名"), v, s.user);
    ini.write(QStringLiteral("密码"), v, QString::fromLatin1(encodeStoredPassword(QByteArray())));
    ini.write(QStringLiteral("数据库名"), v, db);
    return db;
}

QString engineName(Engine e)
{
    return e == Engine::Sqlite ? QStringLiteral("sqlite") : QStringLiteral("postgresql");
}

int runPerEngine(int argc, char **argv, const std::function<std::unique_ptr<QObject>(Engine)> &make)
{
    int rc = 0;
    for (Engine e : {Engine::Sqlite, Engine::Postgres}) {
        if (e == Engine::Postgres && !pgConfigured()) {
            if (pgRequired()) {
                std::fprintf(stderr, "FAIL: PostgreSQL tests required but LANYUE_PG_HOST is not set\n");
                rc |= 1;
            } else {
                std::fprintf(stderr, "SKIP: PostgreSQL tests (LANYUE_PG_HOST is not set)\n");
            }
            continue;
        }
        std::printf("=== engine: %s ===\n", qPrintable(engineName(e)));
        auto obj = make(e);
        rc |= QTest::qExec(obj.get(), argc, argv);
    }
    dropCreatedPgDatabases();
    return rc;
}

QStringList columnsOf(Connection &c, const QString &table)
{
    Query q(c);
    if (c.engine() == Engine::Sqlite) {
        q.setSql(QStringLiteral("select name from pragma_table_info(:t)"));
    } else {
        q.setSql(QStringLiteral(
            "select column_name::text as name from information_schema.columns "
            "where table_schema = current_schema() and table_name = :t order by ordinal_position"));
    }
    q.bindText(QStringLiteral("t"), table).open();
    QStringList out;
    for (; !q.eof(); q.next())
        out << q.str(QStringLiteral("name"));
    return out;
}

} // namespace ts

#include "shell/MessageBox.h"

MessageRecorder::MessageRecorder()
{
    Msg::setResponder([this](Msg::Kind kind, const QString &text) {
        if (kind == Msg::Kind::Beep) {
            ++beeps;
            return true;
        }
        messages << text;
        return answers.isEmpty() ? true : answers.takeFirst();
    });
}

MessageRecorder::~MessageRecorder()
{
    Msg::clearResponder();
}

namespace ts {
QStringList ScreenFixture::stopAfterStockCheck()
{
    const QStringList unbalanced = unbalancedStock(main());
    setShopClock({});
    stop();
    return unbalanced;
}

std::unique_ptr<TDM> startIn(Engine e, const QTemporaryDir &dir)
{
    if (e == Engine::Postgres)
        writeNetworkKfIni(dir.path());
    auto dm = std::make_unique<TDM>(AppPaths::forFolder(dir.path()));
    try {
        dm->createUpgraded();
    } catch (const AppError &failure) {
        qFatal("start failed: %s", qPrintable(failure.text));
    }
    return dm;
}

int openPty(QString *slave)
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
        return -1;
    *slave = QString::fromLocal8Bit(ptsname(master));
    // Raw, so that the bytes arrive as they were written (no CR/LF translation).
    const int fd = ::open(ptsname(master), O_RDWR | O_NOCTTY);
    termios t{};
    tcgetattr(fd, &t);
    cfmakeraw(&t);
    tcsetattr(fd, TCSANOW, &t);
    ::close(fd);
    return master;
}

QByteArray readAvailable(int fd)
{
    QByteArray out;
    char buf[256];
    for (int tries = 0; tries < 100; ++tries) {
        fcntl(fd, F_SETFL, O_NONBLOCK);
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0)
            out.append(buf, n);
        else if (!out.isEmpty())
            break;
        else
            usleep(10000);
    }
    return out;
}

void typeText(QWidget *w, const QString &text)
{
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80) {
            QTest::keyClick(w, char(ch.unicode()));
        } else {
            QInputMethodEvent ev;
            ev.setCommitString(QString(ch));
            QApplication::sendEvent(w, &ev);
        }
    }
}

void settle(TDM &dm)
{
    // Twice, with the pause in which a list counts its rows in between.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 4; ++i) {
            dm.reader().waitIdle();
            QCoreApplication::processEvents();
        }
        if (round == 0)
            QTest::qWait(PagedSource::CountDelayMs + 20);
    }
}

std::unique_ptr<Connection> secondConnection(const TDM &dm)
{
    if (dm.networkMode())
        return std::make_unique<PgConnection>(dm.settings().pgSettings());
    return std::make_unique<SqliteConnection>(dm.paths().data(QStringLiteral("data.mdb")));
}

QStringList joinedRows(Connection &c, const QString &sql)
{
    QStringList out;
    for (const Row &r : c.run(sql).rows) {
        QStringList cells;
        for (const Value &v : r)
            cells << v.asString();
        out << cells.join(QLatin1Char('/'));
    }
    return out;
}

core::ComposedDocument composedDocument(Connection &c,
                                        const QList<std::tuple<qint64, QString, QString, int>> &sizes)
{
    core::ComposedDocument d;
    for (const auto &[code, size, color, qty] : sizes) {
        const QString key = QString::number(code);
        auto it = std::find_if(d.lines.begin(), d.lines.end(), [&](const auto &l) { return l.key == key; });
        if (it == d.lines.end()) {
            core::ComposedDocument::Line l;
            l.goodsCode = code;
            l.goodsName = firstColumn(c, QStringLiteral("select 商品名称 from 商品列表 where id = %1").arg(code)).value(0);
            l.article = firstColumn(c, QStringLiteral("select 货号 from 商品列表 where id = %1").arg(code)).value(0);
            l.key = key;
            d.lines << l;
            it = d.lines.end() - 1;
        }
        it->quantity += Quantity::fromInt(qty);
        d.sizes << core::ComposedDocument::SizeRow{code, size, color, key, Quantity::fromInt(qty)};
    }
    return d;
}

core::RetailSale oneLineSale(qint64 goodsCode, const QString &name, const QString &size, const QString &color,
                             const QString &warehouse, int price, int pieces)
{
    core::SaleLine l;
    l.goodsCode = goodsCode;
    l.goodsName = name;
    l.size = size;
    l.color = color;
    l.listPrice = l.price = Money::fromInt(price);
    l.rate = Decimal::fromInt(100);
    l.quantity = Quantity::fromInt(pieces);
    l.amount = Money::fromInt(qint64(price) * pieces);
    core::RetailSale sale;
    sale.lines = {l};
    sale.warehouse = warehouse;
    sale.due = l.amount;
    return sale;
}

QStringList unbalancedStock(Connection &c)
{
    QStringList out;
    for (const QString &id : firstColumn(
             c, QStringLiteral("select g.id from 商品列表 g where coalesce(g.数量, 0) <> "
                               "(select coalesce(sum(k.数量), 0) from 库存总表 k where k.商品编码 = g.id)")))
        out << QStringLiteral("goods ") + id;
    out << joinedRows(c, QStringLiteral("select k.商品编码, k.库房名称 from 库存总表 k where k.数量 <> "
                                        "(select coalesce(sum(s.数量), 0) from 库存尺码表 s "
                                        "where s.商品编码 = k.商品编码 and s.库房名称 = k.库房名称)"))
               .replaceInStrings(QStringLiteral("/"), QStringLiteral("@"));
    return out;
}

QPushButton *button(QWidget *w, const QString &caption)
{
    for (QPushButton *b : w->findChildren<QPushButton *>())
        if (b->text() == caption && b->isVisible())
            return b;
    return nullptr;
}

void inModal(QObject *context, QWidget *expected, const std::function<void(QWidget *)> &steps)
{
    QTimer::singleShot(0, context, [context, expected, steps] {
        QWidget *w = QApplication::activeModalWidget();
        if (w != expected) {
            inModal(context, expected, steps);
            return;
        }
        QApplication::setActiveWindow(w);
        steps(w);
    });
}

QAction *menuItem(const QObject *window, const QString &menu, const QString &item)
{
    return child<QAction>(child<QMenu>(window, menu), item);
}

QAction *toolButton(const QObject *window, const QString &caption)
{
    return child<QAction>(window, QStringLiteral("Tool") + caption.trimmed());
}

MasterListPanel *panel(const QObject *screen, int i)
{
    return child<MasterListPanel>(screen, QStringLiteral("Panel%1").arg(i + 1));
}

QString runProgram(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        qWarning("%s failed: %s", qPrintable(program), p.readAllStandardError().constData());
    return QString::fromUtf8(p.readAllStandardOutput());
}

void typeCells(SizeColorGrid *grid, const QStringList &cells)
{
    grid->setFocus();
    grid->focusFirstCell();
    for (const QString &c : cells) {
        if (!c.isEmpty())
            QTest::keyClicks(grid, c);
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : grid, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
}
} // namespace ts
