/*
 * Gives a connection the SQL function contains_nocase. SQLite calls containsNocase with the text
 * and its needles; each needle is searched for byte by byte until one is held, which ends the work
 * at once. Only ASCII capitals are folded, so the bytes of a longer UTF-8 character match only
 * themselves.
 */
#include "platform/db/text_functions.h"

#include "platform/db/sqlite_util.h"

namespace db::sql {
namespace {

unsigned char foldAscii(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

// Whether the needle starts at text. Both end at their first NUL, as LIKE reads them.
bool startsWith(const unsigned char *text, const unsigned char *needle)
{
    // The text needs no end check of its own: its closing NUL differs from every needle byte still
    // to come, which ends the loop.
    for (; *needle; ++text, ++needle)
        if (foldAscii(*text) != foldAscii(*needle)) return false;
    return true;
}

bool holds(const unsigned char *text, const unsigned char *needle)
{
    const unsigned char first = foldAscii(*needle);
    // An empty needle is held by every text, even an empty one.
    if (!first) return true;
    for (; *text; ++text)
        if (foldAscii(*text) == first && startsWith(text + 1, needle + 1)) return true;
    return false;
}

void containsNocase(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const unsigned char *text = sqlite3_value_text(argv[0]);
    // The value is not NULL, so a null pointer here means memory ran out. Numbers are turned into
    // text: 3000 holds 300.
    if (!text) {
        sqlite3_result_error_nomem(context);
        return;
    }
    for (int i = 1; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) continue;
        const unsigned char *needle = sqlite3_value_text(argv[i]);
        if (!needle) {
            sqlite3_result_error_nomem(context);
            return;
        }
        if (holds(text, needle)) {
            sqlite3_result_int(context, 1);
            return;
        }
    }
    sqlite3_result_int(context, 0);
}

} // namespace

void RegisterTextFunctions(sqlite3 *db)
{
    // -1 accepts any number of arguments. SQLITE_DETERMINISTIC promises the same answer for the
    // same arguments.
    const int rc = sqlite3_create_function(db, "contains_nocase", -1,
                                           SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                           containsNocase, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(db, rc, "contains_nocase");
}

} // namespace db::sql
