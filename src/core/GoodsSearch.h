#pragma once
// Finding articles by any part of their article number (or name), ignoring letter case, on
// both engines: a trigram index serves three characters or more (SQLite's FTS5 table 商品检索,
// PostgreSQL's pg_trgm); shorter texts are read in order until a page is full.
#include "db/Connection.h"
#include "db/PagedSource.h"

namespace core {
using namespace db;

struct GoodsMatch {
    // Joined after the select's "from" list when not empty (SQLite's index as the driving table,
    // so that the first page comes without reading every match).
    QString from;
    // Put into the select's where clause; empty when there is nothing to look for.
    QString condition;
    // The expression that gives the goods code of a row: order the list by it.
    QString goodsCode;
};

// The till's lookup of goods by part of their article number (every article when `text` is
// empty): the columns its grid shows and those it needs to add a line.
ListQuery tillLookupQuery(Engine engine, const QString &text);

// `text` as typed; `goods` is the alias of 商品列表 in the select, `names` searches names too.
// The condition binds `param`.
GoodsMatch matchGoods(Engine engine, const QString &goods, const QString &text, bool names,
                      const QString &param, Params &params);

} // namespace core
