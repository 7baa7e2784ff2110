/*
 * Translates field types to Paradox codes and names and back through one table, and sorts the
 * types into families for the code that converts and formats values. The families overlap: the
 * memo types count as both text and blob, so the order in which callers test them matters.
 */
#include "platform/db/field_types.h"

namespace db {
namespace {

struct TypeRow {
    FieldType type;
    int paradoxCode;
    std::string_view name;
};

// ftUnknown must stay the first row, as rowOf returns that row for a type it does not find. The
// other rows may stand in any order.
constexpr TypeRow kTypes[] = {
    {ftUnknown, 0, "Unknown"},     {ftString, 257, "String"},     {ftFloat, 258, "Float"},
    {ftCurrency, 259, "Currency"}, {ftDate, 260, "Date"},         {ftSmallint, 261, "Smallint"},
    {ftMemo, 262, "Memo"},         {ftBlob, 263, "Blob"},         {ftFmtMemo, 264, "FmtMemo"},
    {ftParadoxOle, 265, "ParadoxOle"}, {ftGraphic, 266, "Graphic"}, {ftInteger, 267, "Integer"},
    {ftTime, 268, "Time"},         {ftDateTime, 269, "DateTime"}, {ftBoolean, 270, "Boolean"},
    {ftAutoInc, 271, "AutoInc"},   {ftBytes, 272, "Bytes"},       {ftBCD, 273, "BCD"},
    {ftLargeint, 0, "Largeint"},
};

const TypeRow &rowOf(FieldType type)
{
    for (const TypeRow &r : kTypes)
        if (r.type == type) return r;
    return kTypes[0];
}

} // namespace

int ParadoxTypeCode(FieldType type) { return rowOf(type).paradoxCode; }

FieldType FieldTypeFromParadoxCode(long long code)
{
    // A 0 marks a type without a code, so such rows never match: 259 gives ftCurrency, while 0 and
    // 300 both end as ftUnknown.
    for (const TypeRow &r : kTypes)
        if (r.paradoxCode != 0 && r.paradoxCode == code) return r.type;
    return ftUnknown;
}

std::string_view FieldTypeName(FieldType type) { return rowOf(type).name; }

bool IsBlobType(FieldType type)
{
    return type == ftMemo || type == ftBlob || type == ftFmtMemo || type == ftParadoxOle || type == ftGraphic;
}

bool IsTextType(FieldType type) { return type == ftString || type == ftMemo || type == ftFmtMemo; }

bool IsIntegerType(FieldType type)
{
    return type == ftSmallint || type == ftInteger || type == ftAutoInc || type == ftLargeint;
}

bool IsFloatType(FieldType type) { return type == ftFloat || type == ftCurrency || type == ftBCD; }

bool IsDateType(FieldType type) { return type == ftDate || type == ftTime || type == ftDateTime; }

bool TypeHasSize(FieldType type) { return type == ftString || type == ftBytes || type == ftBCD; }

} // namespace db
