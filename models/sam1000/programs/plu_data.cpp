/*
 * Converts between tables and register blocks where a fixed layout is not enough: labels derived
 * from a record's place, counts whose width depends on the register's memory, and keyboard levels
 * spread over many rows. Most overrides let the base method handle the laid-out columns and then
 * add their own. Sizes come from the owning SAM1000 model, and stock and mix and match demand them
 * before a transfer starts. On receive, the keyboard first copies the present rows into the
 * staging table, so that keys the register did not change keep their appearance.
 */
#include <algorithm>

#include "framework/ecr.h"
#include "framework/record_layout.h"
#include "framework/table_staging.h"
#include "framework/wire_codecs.h"
#include "models/sam1000/model.h"
#include "models/sam1000/programs/plu_layouts.h"
#include "models/sam1000/programs/plu_programs.h"
#include "platform/core/cp1252.h"
#include "platform/core/waits.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

using plat::Currency;

// Gives callers a reference they need not test. A program without an owner ends in the same
// exception as one of another model, since dynamic_cast of a null pointer yields null.
const tEcrSam1000 &Sam1000Owner(tEcrPrg &Prg)
{
    const auto *model = dynamic_cast<const tEcrSam1000 *>(Prg.Owner());
    if (!model)
        throw plat::Exception("\"" + Prg.PrgName() +
                              "\" belongs to no SAM1000 model, so the register's memory is not known");
    return *model;
}

// Non-PLU codes ----------------------------------------------------------------

namespace {

// The order is the numbering: kind 1 is "PLU#02~", kind 2 "PLU#20~" and kind 11 "PLU#29~". Moving
// an entry would label stored rows differently; the assertion below checks only the count.
const char *const kNonPluLabels[] = {"PLU#02~", "PLU#20~", "PLU#21~", "PLU#22~", "PLU#23~", "PLU#24~",
                                     "PLU#25~", "PLU#26~", "PLU#27~", "PLU#28~", "PLU#29~"};
constexpr int kNonPluKinds = tEcrPrgSam1000NonPLU::kKinds;
static_assert(std::size(kNonPluLabels) == kNonPluKinds);

} // namespace

std::string tEcrPrgSam1000NonPLU::Label(int Kind)
{
    // The range is tested before the array is indexed; a kind outside 1 to 11 has an empty label.
    return Kind >= 1 && Kind <= kNonPluKinds ? kNonPluLabels[Kind - 1] : std::string();
}

void tEcrPrgSam1000NonPLU::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam1000::BufToRec(Table, Buf, Pos, Index);
    // Index counts from 0 and kinds from 1, so the first record of the block, Index 0, gets the
    // label of kind 1.
    Table.FieldByName("Descriptor").SetAsString(Label(Index + 1));
}

void tEcrPrgSam1000NonPLU::CreateDeflt(db::Table &Table)
{
    // Writes one row for each kind, 1 to 11, with number and label; the columns the register
    // carries are not set here.
    for (int kind = 1; kind <= kNonPluKinds; ++kind) {
        Table.Append();
        Table.FieldByName("Number").SetAsInteger(kind);
        Table.FieldByName("Descriptor").SetAsString(Label(kind));
        Table.Post();
    }
}

// Status groups ------------------------------------------------------------------

void tEcrPrgSam1000PluStatusGrp::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos,
                                          std::int16_t Index)
{
    tEcrPrgSam1000::BufToRec(Table, Buf, Pos, Index);
    // The test is for this exact class, because the derived status groups inherit the method and
    // their records do carry "Age Verf" in byte 38. Without it, the value just decoded for them
    // would be overwritten with 0.
    if (ClassName() == "tEcrPrgSam1000PluStatusGrp")
        Table.FieldByName("Age Verf").SetAsInteger(0);
}

// Stock --------------------------------------------------------------------------

namespace {

// Seven BCD bytes hold the 14 digits of a PLU code; the count starts right after them.
constexpr int kStockCodeBytes = 7;
constexpr int kStockBlockBytes = 1300;
// A count wider than this does not fit the 64-bit numbers of the codec.
constexpr int kMaxCountBytes = 8;
constexpr int kStockCountDecimals = 2;

// The count after the code: signed BCD of Bytes bytes, in hundredths.
TRecordField stockCountField(int Bytes)
{
    // BufFromRec and SendRule both take the field from here, so the limits told for a column match
    // what is written for it.
    return {kStockCodeBytes, std::uint8_t(Bytes), TRecordCodec::BcdSigned, "Count", kStockCountDecimals,
            TRecordScale::HalfEven};
}

} // namespace

