/*
 * Looks up columns and indexes by name or by field list, and compares definitions. An index keeps
 * its columns as one ";"-joined string, and both comparing and searching split it with
 * SplitFieldNames first, so blanks and empty parts do not count. Searches run in list order and
 * ignore case, so the first of two duplicates is found. The pointers and references handed out
 * point into the lists and end when a later Add moves the storage or Clear empties it.
 */
#include "platform/db/definitions.h"

#include "platform/core/cp1252.h"

namespace db {
namespace {

std::string trim(std::string_view s)
{
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    const size_t e = s.find_last_not_of(' ');
    return std::string(s.substr(b, e - b + 1));
}

bool sameFieldLists(const std::string &a, const std::string &b)
{
    const auto la = SplitFieldNames(a), lb = SplitFieldNames(b);
    if (la.size() != lb.size()) return false;
    for (size_t i = 0; i < la.size(); ++i)
        if (!plat::sameTextNoCase(la[i], lb[i])) return false;
    return true;
}

} // namespace

std::vector<std::string> SplitFieldNames(std::string_view names)
{
    std::vector<std::string> out;
    size_t start = 0;
    // "<=" lets a start equal to the length through, where substr still gives an empty piece: in
    // "a;" the second pass starts at 2, finds nothing and ends the loop.
    while (start <= names.size()) {
        const size_t semi = names.find(';', start);
        const std::string name = trim(names.substr(start, semi == std::string_view::npos ? names.npos : semi - start));
        if (!name.empty()) out.push_back(name);
        if (semi == std::string_view::npos) break;
        start = semi + 1;
    }
    return out;
}

bool FieldDef::operator==(const FieldDef &o) const
{
    // OldName is left out, as it only guides a restructure: definitions that differ just there are
    // equal.
    return Name == o.Name && DataType == o.DataType && Size == o.Size && Required == o.Required &&
           MinValue == o.MinValue && MaxValue == o.MaxValue;
}

std::vector<std::string> IndexDef::FieldList() const { return SplitFieldNames(Fields); }

bool IndexDef::operator==(const IndexDef &o) const
{
    // Name must match in case here, while the field lists need not: "A;B" equals "a; b", but not
    // "B;A".
    return Name == o.Name && sameFieldLists(Fields, o.Fields) && Options == o.Options &&
           Expression == o.Expression;
}

FieldDef &FieldDefs::Add(std::string name, FieldType type, int size, bool required)
{
    FieldDef def;
    def.Name = std::move(name);
    def.DataType = type;
    def.Size = size;
    def.Required = required;
    items_.push_back(std::move(def));
    return items_.back();
}

int FieldDefs::IndexOf(std::string_view name) const
{
    for (size_t i = 0; i < items_.size(); ++i)
        if (plat::sameTextNoCase(items_[i].Name, name)) return int(i);
    return -1;
}

const FieldDef *FieldDefs::Find(std::string_view name) const
{
    const int i = IndexOf(name);
    return i < 0 ? nullptr : &items_[size_t(i)];
}

IndexDef &IndexDefs::Add(std::string name, std::string fields, IndexOptions options)
{
    IndexDef def;
    def.Name = std::move(name);
    def.Fields = std::move(fields);
    def.Options = options;
    items_.push_back(std::move(def));
    return items_.back();
}

const IndexDef *IndexDefs::Find(std::string_view name) const
{
    if (name.empty()) return Primary();
    for (const IndexDef &d : items_)
        if (plat::sameTextNoCase(d.Name, name)) return &d;
    return nullptr;
}

const IndexDef *IndexDefs::FindForFields(std::string_view fields) const
{
    const auto wanted = SplitFieldNames(fields);
    if (wanted.empty()) return nullptr;
    const IndexDef *prefix = nullptr;
    for (const IndexDef &d : items_) {
        const auto have = d.FieldList();
        // An index with fewer fields cannot match, and skipping it keeps have[i] in range below.
        if (have.size() < wanted.size()) continue;
        bool match = true;
        for (size_t i = 0; i < wanted.size() && match; ++i) match = plat::sameTextNoCase(have[i], wanted[i]);
        if (!match) continue;
        if (have.size() == wanted.size()) return &d;
        // A longer index is only remembered, since an exact one may follow: for "A", with "A;B"
        // listed before "A", the second is returned.
        if (!prefix) prefix = &d;
    }
    return prefix;
}

const IndexDef *IndexDefs::Primary() const
{
    for (const IndexDef &d : items_)
        if (d.Options & ixPrimary) return &d;
    return nullptr;
}

} // namespace db
