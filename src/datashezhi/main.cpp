#include "datashezhi/Udatashezhi.h"
#include "shell/MessageBox.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>

using namespace ui;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("数据库设置"));
    Msg::installChineseTranslations();
    QCommandLineParser p;
    p.addHelpOption();
    p.addOption({QStringLiteral("dir"), QStringLiteral("配置文件所在的文件夹"), QStringLiteral("FOLDER")});
    p.process(app);
    const QString dir = p.value(QStringLiteral("dir"));
    TFdatashezhi dlg(dir.isEmpty() ? AppPaths::standard() : AppPaths::forFolder(dir));
    dlg.show();
    return app.exec();
}
