#include "Udatashezhi.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("数据库设置"));
    auto *t = new QTranslator(&app);
    if (t->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(t);
    QCommandLineParser p;
    p.addHelpOption();
    p.addOption({QStringLiteral("dir"), QStringLiteral("配置文件所在的文件夹"), QStringLiteral("FOLDER")});
    p.process(app);
    const QString dir = p.value(QStringLiteral("dir"));
    TFdatashezhi dlg(dir.isEmpty() ? AppPaths::standard() : AppPaths::forFolder(dir));
    dlg.show();
    return app.exec();
}
