/*
 * Moves function key, macro and keyboard programs between the register's block buffer and table
 * rows. A macro record is fifty two-byte key codes followed by a one-byte count, while the table
 * holds key numbers, so reading and writing translate between the two. A macro key number is
 * checked when it is typed and again when the record is written. The keyboard part fills in a
 * default row for each missing key.
 */
#include "models/sam5100/programs/programs.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/record_layout.h"
#include "models/sam5100/programs/macro_keys.h"
#include "platform/core/datetime.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

constexpr int kMacroKeys = 50;
// The count follows the codes: 50 keys of 2 bytes take offsets 0 to 99. A change to kMacroKeys
// must change this too.
constexpr std::int16_t kMacroCountAt = 100;
constexpr int kKeyboardKeys = 160;
constexpr std::int32_t kLightGrey = 0xC0C0C0;

} // namespace

void tEcrPrgSam5100FunctionKeys::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos,
                                          std::int16_t Index)
{
    tEcrPrgSam5100::BufToRec(Table, Buf, Pos, Index);
    // Keeps the record as raw bytes without decoding it; Buf must hold a full record from Pos on.
    Table.FieldByName("Status").SetAsBytes(
        std::string(reinterpret_cast<const char *>(Buf.data() + Pos), std::size_t(GetPrgRecSize())));
}

// Writes nothing and leaves Pos alone, so a program of this class adds no data to the block.
void tEcrPrgSam5100Default::BufFromRec(TBlockBuf &, db::Table &, std::int16_t &, std::int16_t)
{
}

void tEcrPrgSam5100Macro::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam5100::BufToRec(Table, Buf, Pos, Index);
    for (int k = 1; k <= kMacroKeys; ++k) {
        // Key 1 is read at Pos and key 50 at Pos + 98.
        const std::int64_t code = BcdNumFromBuf(Buf, Pos + 2 * (k - 1), 2, false);
        Table.FieldByName(sam5100::MacroKeyColumn(k)).SetAsInteger(sam5100::MacroKeyNumber(std::uint16_t(code)));
    }
}

void tEcrPrgSam5100Macro::BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t)
{
    int used = 0;
    for (int k = 1; k <= kMacroKeys; ++k) {
        const std::string column = sam5100::MacroKeyColumn(k);
        const std::int64_t key = ColumnWhole(Table.FieldByName(column));
        // A number that is no key of the register's is not sent as "no key".
        const std::optional<std::uint16_t> code = sam5100::MacroKeyCode(key);
        // The exception can come midway, with earlier codes already in Buf and the count not yet
        // written, so the buffer is no complete record then.
        if (!code)
            throw EFieldConvertError(column,
                                     std::to_string(key) + " is not a key number: " + sam5100::MacroKeyNumbers());
        BcdNumToBuf(Buf, Pos + 2 * (k - 1), 2, false, *code);
        // Counts the keys in use, not the last position used: with only keys 1 and 3 set, the
        // count is 2.
        if (*code != 0)
            ++used;
    }
    BcdNumToBuf(Buf, Pos + kMacroCountAt, 1, false, used);
}

db::Table *tEcrPrgSam5100Macro::CreateTblObj()
{
    db::Table *table = tEcrPrgSam5100::CreateTblObj();
    // The handler set by the base class is captured before it is replaced and runs first; without
    // that its work on opening would be lost.
    table->AfterOpen = [opened = table->AfterOpen](db::DataSet &Set) {
        if (opened)
            opened(Set);
        // A key number typed is one the register has a code for.
        for (int k = 1; k <= kMacroKeys; ++k)
            if (db::Field *key = Set.FindField(sam5100::MacroKeyColumn(k)))
                key->OnSetText = [](db::Field &Sender, std::string_view Text) {
                    std::int64_t number = 0;
                    // Only a number without a key code is refused here; text that is no whole
                    // number goes on to SetAsString.
                    if (plat::TryStrToTypedInt64(Text, number) && !sam5100::MacroKeyCode(number))
                        throw plat::EConvertError(Sender.GetDisplayLabel() + " must be a key number: " +
                                                  sam5100::MacroKeyNumbers());
                    Sender.SetAsString(Text);
                };
    };
    return table;
}

void tEcrPrgSam5100Keyboard::CreateDeflt(db::Table &Table)
{
    AddMissingKeys(Table);
}

void tEcrPrgSam5100Keyboard::AddMissingKeys(db::Table &Table)
{
    // A key already in the table keeps its row as it is, so this can run on an empty or a partly
    // filled table and ends with keys 1 to 160 present.
    for (int key = 1; key <= kKeyboardKeys; ++key) {
        if (Table.FindKey({key}))
            continue;
        Table.Append();
        Table.FieldByName("Number").SetAsInteger(key);
        Table.FieldByName("Key Code").SetAsInteger(0);
        Table.FieldByName("BtnType").SetAsInteger(0);
        Table.FieldByName("Color").SetAsInteger(kLightGrey);
        Table.FieldByName("Title").SetAsString("");
        Table.FieldByName("FontName").SetAsString("Arial");
        Table.FieldByName("FontColor").SetAsInteger(0);
        Table.FieldByName("FontSize").SetAsInteger(8);
        for (const char *style : {"FontBold", "FontItalic", "FontUnderline", "FontStrikeOut"})
            Table.FieldByName(style).SetAsBoolean(false);
        Table.Post();
    }
}
