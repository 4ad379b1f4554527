// Start-up: title, main window, data module with the schema upgrade, screens, login, loop.
#include "app/Screens.h"
#include "core/Backup.h"
#include "core/DemoData.h"
#include "core/OperatorContext.h"
#include "db/Udm.h"
#include "shell/MessageBox.h"
#include "shell/ShopApplication.h"
#include "shell/Ulogin.h"
#include "shell/Umain.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QDir>
#include <QLocale>
#include <QPointer>
#include <QProcess>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

using namespace db;
using namespace core;
using namespace ui;
using namespace app;

namespace {

struct Options {
    QString dir;
    bool init = false;
    bool demo = false;
};

Options parseOptions(const QStringList &args)
{
    QCommandLineParser p;
    p.setApplicationDescription(
        QStringLiteral("澜岳服装进销存管理系统专业版\n"
                       "没有 --dir 时：可执行文件旁有 kf.ini 就按它（配置文件在那里，数据库在当前文件夹），"
                       "否则数据在用户的数据文件夹 %1。")
            .arg(QDir::toNativeSeparators(
                QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                    .filePath(QStringLiteral("lanyue")))));
    p.addHelpOption();
    p.addVersionOption();
    p.addOption(
        {QStringLiteral("dir"), QStringLiteral("配置文件和数据库所在的文件夹"), QStringLiteral("FOLDER")});
    p.addOption({QStringLiteral("init"), QStringLiteral("建立或升级该文件夹的数据库后退出")});
    p.addOption(
        {QStringLiteral("demo"), QStringLiteral("与 --init 一起使用：在新的数据文件夹中装入演示数据")});
    p.process(args);
    return {p.value(QStringLiteral("dir")), p.isSet(QStringLiteral("init")), p.isSet(QStringLiteral("demo"))};
}

AppPaths pathsFor(const Options &o)
{
    if (o.dir.isEmpty())
        return AppPaths::standard();
    QDir().mkpath(o.dir);
    return AppPaths::forFolder(o.dir);
}

// --init: create or upgrade the databases of the folder and report, without a window.
int runInit(const Options &o)
{
    TDM dm(pathsFor(o));
    try {
        dm.createUpgraded();
        dm.ADOtemp();
        if (o.demo)
            loadDemoData(dm.main());
    } catch (const AppError &e) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(e.text));
        return 1;
    }
    std::printf("%s: %s\n", qUtf8Printable(QDir::toNativeSeparators(dm.paths().dataDir)),
                qUtf8Printable(dm.lastUpgrade().target));
    return 0;
}

// A signal handler may only write to a pipe; the event loop reads it and quits.
int terminatePipe[2] = {-1, -1};

void onTerminate(int)
{
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(terminatePipe[1], &c, 1);
}

void installQuitOnTerminate()
{
    if (::pipe2(terminatePipe, O_CLOEXEC) != 0)
        return;
    auto *notifier = new QSocketNotifier(terminatePipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        char c;
        [[maybe_unused]] const ssize_t n = ::read(terminatePipe[0], &c, 1);
        // Without the exit question of 退出: nobody is there to answer it. A modal dialog (the
        // login) runs its own loop and is closed first.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
                d->reject();
        QCoreApplication::exit(0);
    });
    struct sigaction sa = {};
    sa.sa_handler = onTerminate;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
    ::sigaction(SIGHUP, &sa, nullptr);
}

bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// Connects the data module and upgrades the schema; false when the program must end (the
// network settings program is started when the server cannot be reached).
bool connectDataModule(TDM &dm, const Options &opts, const AppPaths &paths)
{
    try {
        dm.create();
    } catch (const OpenFailed &e) {
        if (!e.network) {
            Msg::error(nullptr, e.text);
            return false;
        }
        Msg::info(nullptr, e.text);
        const QString tool =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("datashezhi"));
        QStringList toolArgs;
        if (!opts.dir.isEmpty())
            toolArgs << QStringLiteral("--dir") << paths.configDir;
        QProcess::startDetached(tool, toolArgs);
        return false;
    }
    if (!dm.lastUpgrade().ok)
        Msg::error(nullptr, dm.lastUpgrade().error);
    return true;
}