int tEcrPrgSam1000PluStock::CountBytes()
{
    // The count is as wide as the register's report counters. A size of 0 is taken as 8 digits.
    const std::int32_t counters =
        Sam1000Owner(*this).RequireMemoryParams("the \"" + PrgName() + "\" program").DigitRptCtrs;
    const int digits = counters == 0 ? 8 : counters;
    // The sign takes room beside the digits: 7 digits make 4 bytes, 8 make 5, and 15 make 8, the
    // widest accepted.
    const int bytes = digits / 2 + 1;
    // The negative case needs its own test: -1 / 2 + 1 is 1, which would pass as a valid width. At
    // the other end, 16 digits would need 9 bytes and are refused.
    if (digits < 0 || bytes > kMaxCountBytes)
        throw plat::Exception("The register's memory gives its report counters " + std::to_string(digits) +
                              " digits; \"" + PrgName() + "\" takes counts of up to " +
                              std::to_string(2 * kMaxCountBytes - 1) + " digits");
    return bytes;
}

std::int16_t tEcrPrgSam1000PluStock::GetPrgRecSize()
{
    // With 8-digit counters a record takes 7 + 5 = 12 bytes.
    return std::int16_t(kStockCodeBytes + CountBytes());
}

std::int16_t tEcrPrgSam1000PluStock::GetMaxRecsInBlk()
{
    // Follows the actual record size: 108 records of 12 bytes, 86 of 15.
    return std::int16_t(kStockBlockBytes / GetPrgRecSize());
}

void tEcrPrgSam1000PluStock::BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index)
{
    // The width is worked out first, so an unusable memory size throws before anything of the
    // record is written.
    const int bytes = CountBytes();
    tEcrPrgSam1000::BufFromRec(Buf, Table, Pos, Index);
    const TRecordField count = stockCountField(bytes);
    // The column is turned into hundredths, so 12.5 is written as 1250. The offset counts on Pos
    // still being the start of the record after the base call.
    CodedNumberToBuf(count, "Count", Buf, Pos + count.Pos, ColumnUnits(count, Table.FieldByName("Count")));
}

std::optional<TTypedRule> tEcrPrgSam1000PluStock::SendRule(const db::Field &Field)
{
    // As BufFromRec writes it: signed BCD as wide as the register's report
    // counters; the decimals alone while they are not known.
    if (plat::sameTextNoCase(Field.FieldName(), "Count")) {
        // CountBytes throws while the register's memory is not known. A rule can be asked for at
        // such a time, so the exception is turned into a rule without limits.
        try {
            return FieldTypedRule(stockCountField(CountBytes()));
        } catch (const plat::Exception &) {
            return TTypedRule{.Decimals = kStockCountDecimals};
        }
    }
    return tEcrPrgSam1000::SendRule(Field);
}

void tEcrPrgSam1000PluStock::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    const int bytes = CountBytes();
    tEcrPrgSam1000::BufToRec(Table, Buf, Pos, Index);
    // Reverses BufFromRec: the signed BCD number is in hundredths, so 1250 becomes 12.5.
    Table.FieldByName("Count").SetAsFloat(
        Currency::FromUnits(wire::BcdFromBuf(Buf, Pos + kStockCodeBytes, std::uint8_t(bytes), true), kStockCountDecimals)
            .ToDouble());
}

void tEcrPrgSam1000PluStock::CreateDeflt(db::Table &Table)
{
    Table.Append();
    Table.FieldByName("Number").SetAsInteger(1);
    Table.FieldByName("Code").SetAsFloat(0);
    Table.FieldByName("Count").SetAsFloat(0);
    Table.Post();
}

void tEcrPrgSam1000PluStock::PrgFlFromTbl(const std::string &FileName, bool NewFile)
{
    // Called only for its exception; the width is not used. A register with unknown or unusable
    // counters stops the send before the base method begins.
    CountBytes();
    tEcrPrgSam1000::PrgFlFromTbl(FileName, NewFile);
}

