#pragma once
// A demonstration shop: branches, warehouses, sizes and colours, a few hundred articles with
// stock, suppliers, wholesale customers, member types, regions, shop assistants and members.
#include "db/Connection.h"

namespace core {
using namespace db;

// Fills an empty shop in one transaction; refuses a shop that already has articles.
void loadDemoData(Connection &main);

} // namespace core
