#pragma once

#include <sqlite3.h>

// SQL functions the engine adds to every connection it opens.
namespace db::sql {

// contains_nocase(text, needle, ...): 1 when the text holds one of the
// needles, 0 when it holds none, NULL when the text is NULL (a NULL needle is
// held by no text). Letters A-Z match without regard to case and every other
// character only itself, so that a needle without wildcards is held exactly
// when `text LIKE '%' || needle || '%'` is true: one call in place of a LIKE
// for each needle, the text passed over once for each.
void RegisterTextFunctions(sqlite3 *db);

} // namespace db::sql
