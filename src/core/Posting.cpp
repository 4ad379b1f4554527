#include "core/Posting.h"

namespace core {
using namespace db;

PostingFailed::PostingFailed(const QString &posting, const DbError &cause)
    : DbError(
        QStringLiteral("%1失败，没有保存任何内容。\n数据库的说明：%2").arg(posting, engineLine(cause.text)),
        cause.kind, cause.code)
{}

QString PostingFailed::engineLine(const QString &engineText)
{
    QString line = engineText.section(QLatin1Char('\n'), 0, 0).trimmed();
    for (const QLatin1String severity : {QLatin1String("ERROR:"), QLatin1String("FATAL:")})
        if (line.startsWith(severity))
            return line.mid(severity.size()).trimmed();
    return line;
}

} // namespace core