// Options that need no window: --init (and --demo), --help and --version.
bool runsWithoutWindow(int argc, char *argv[])
{
    static const QStringList headless = {QStringLiteral("--init"),     QStringLiteral("--demo"),
                                         QStringLiteral("--help"),     QStringLiteral("-h"),
                                         QStringLiteral("--help-all"), QStringLiteral("--version"),
                                         QStringLiteral("-v")};
    for (int i = 1; i < argc; ++i)
        if (headless.contains(QString::fromLocal8Bit(argv[i])))
            return true;
    return false;
}

// The day's first automatic backup runs beside the login and the work, on connections of its
// own; the one at closing after the window has gone. A failure is kept for the next start.
class AutomaticBackups {
public:
    explicit AutomaticBackups(const TDM &dm)
        : shop_(ShopDatabase::of(dm)), szIni_(dm.paths().config(QStringLiteral("sz.ini")))
    {}
    ~AutomaticBackups()
    {
        if (daily_.joinable())
            daily_.join();
    }
    void startDaily()
    {
        if (automaticBackupDue(backupFolder(shop_, backupSettings(szIni_))))
            daily_ = std::thread([shop = shop_, szIni = szIni_] { automaticBackup(shop, szIni); });
    }
    void atClose()
    {
        if (daily_.joinable())
            daily_.join();
        automaticBackup(shop_, szIni_);
    }
    // What the last automatic backup of an earlier start left: it failed, and says why.
    void showEarlierFailure(QWidget *window) const
    {
        QString failure;
        Msg::attempt(window, [&] { failure = takeBackupFailure(szIni_); });
        if (!failure.isEmpty())
            Msg::error(window, failure);
    }

private:
    ShopDatabase shop_;
    QString szIni_;
    std::thread daily_;
};

} // namespace

int main(int argc, char *argv[])
{
    // --init, --help and --version work without a display, for scripts and administrators.
    if (runsWithoutWindow(argc, argv)) {
        QCoreApplication core(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("lanyue"));
        QCoreApplication::setApplicationVersion(QString::fromLatin1(kProgramVersion));
        return runInit(parseOptions(core.arguments()));
    }

    if (!hasDisplay()) {
        std::fprintf(stderr, "没有可用的显示器（DISPLAY 未设置）：无法打开程序窗口。\n"
                             "No display: set DISPLAY (an X server, or Xvfb). --init works without one.\n");
        return 2;
    }
    ShopApplication app(argc, argv);
    // A display that goes away (the X server ends, a remote session drops) makes the toolkit call
    // exit(1) from inside the event loop, with every window, the data module and its threads
    // still alive; the usual teardown would then run beside them. Every posting is committed or
    // not begun, so the program leaves there and then, as a normal end.
    std::atexit([] {
        if (QCoreApplication::instance())
            ::_exit(0);
    });
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    Msg::installChineseTranslations();
    const Options opts = parseOptions(app.arguments());

    // 1. The title of the application. Only its name: a display name would be appended to the
    // caption of every window.
    QApplication::setApplicationName(QStringLiteral("澜岳服装进销存管理系统专业版"));

    // The data module and the operator context are declared before the main window, so that
    // they outlive it: the window's lists cancel their reads on the data module's background
    // reader while they are torn down.
    const AppPaths paths = pathsFor(opts);
    TDM dm(paths);
    OperatorContext ctx;
    // SIGTERM (a logout, a shutdown) ends the program as 退出 does, through the event loop.
    installQuitOnTerminate();

    // 2. The main window; it touches no database yet.
    TFmain mainWindow;

    // 3. The data module's connection and the schema upgrade.
    if (!connectDataModule(dm, opts, paths))
        return 1;

    // Postings are refused once another workstation restores a backup after this start.
    try {
        noteRestoreMark(dm.main());
    } catch (const AppError &e) {
        qWarning("restore mark not read: %s", qUtf8Printable(e.text));
    }
    AutomaticBackups backups(dm);
    backups.startDaily();

    // 4. The other screens, joined to the data module.
    mainWindow.attach(&dm, &ctx);
    installScreens(mainWindow, dm, ctx);

    // 5. The login; closing it ends the program.
    TFlogin login(dm, ctx);
    mainWindow.setLoginDialog(&login);
    if (login.exec() != QDialog::Accepted)
        return 0;
    mainWindow.showMaximized();
    // Every page of the file is read now, in the background, rather than at every start.
    QPointer<TFmain> window(&mainWindow);
    dm.startWholeFileCheck([window](const QString &problems) { Msg::error(window.data(), problems); });
    backups.showEarlierFailure(&mainWindow);

    // 6. The message loop, and the backup at closing.
    const int status = app.exec();
    backups.atClose();
    return status;
}
