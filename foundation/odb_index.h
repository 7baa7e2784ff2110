#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/obj_compare.h"
#include "foundation/object.h"

class TUnorderedList;

// Option bits of an index.
enum TOdbIndexOption : std::uint8_t {
    ioPrimary = 1u << 0,
    ioUnique = 1u << 1,
    ioCaseInsensitive = 1u << 2,
    ioDescending = 1u << 3,
};
using TOdbIndexOptions = std::uint8_t;

// One declared index of an object file: its key fields by name, in order.
//
// Stream format: the field-name list (a TUnorderedList of TStringCombo,
// compare function "CompareStringComboNoCase") as a nested object, Name
// (string), the number of option bits set (integer), then the number of each
// set bit, ascending (integers 0 to 3).
class TOdbIndex : public TObject {
    DECLARE_OBJ_CLASS(TOdbIndex);
    TOdbIndex(std::string name, TOdbIndexOptions options, const std::vector<std::string> &fieldNames);
    ~TOdbIndex() override;

    const std::string &Name() const { return FName; }
    TOdbIndexOptions Options() const { return FOptions; }
    bool IsPrimary() const { return FOptions & ioPrimary; }
    // Primary or unique: the storage keeps its keys apart.
    bool IsUnique() const { return FOptions & (ioPrimary | ioUnique); }
    TUnorderedList &Fields() const { return *FFields; }
    std::vector<std::string> FieldNames() const;

protected:
    TOdbIndex();

    std::unique_ptr<TUnorderedList> FFields;
    TOdbIndexOptions FOptions = 0;
    std::string FName;

    friend struct OdbStreamer;
};

// Indexes by name without regard to case (registered as "CompareOdbIndex").
TCompareResult CompareOdbIndex(const TObject *A, const TObject *B);

// The TOdbIndex items of an index list in their order, and one by name (nullptr when absent).
std::vector<TOdbIndex *> OdbIndexItems(TUnorderedList &indexes);
TOdbIndex *FindOdbIndex(TUnorderedList &indexes, std::string_view name);
