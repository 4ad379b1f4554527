#include "checkout/ReceiptScreens.h"

#include "checkout/Uxitong_shezhi.h"
#include "core/ReceiptTemplate.h"
#include "db/Udm.h"
#include "shell/Umain.h"

namespace ui {
using namespace db;
using namespace core;

void installReceiptScreens(TFmain &main, TDM &dm, OperatorContext &ctx)
{
    // A new installation gets its six receipts at the first start; a shop's own stay as they are.
    try {
        ensureDefaultReceiptTemplates(dm.paths().configDir);
    } catch (const FileError &e) {
        qWarning("%s", qUtf8Printable(e.text)); // said again when the settings or a receipt need them
    }
    auto *settings = new TFxitong_shezhi(dm, ctx, &main);
    main.registerScreen(QStringLiteral("系统"), QStringLiteral("系统设置"), [settings] { settings->exec(); });
}

} // namespace ui