void tEcrPrgSam1000PluStock::PrgFlToTbl(const std::string &FileName)
{
    // The same check ahead of a receive, since every record would be cut at the wrong place with a
    // wrong width.
    CountBytes();
    tEcrPrgSam1000::PrgFlToTbl(FileName);
}

// Mix and match ------------------------------------------------------------------

std::int16_t tEcrPrgSam1000MandM::GetMaxRecsInBlk()
{
    const auto *model = dynamic_cast<const tEcrSam1000 *>(Owner());
    const TSam1000MemoryParams *params = model ? model->KnownMemoryParams() : nullptr;
    // All entries go in one block, so its capacity is their number. The lower bound gives 1 while
    // the memory is unknown or holds no entries, and the upper bound keeps the cast to 16 bits
    // from overflowing.
    return std::int16_t(std::clamp(params ? params->NumMandM : 0, 1, 32767));
}

void tEcrPrgSam1000MandM::PrgFlFromTbl(const std::string &FileName, bool NewFile)
{
    // Unlike GetMaxRecsInBlk, which makes do with a fallback, a send needs the true number of
    // entries, and refuses one that a single block cannot carry.
    const int entries = Sam1000Owner(*this).RequireMemoryParams("the mix-and-match program").NumMandM;
    if (entries > kMaxEntries)
        throw plat::Exception("The register holds " + std::to_string(entries) +
                              " mix-and-match entries, more than one block carries (" + std::to_string(kMaxEntries) +
                              "), so nothing is sent");
    tEcrPrgSam1000::PrgFlFromTbl(FileName, NewFile);
}

void tEcrPrgSam1000MandM::PrgFlToTbl(const std::string &FileName)
{
    // The result is dropped; the call makes sure the memory sizes are known before a receive.
    Sam1000Owner(*this).RequireMemoryParams("the mix-and-match program");
    tEcrPrgSam1000::PrgFlToTbl(FileName);
}

// Keyboard -----------------------------------------------------------------------

namespace {

constexpr int kKeyBytes = 2;
// 0xC0C0C0, the default colour of a key.
constexpr std::int32_t kSilver = 12632256;
// The register keeps a key's code plus one in its two bytes.
constexpr TTypedRule kKeyCodes{.Least = -1, .Greatest = 0xFFFE};

// The appearance of a key the register changed, its picture kept.
void defaultAppearance(db::Table &Table, std::int32_t Code)
{
    // Code 0 is the one code with a title of its own; every other key starts blank.
    Table.FieldByName("Title").SetAsString(Code == 0 ? "Numeric 1" : "");
    Table.FieldByName("FontName").SetAsString("Arial");
    Table.FieldByName("FontSize").SetAsInteger(8);
    Table.FieldByName("FontColor").SetAsInteger(0);
    for (const char *style : {"FontBold", "FontItalic", "FontUnderline", "FontStrikeOut"})
        Table.FieldByName(style).SetAsBoolean(false);
    Table.FieldByName("BtnType").SetAsInteger(0);
    Table.FieldByName("Color").SetAsInteger(kSilver);
}

} // namespace

std::optional<TTypedRule> tEcrPrgSam1000Keyboard::SendRule(const db::Field &Field)
{
    if (plat::sameTextNoCase(Field.FieldName(), "Key Code"))
        return kKeyCodes;
    return tEcrPrgSam1000::SendRule(Field);
}

