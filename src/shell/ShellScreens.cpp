#include "shell/ShellScreens.h"

#include "shell/Ucaozuoyuan_list.h"
#include "shell/Umain.h"
#include "shell/Ushujv_beifen.h"
#include "shell/Ushujv_chushihua.h"
#include "shell/Ushujv_huifu.h"
#include "shell/Uxiugai_mima.h"

#include <QCoreApplication>

namespace ui {

void installShellScreens(TFmain &main, TDM &dm, OperatorContext &ctx)
{
    auto *operators = new Tcaozuoyuan_list(dm, ctx, &main);
    auto *password = new Txiugai_mima(dm, ctx, &main);
    auto *reset = new TFshujv_chushihua(dm, &main);
    main.registerScreen(QStringLiteral("系统"), QStringLiteral("权限管理"),
                        [operators] { operators->exec(); });
    main.registerScreen(QStringLiteral("系统"), QStringLiteral("密码修改"), [password] { password->exec(); });
    main.registerScreen(QStringLiteral("系统"), QStringLiteral("数据初始化"), [reset] { reset->exec(); });
    auto *backup = new TFshujv_beifen(dm, &main);
    auto *restore = new TFshujv_huifu(dm, &main);
    main.registerScreen(QStringLiteral("系统"), QStringLiteral("数据备份"), [backup] { backup->exec(); });
    main.registerScreen(QStringLiteral("系统"), QStringLiteral("数据恢复"), [restore] { restore->exec(); });
    // Restored data is shown whole only by a new start: every screen read the old data.
    QObject::connect(restore, &TFshujv_huifu::restored, &main, [] { QCoreApplication::exit(0); });
}

} // namespace ui
