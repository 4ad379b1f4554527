#include "db/Connection.h"

#include <QRegularExpression>

namespace db {

int ResultSet::columnIndex(const QString &name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

static bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

PositionalSql toPositional(const QString &sql, Engine engine)
{
    PositionalSql out;
    QString &o = out.text;
    o.reserve(sql.size() + 8);
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            // A quoted literal or identifier; a doubled quote stays inside it.
            const QChar q = c;
            o += c;
            ++i;
            while (i < n) {
                o += sql[i];
                if (sql[i] == q) {
                    if (i + 1 < n && sql[i + 1] == q) {
                        o += sql[i + 1];
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            continue;
        }
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                o += sql[i++];
            continue;
        }
        if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            end = end < 0 ? n : end + 2;
            o += sql.mid(i, end - i);
            i = end;
            continue;
        }
        if (c == u':') {
            if (i + 1 < n && sql[i + 1] == u':') {
                o += QStringLiteral("::");
                i += 2;
                continue;
            }
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            if (j > i + 1) {
                const QString name = sql.mid(i + 1, j - i - 1);
                qsizetype pos = -1;
                for (qsizetype k = 0; k < out.names.size(); ++k)
                    if (out.names[k].compare(name, Qt::CaseInsensitive) == 0)
                        pos = k;
                if (pos < 0) {
                    out.names << name;
                    pos = out.names.size() - 1;
                }
                o += (engine == Engine::Sqlite ? QStringLiteral("?") : QStringLiteral("$"))
                     + QString::number(pos + 1);
                i = j;
                continue;
            }
        }
        o += c;
        ++i;
    }
    if (engine == Engine::Sqlite) {
        // "select ... for update" locks the rows it reads on the server; SQLite has no such
        // clause and needs none, since a posting's BEGIN IMMEDIATE already holds the write lock.
        static const QRegularExpression forUpdate(QStringLiteral(R"(\s+for\s+update\s*;?\s*$)"),
                                                  QRegularExpression::CaseInsensitiveOption);
        o.remove(forUpdate);
    }
    return out;
}

const PositionalSql &Connection::parsed(const QString &sql)
{
    auto it = parsed_.find(sql);
    if (it == parsed_.end()) {
        if (parsed_.size() > 2000)
            parsed_.clear();
        it = parsed_.insert(sql, toPositional(sql, engine()));
    }
    return *it;
}

// Refuses, before the engine sees them, the values that one of the two engines could not keep as
// they are: a figure with decimals so large that SQLite's eight-byte float cannot hold its four
// places (every later read of the row would fail), and text with a NUL character, which
// PostgreSQL cannot store and SQLite would keep whole. The message names the column.
static void checkStorable(const QStringList &names, const std::vector<Value> &args)
{
    for (size_t k = 0; k < args.size(); ++k) {
        const Value &v = args[k];
        const QString column = qsizetype(k) < names.size() ? names[qsizetype(k)] : QString::number(k + 1);
        if (v.kind() == Value::Kind::Decimal) {
            const qint64 raw = v.tenThousandths();
            if (raw % fixed4::Scale != 0 && !fixed4::withinLimit(raw))
                throw DbError(QStringLiteral("“%1”的数值 %2 超出范围：带小数的数值必须小于一千亿")
                                  .arg(column, v.asString()),
                              DbErrorKind::Other);
        } else if (v.kind() == Value::Kind::Text && v.asString().contains(QChar(u'\0'))) {
            throw DbError(QStringLiteral("“%1”中含有空字符（\\0），不能使用").arg(column),
                          DbErrorKind::Other);
        }
    }
}

ResultSet Connection::runInOrder(const QString &sql, const std::vector<Value> &values)
{
    const PositionalSql &p = parsed(sql);
    if (p.names.size() != qsizetype(values.size()))
        throw DbError(
            QStringLiteral("语句有 %1 个参数，给了 %2 个值").arg(p.names.size()).arg(values.size()));
    checkStorable(p.names, values);
    return runRepeated(p, values);
}

ResultSet Connection::run(const QString &sql, const Params &params)
{
    const PositionalSql &p = parsed(sql);
    std::vector<Value> args;
    args.reserve(p.names.size());
    for (const QString &name : p.names) {
        if (!params.has(name))
            throw DbError(QStringLiteral("参数 :%1 没有赋值").arg(name));
        args.push_back(params.get(name));
    }
    checkStorable(p.names, args);
    if (observer)
        observer(p, args);
    return runPositional(p, args);
}

Transaction::~Transaction()
{
    if (!done_) {
        try {
            c_.rollback();
        } catch (...) {
            // The connection is gone; the engine discards the open transaction itself.
        }
    }
}

void Transaction::commit()
{
    c_.commit();
    done_ = true;
}

} // namespace db
