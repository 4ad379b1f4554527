#include "db/IniFile.h"

#include "db/Errors.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace db {

IniFile::IniFile(const QString &path) : path_(path)
{
    load();
}

void IniFile::load()
{
    lines_.clear();
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly))
        return;
    QByteArray bytes = f.readAll();
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        text = QString::fromUtf8(bytes.mid(3));
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8.decode(bytes);
        if (utf8.hasError()) {
            QStringDecoder gb("GB18030");
            text = gb.isValid() ? QString(gb.decode(bytes)) : QString::fromLatin1(bytes);
        }
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines_ = text.split(QLatin1Char('\n'));
    if (!lines_.isEmpty() && lines_.last().isEmpty())
        lines_.removeLast();
}

static bool isSectionLine(const QString &t)
{
    return t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'));
}

int IniFile::findKey(const QString &section, const QString &key, int *sectionEnd) const
{
    bool inSection = false;
    if (sectionEnd)
        *sectionEnd = -1;
    for (int i = 0; i < lines_.size(); ++i) {
        const QString t = lines_[i].trimmed();
        if (isSectionLine(t)) {
            if (inSection)
                return -1;
            inSection = t.mid(1, t.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            if (inSection && sectionEnd)
                *sectionEnd = i + 1;
            continue;
        }
        if (!inSection)
            continue;
        if (sectionEnd && !t.isEmpty())
            *sectionEnd = i + 1;
        const int eq = t.indexOf(QLatin1Char('='));
        if (eq > 0 && t.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString IniFile::read(const QString &section, const QString &key, const QString &fallback) const
{
    const int i = findKey(section, key, nullptr);
    if (i < 0)
        return fallback;
    const QString &line = lines_[i];
    return line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    return findKey(section, key, nullptr) >= 0;
}

void IniFile::write(const QString &section, const QString &key, const QString &value)
{
    int sectionEnd = -1;
    const int i = findKey(section, key, &sectionEnd);
    const QString line = key + QLatin1Char('=') + value;
    if (i >= 0) {
        lines_[i] = line;
    } else if (sectionEnd >= 0) {
        lines_.insert(sectionEnd, line);
    } else {
        if (!lines_.isEmpty() && !lines_.last().trimmed().isEmpty())
            lines_ << QString();
        lines_ << QLatin1Char('[') + section + QLatin1Char(']') << line;
    }
    QSaveFile f(path_);
    if (!f.open(QIODevice::WriteOnly)
        || f.write((lines_.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()) < 0 || !f.commit())
        throw FileError(f.errorString());
    if (private_)
        QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace db
