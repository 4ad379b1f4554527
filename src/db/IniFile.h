#pragma once
// The program's INI files (kf.ini, sz.ini, tsyq.ini): one section per setting, each with a
// single key. Files written on older Windows installations are GB18030 text; ours are UTF-8.
#include <QString>
#include <QStringList>

namespace db {

class IniFile {
public:
    explicit IniFile(const QString &path);

    // The value, or `fallback` when the section or key is missing. An empty value stays empty.
    QString read(const QString &section, const QString &key,
                 const QString &fallback = QStringLiteral("default")) const;
    bool contains(const QString &section, const QString &key) const;
    // Sets the value and writes the file at once, keeping the other lines as they were.
    // Throws FileError when the file cannot be written; the lines in memory keep the new value.
    void write(const QString &section, const QString &key, const QString &value);
    const QString &path() const { return path_; }
    // A file that holds a secret (kf.ini and its server password) is kept readable by its owner
    // only whenever it is written.
    void setPrivate(bool on) { private_ = on; }

private:
    void load();
    int findKey(const QString &section, const QString &key, int *sectionEnd) const;

    QString path_;
    QStringList lines_;
    bool private_ = false;
};

} // namespace db
