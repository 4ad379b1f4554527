#pragma once
// One family for every error the program shows to a person: the data layer's, a figure that
// cannot be read, a posting that was refused. A screen catches AppError and shows its text.
#include <QString>
#include <stdexcept>

namespace db {

class AppError : public std::runtime_error {
public:
    explicit AppError(const QString &message) : std::runtime_error(message.toStdString()), text(message) {}
    QString text;
};

// The program's own "no": a document, an input or an action that the rules refuse (a sale
// without lines, a stored-value part above the balance, a name already taken). Nothing was
// written. A screen shows it as information; any other AppError is a failure.
class Refusal : public AppError {
public:
    using AppError::AppError;
};

// What went wrong in the database, as far as a retry is concerned.
enum class DbErrorKind {
    UniqueViolation,      // a unique key refused the row (two workstations drew one number)
    Deadlock,             // the server chose this transaction as a deadlock victim
    SerializationFailure, // the server could not serialise this transaction
    Busy,                 // the database or a row is locked by another connection
    ConnectionLost,       // the server went away
    Interrupted,          // stopped on request: a newer search made it obsolete
    Other,
};

class DbError : public AppError {
public:
    explicit DbError(const QString &message, DbErrorKind kind = DbErrorKind::Other, QString code = {})
        : AppError(message), kind(kind), code(std::move(code))
    {}
    DbErrorKind kind;
    // PostgreSQL's SQLSTATE ("23505") or SQLite's extended result code ("2067").
    QString code;

    // Whether running the whole transaction again can succeed.
    bool transient() const
    {
        return kind == DbErrorKind::UniqueViolation || kind == DbErrorKind::Deadlock
               || kind == DbErrorKind::SerializationFailure || kind == DbErrorKind::Busy;
    }
};

// The database could not be opened at start-up. In network mode the person is sent to the
// database settings; a local file that cannot be opened ends the start.
class OpenFailed : public DbError {
public:
    OpenFailed(const QString &message, bool network) : DbError(message), network(network) {}
    bool network;
};

// A file of the program's own (settings, receipt layouts) that cannot be read or written.
class FileError : public AppError {
public:
    using AppError::AppError;
};

// A figure (money, quantity, rate) that cannot be read or is out of range.
class MoneyError : public AppError {
public:
    using AppError::AppError;
};

} // namespace db
