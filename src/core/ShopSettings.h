#pragma once
// sz.ini as the login reads it: one section per setting, key 类型; a missing value or the
// text "default" takes the built-in default, an empty value stays empty.
#include "core/OperatorContext.h"

#include <QString>

namespace db {
class IniFile;
}

namespace core {
using namespace db;

struct ShopSetting {
    const char *section;
    const char *builtIn;
};

// Reads every setting of sz.ini into the context.
void loadShopSettings(OperatorContext &ctx, const QString &szIniPath);
// One setting with its built-in default.
QString readShopSetting(const QString &szIniPath, const QString &section, const QString &builtIn);
// Writes one value of an ini file at once; when the file cannot be written, throws AppError
// with `failure` followed by the reason.
void writeSetting(IniFile &ini, const QString &section, const QString &key, const QString &value,
                  const QString &failure = QString());
// The code the data reset asks for (section 初始化密码, default "240615").
QString dataResetCode(const QString &szIniPath);

} // namespace core
