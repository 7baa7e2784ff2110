#pragma once

#include <string>

namespace db {
class Table;
}

namespace sam5100 {

// The register keeps the descriptors of the cashiers, groups, function keys
// and PLUs in descriptor programs of their own, while the user edits them in
// the main table's "Descriptor" column. Both tables are open on their
// primary index, whose only field is Key.

// Before editing: each main row whose key has a descriptor row takes that
// row's descriptor when they differ.
void CopyDescriptorsToMain(db::Table &Main, db::Table &Desc, const std::string &Key);
// After editing: the descriptor table ends with exactly the main table's keys
// and descriptors (rows updated, appended, and deleted where the key is gone).
void CopyDescriptorsFromMain(db::Table &Main, db::Table &Desc, const std::string &Key);

} // namespace sam5100
