#pragma once

#include <string>
#include <vector>

#include "framework/class_list.h"
#include "models/sam1000/programs/prg_sam1000.h"

// The function-key programs: one 20-byte record for each of the register's
// 253 keys (descriptor, HALO, four option bytes whose encoding depends on
// the key), and the catalogue of the keys with the detail form of each.

// Firmware before 3.24.
class tEcrPrgSam1000FunctionKeys : public tEcrPrgSam1000 {
    DECLARE_OBJ_CLASS(tEcrPrgSam1000FunctionKeys);

    static constexpr int kKeys = 253;

    // The descriptor and HALO by the layout, the option bytes by the key's rules.
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    // An option byte as the row's key writes it.
    std::optional<TTypedRule> SendRule(const db::Field &Field) override;
    // One row per key, its default descriptor, HALO 0, options empty.
    void CreateDeflt(db::Table &Table) override;

protected:
    tEcrPrgSam1000FunctionKeys() = default;
    virtual const std::vector<std::string> &DefaultDescriptors();
};

// Firmware 3.24 and later: a table of its own and its own default descriptors.
class tEcrPrgSam1000FunctionKeys324 : public tEcrPrgSam1000FunctionKeys {
    DECLARE_OBJ_CLASS(tEcrPrgSam1000FunctionKeys324);

protected:
    tEcrPrgSam1000FunctionKeys324() = default;
    const std::vector<std::string> &DefaultDescriptors() override;
};

namespace sam1000 {

extern const TPrgInfo kFunctionKeysInfo;
extern const TPrgInfo kFunctionKeys324Info;

// The default descriptors of keys 1 to 253 (index 0 unused).
const std::vector<std::string> &FunctionKeyDescriptors(bool V324);

// One key of the catalogue: its component name ("FunctionKey" and its table
// key), KeyNumber (the table key - 1), title, and whether it can be maintained.
struct TFunctionKeyEntry {
    std::string Component;
    int KeyNumber;
    std::string Title;
    bool Maintained;
};

// The 252 keys (no table key 20) in the catalogue's order: key order, but
// before 3.24 key 251 stands before 249 and 250, and keys 252 and 253 have
// no maintenance.
const std::vector<TFunctionKeyEntry> &FunctionKeyCatalogue(bool V324);

// What maintaining table key Key opens: a detail form class, or the message
// shown instead ("Unsupported Option" outside 1 to 253).
struct TFunctionKeyDetail {
    const char *Form;
    const char *Message;
};
TFunctionKeyDetail FunctionKeyDetail(int Key, bool V324);

} // namespace sam1000
