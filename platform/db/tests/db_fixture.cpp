/*
 * Turns short text descriptions into tables for the tests and wraps the usual steps of opening,
 * filling and reading them. A test normally calls makeTable first, then open on its own Table,
 * since makeTable's local one is gone on return; add and column need that open table.
 */
#include "platform/db/tests/db_fixture.h"

#include "platform/db/field.h"

using namespace db;

void DbTest::makeTable(const std::string &name, std::initializer_list<const char *> fields,
                       std::initializer_list<const char *> indexes)
{
    Table t;
    t.SetDatabaseName(kDir);
    t.SetTableName(name);
    for (const std::string entry : fields) {
        // The last colon splits the entry, so a field name may itself contain one.
        const size_t colon = entry.rfind(':');
        const std::string fname = entry.substr(0, colon);
        const char code = entry[colon + 1];
        // "Name:S20" has its colon at 4, so the size is read from position 6 as 20; "Id:I" has
        // nothing there and gets 0.
        const int size = colon + 2 < entry.size() ? std::stoi(entry.substr(colon + 2)) : 0;
        FieldType type = ftUnknown;
        switch (code) {
        case 'S': type = ftString; break;
        case 'N': type = ftFloat; break;
        case '$': type = ftCurrency; break;
        case 'I': type = ftInteger; break;
        case 'H': type = ftSmallint; break;
        case '+': type = ftAutoInc; break;
        case 'L': type = ftBoolean; break;
        case 'D': type = ftDate; break;
        case 'T': type = ftTime; break;
        case '@': type = ftDateTime; break;
        case 'M': type = ftMemo; break;
        case 'B': type = ftBlob; break;
        }
        t.FieldDefs().Add(fname, type, size);
    }
    for (const std::string entry : indexes) {
        // Both separators must be present. "=Id:P" gives eq 0 and colon 3, hence an empty name,
        // the fields "Id" and the option P.
        const size_t eq = entry.find('='), colon = entry.rfind(':');
        IndexOptions o = 0;
        for (char c : entry.substr(colon + 1)) {
            if (c == 'P') o |= ixPrimary | ixUnique;
            if (c == 'U') o |= ixUnique;
            if (c == 'C') o |= ixCaseInsensitive;
            if (c == 'D') o |= ixDescending;
        }
        t.IndexDefs().Add(entry.substr(0, eq), entry.substr(eq + 1, colon - eq - 1), o);
    }
    t.CreateTable();
}

void DbTest::open(Table &t, const std::string &name, const std::string &index)
{
    t.SetDatabaseName(kDir);
    t.SetTableName(name);
    // The index is chosen before Open; an empty name leaves the table's own default order.
    if (!index.empty()) t.SetIndexName(index);
    t.Open();
}

void DbTest::add(Table &t, std::initializer_list<std::pair<const char *, Value>> values)
{
    t.Append();
    for (const auto &[name, value] : values) t.FieldByName(name).SetValue(value);
    t.Post();
}

std::vector<std::string> DbTest::column(DataSet &t, const char *field)
{
    std::vector<std::string> out;
    // This moves the table's cursor and leaves it at the end, so callers must reposition before
    // using the current row.
    for (t.First(); !t.Eof(); t.Next()) out.push_back(t.FieldByName(field).AsString());
    return out;
}
