#pragma once
// The figure columns of both databases, each declared once with what it counts. Reads and binds
// by name check the kind the caller asks for against this declaration, so that a quantity read
// from an amount, or money bound into a points column, fails the first time it runs instead of
// writing a figure of the wrong kind.
#include "db/Money.h"

#include <QString>
#include <optional>
#include <vector>

namespace db {

class Value;

struct FigureColumn {
    const char16_t *name;
    FigureKind kind;
};

// The figure columns of the schema, by name: a name counts the same thing in every table.
const std::vector<FigureColumn> &figureColumns();
// The few parameter names that stand for a figure without being a column.
const std::vector<FigureColumn> &figureParameters();

// The declared kind of a column, parameter or alias; nothing for names that hold no figure.
std::optional<FigureKind> declaredKind(const QString &name);

// "金额", "数量", "数值": for messages.
QString kindName(FigureKind kind);

// Refuses, with a DbError naming it, a figure of kind `kind` under a name declared otherwise or
// not declared at all.
void requireKind(const QString &name, FigureKind kind);

// As requireKind for a value about to be bound or stored under `name`; values that are no typed
// figure (text, whole numbers, null, cells read back) pass.
void requireKind(const QString &name, const Value &v);

} // namespace db
