#pragma once
// Shared test fixtures: a fresh database on either engine, and a main() that runs a test
// class once per engine. The PostgreSQL server is the throwaway one the test command starts;
// its socket folder, port and user come from LANYUE_PG_HOST, LANYUE_PG_PORT, LANYUE_PG_USER.
#include "core/RetailPosting.h"
#include "core/ScratchDocument.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "db/Udm.h"

#include <QApplication>
#include <QObject>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <stdexcept>

namespace ui {
class MasterListPanel;
class SizeColorGrid;
} // namespace ui

using namespace db;
using namespace ui;

namespace ts {

bool pgConfigured();
// Fails the whole binary when PostgreSQL tests are required (LANYUE_REQUIRE_PG) but absent.
bool pgRequired();
PgSettings pgSettings(const QString &database = QStringLiteral("postgres"));
// Creates an empty database on the test server and returns its name; runPerEngine drops it
// when the binary's cases have run (dropCreatedPgDatabases).
QString createPgDatabase();
void dropCreatedPgDatabases();

// A fresh main database on the given engine (SQLite in `dir`).
std::unique_ptr<Connection> freshDatabase(Engine e, const QTemporaryDir &dir,
                                          const QString &file = QStringLiteral("data.mdb"));

// Writes kf.ini in `dir` for network mode on a new test database; returns that database.
QString writeNetworkKfIni(const QString &dir);

QString engineName(Engine e);

// Runs `make(engine)` through QTest once per engine; PostgreSQL is skipped (or fails, when
// required) without a server.
int runPerEngine(int argc, char **argv, const std::function<std::unique_ptr<QObject>(Engine)> &make);

// The first column of every row, as text (the data layer's own).
using ::firstColumn;

// Every row a select returns, its cells as text joined by "/".
QStringList joinedRows(Connection &c, const QString &sql);

// The three stock levels that disagree: articles whose total is not the sum of their warehouse
// rows ("goods N"), warehouse rows that are not the sum of their size rows ("N@warehouse").
QStringList unbalancedStock(Connection &c);

// The text of the Refusal that `check` throws; empty when it refuses nothing. Any other error
// goes on to fail the test.
inline QString refusalOf(const std::function<void()> &check)
{
    try {
        check();
    } catch (const Refusal &r) {
        return r.text;
    }
    return QString();
}

// A stock document of (goods code, size, colour, pieces): one line per article in the order first
// named, its name and article number read from 商品列表, each line's key its goods code.
core::ComposedDocument composedDocument(Connection &c,
                                        const QList<std::tuple<qint64, QString, QString, int>> &sizes);

// A cash sale of one line from `warehouse`: `pieces` of an article at `price`, full price.
core::RetailSale oneLineSale(qint64 goodsCode, const QString &name, const QString &size, const QString &color,
                             const QString &warehouse, int price, int pieces);

// What a program (pdftotext, zbarimg...) writes to its output; a failure is warned about and
// gives what it wrote before.
QString runProgram(const QString &program, const QStringList &args);

// Tables with their columns, to compare both engines' schemas.
QStringList columnsOf(Connection &c, const QString &table);

} // namespace ts

// Answers the program's message boxes in tests and remembers what they said.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    QStringList messages; // every box's text, in order
    QList<bool> answers;  // answers for the coming confirmations (default: OK)
    int beeps = 0;        // sounds instead of boxes
    QString last() const { return messages.isEmpty() ? QString() : messages.last(); }
    void clear() { messages.clear(); }
};

namespace ts {
// The folder of a fresh start: SQLite in the folder, or a new PostgreSQL database.
std::unique_ptr<TDM> startIn(Engine e, const QTemporaryDir &dir);
// Types text into a widget as a person would: keys for Latin-1, an input method's commit for
// Chinese (QTest::keyClicks aborts on anything beyond Latin-1).
void typeText(QWidget *w, const QString &text);
// A pseudo terminal standing in for a serial device: returns the master's descriptor and puts
// the device path into `slave`; bytes written to the device arrive raw.
int openPty(QString *slave);
// What has arrived on a descriptor, waiting a moment for the first bytes.
QByteArray readAvailable(int fd);
// Lets the lists' background reads finish and their answers reach the windows.
void settle(TDM &dm);
// Another workstation's connection to the same main database.
std::unique_ptr<Connection> secondConnection(const TDM &dm);
// The visible push button with this caption (a hidden page's buttons do not count).
QPushButton *button(QWidget *w, const QString &caption);
// Runs `steps` in the modal dialog `expected` once it is open; `context` owns the wait.
void inModal(QObject *context, QWidget *expected, const std::function<void(QWidget *)> &steps);
// Runs `steps` in the modal dialog of type Dialog that `open` shows, and closes it if `steps`
// left it open.
template <class Dialog>
void inOpenedDialog(QObject *context, const std::function<void()> &open,
                    const std::function<void(Dialog *)> &steps)
{
    bool ran = false;
    QTimer::singleShot(0, context, [&] {
        auto *d = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        QVERIFY2(d, "no dialog opened");
        ran = true;
        steps(d);
        if (d->isVisible())
            d->reject();
    });
    open();
    QVERIFY(ran);
}
// The widget under `root` with this objectName: screens keep no accessors for their tests, a
// test finds what it drives by name. Throws (the test fails) when there is none.
template <class W = QWidget>
W *child(const QObject *root, const QString &objectName)
{
    W *w = root->findChild<W *>(objectName);
    if (!w)
        throw std::logic_error(("no widget named " + objectName).toStdString());
    return w;
}

// What every screen test starts from: a fresh shop in a temporary folder on one engine, an
// operator context, and the message boxes answered by a recorder. A test class holds one,
// calls start() in init() and stop() in cleanup(); a class whose cases share one shop starts
// it in initTestCase() and gives each case freshMessages() instead.
struct ScreenFixture {
    Engine engine;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<MessageRecorder> msg;

    explicit ScreenFixture(Engine e) : engine(e) {}
    void start()
    {
        dir = std::make_unique<QTemporaryDir>();
        dm = startIn(engine, *dir);
        msg = std::make_unique<MessageRecorder>();
    }
    void stop()
    {
        msg.reset();
        dm.reset();
        dir.reset();
    }
    // For the cleanup of a screen that posts: stops (the shop clock back to the real one too) and
    // returns the stock rows whose three levels disagree, which a case must leave none of.
    QStringList stopAfterStockCheck();
    // A new recorder: nothing said yet, no answers waiting.
    void freshMessages()
    {
        msg.reset(); // the old one lets go of the boxes before the new one takes them
        msg = std::make_unique<MessageRecorder>();
    }
    Connection &main() const { return dm->main(); }
    void run(const QString &sql) const { Query(dm->main(), sql).exec(); }
    QStringList rows(const QString &sql) const { return firstColumn(dm->main(), sql); }
    QString one(const QString &sql) const { return rows(sql).value(0); }
};

// The main window's menu item `item` of `menu`, and its toolbar button with `caption`.
QAction *menuItem(const QObject *window, const QString &menu, const QString &item);
QAction *toolButton(const QObject *window, const QString &caption);

// Panel `i` (0, 1 ...) of a master-data list screen, as the screen made them.
MasterListPanel *panel(const QObject *screen, int i = 0);

// Types a size-by-colour grid row by row from its first cell: digits, then Enter to go on;
// "" skips a cell.
void typeCells(SizeColorGrid *grid, const QStringList &cells);
} // namespace ts