void tEcrPrgSam1000Keyboard::BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index)
{
    // Levels count from 0 across the blocks. With three records a block, block 1 and Index 2 give
    // level 5, whose first row is 5 * kKeys + 1; messages count levels from 1.
    const int level = GetMaxRecsInBlk() * (BlkNum) + Index;
    const std::int32_t first = level * kKeys + 1;
    if (!Table.Locate("Number", {db::Value(first)}))
        throw EFieldConvertError("Number", "the table has no key " + std::to_string(first) + " of level " +
                                               std::to_string(level + 1));
    // One check covers the whole level, ahead of the writes in the loop.
    CheckBufRange(Pos, kKeys * kKeyBytes);
    for (int key = 1; key <= kKeys; ++key) {
        if (key > 1)
            Table.Next();
        // The rows are read in sequence after a single Locate, so each must hold exactly the next
        // number. A gap would otherwise shift every later code to the wrong key.
        if (Table.Eof() || ColumnWhole(Table.FieldByName("Number")) != first + key - 1)
            throw EFieldConvertError("Number", "the table has no key " + std::to_string(first + key - 1) +
                                                   " of level " + std::to_string(level + 1));
        const std::int64_t code = ColumnWhole(Table.FieldByName("Key Code"));
        CheckCodedNumber("Key Code", code, kKeyCodes);
        // Stored plus one: -1 becomes 0, code 0 becomes 1, and the greatest, 0xFFFE, just fills
        // the two bytes.
        wire::BinToBuf(Buf, Pos + kKeyBytes * (key - 1), kKeyBytes, true, false, code + 1);
    }
}

void tEcrPrgSam1000Keyboard::BufToTbl(db::Table &Table, const TBlockBuf &Buf)
{
    // Blocks outside the program's range are ignored without touching the table.
    if (BlkNum < GetFirstBlk() || BlkNum > GetLastBlk())
        return;
    // The number of levels comes from the length received, so a short last block is not read past
    // its end.
    const std::int32_t records =
        RecsInThisBlock(BlkLen - GetBlkAdnlBytes(), GetPrgRecSize(), GetMaxRecsInBlk());
    // Fills the staging table on the first block and does nothing on later ones, which would
    // otherwise lose the codes already taken.
    stageRows(Table);
    plat::MessagePacer pacer;
    for (std::int32_t index = 0; index < records; ++index) {
        pacer.Step();
        const int level = RecordNumber(std::int16_t(index)) - 1;
        // Records beyond the last level are dropped; they have no key positions to go to.
        if (level >= kLevels)
            break;
        for (int key = 1; key <= kKeys; ++key) {
            const std::int32_t number = level * kKeys + key;
            // After the head bytes come whole levels: with 338-byte records, key 3 of index 1 lies
            // 338 + 4 = 342 bytes further on.
            const std::int32_t at = kHeadBytes + GetPrgRecSize() * index + kKeyBytes * (key - 1);
            const std::int32_t code = std::int32_t(wire::BinFromBuf(Buf, at, kKeyBytes, true, false)) - 1;
            if (Table.Locate("Number", {db::Value(number)})) {
                Table.Edit();
            } else {
                Table.Append();
                Table.FieldByName("Number").SetAsInteger(number);
                defaultAppearance(Table, code);
            }
            // Appearance belongs to the code it was made for. An unchanged key keeps its title,
            // font and colour; a changed one loses all but its picture. Null is tested first
            // because it has no code to compare.
            if (Table.FieldByName("Key Code").IsNull() || Table.FieldByName("Key Code").AsInteger() != code)
                defaultAppearance(Table, code);
            Table.FieldByName("Key Code").SetAsInteger(code);
            Table.Post();
        }
    }
}

void tEcrPrgSam1000Keyboard::AfterPrgFlToTbl(const std::string &FileName)
{
    // A receive that brought no block leaves every key as it was.
    stageRows(ReceiveTable());
    tEcrPrgSam1000::AfterPrgFlToTbl(FileName);
}

void tEcrPrgSam1000Keyboard::stageRows(db::Table &Staging)
{
    // Rows already staged, by an earlier block or call, must not be copied over.
    if (Staging.RecordCount() > 0)
        return;
    db::Table &table = OpenPrgTable();
    // The program table is closed on both ways out; a failed copy closes it before passing the
    // exception on.
    try {
        CopyRows(table, Staging);
    } catch (...) {
        table.Close();
        throw;
    }
    table.Close();
}

void tEcrPrgSam1000Keyboard::CreateDeflt(db::Table &Table)
{
    for (std::int32_t number = 1; number <= kLevels * kKeys; ++number) {
        Table.Append();
        Table.FieldByName("Number").SetAsInteger(number);
        Table.FieldByName("Key Code").SetAsInteger(0);
        // Passes 1 although the stored code is 0, because 0 would title every key "Numeric 1".
        defaultAppearance(Table, 1);
        Table.Post();
    }
}
