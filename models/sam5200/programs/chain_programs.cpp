/*
 * Packs several small tables into one register block and spreads a received block back over them.
 * TimeDateMisc160 is the composite: Parts() follows GetNextPrgClass from part to part by class
 * name, and each part writes or reads its own byte range through PartToBuf and PartFromBuf.
 * Offsets depend on the letter M in the owner's ROM name and, behind the keyboard, on Keys().
 * Sending checks a part's row numbers before packing it; receiving makes the tables first, then
 * stores the parts in one transaction. Numbered parts keep rows 1 to their entry count, and a
 * receive deletes rows outside that range.
 */
#include <string>
#include <vector>

#include "foundation/obj_registry.h"
#include "framework/ecr.h"
#include "framework/record_layout.h"
#include "framework/table_staging.h"
#include "framework/wire_codecs.h"
#include "models/sam5200/programs/programs.h"
#include "models/sam5200/programs/register_clock.h"
#include "platform/core/cp1252.h"
#include "platform/core/currency.h"
#include "platform/core/datetime.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

// These counts fix the lengths of the parts, so changing one means moving the offsets of the later
// parts in the place table.
constexpr int kNluKeys = tEcrPrgSam5200NLU160::kEntries;
constexpr int kTares = tEcrPrgSam5200Tare160::kEntries;
constexpr int kPorts = tEcrPrgSam5200CommOpts160::kEntries;
constexpr int kPortOptionBytes = 12;
// The function key whose descriptor titles a key of code c is c - 131.
constexpr int kFunctionKeyCodeBase = 131;
// Tare weights go in thousandths, the drawer limit and check change in
// cents; the other numbers are whole.
constexpr int kTareDecimals = 3, kChainAmountDecimals = 2;

// The index is the byte's offset within a port's 12 bytes and the text is the column name, so
// reordering the list moves values in the block. SendRule and CreateDeflt walk the same list.
const char *const portOptions[kPortOptionBytes] = {
    "Baud Rate",          "Parity",           "Data Bits",     "Stop Bits",
    "Device Function",    "Initial Feeding Line", "Ending Feeding Line", "Initial Feeding Line 2",
    "Print Line On Quest Check", "Scale Type", "Printer Type", "Pole Display Type"};

// The key colour of a register key code (Windows colour values 00BBGGRR).
struct TKeyColour {
    // Highest key code of the range, inclusive; the range starts just after the Last of the row
    // before.
    int Last;
    std::int32_t Colour;
};
// Red is the lowest byte: Yellow 65535 is 00FFFF, full green and red without blue, and Red 255 is
// 0000FF.
constexpr std::int32_t Grey = 8421504, White = 16777215, Silver = 12632256, Yellow = 65535, Lime = 65280,
                       Aqua = 16776960, Red = 255;
// Rows must ascend by Last, because the lookup stops at the first row that reaches the code. Code
// 132 is past 131 and takes Yellow; 133 to 137 take Lime.
const TKeyColour keyColours[] = {{0, Grey},     {117, White},  {119, Grey},   {131, Silver}, {132, Yellow},
                                 {137, Lime},   {140, Yellow}, {149, Aqua},   {151, Red},    {152, Aqua},
                                 {153, Red},    {155, Yellow}, {166, Red},    {183, Yellow}, {187, Red},
                                 {188, Silver}, {193, Red},    {194, Aqua},   {200, Red},    {204, Lime},
                                 {208, Red},    {210, Silver}, {215, Red},    {255, Grey}};

std::int32_t keyColour(int Code)
{
    for (const TKeyColour &c : keyColours)
        if (Code <= c.Last)
            return c.Colour;
    // A one-byte code is caught by the 255 row at the latest; this serves only larger values.
    return Grey;
}

// A value of the row as Width little-endian bytes, scaled by Decimals and
// rounded by Scale (a whole-number column with no decimals as it is).
void numberToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Width, db::Table &Table, const char *Column,
                 int Decimals, TRecordScale Scale)
{
    const db::Field &f = Table.FieldByName(Column);
    // A float or currency column can hold a fraction, so it is rounded even with no decimals.
    const bool whole = Decimals == 0 && f.DataType() != db::ftFloat && f.DataType() != db::ftCurrency;
    const TRecordField field{0, Width, TRecordCodec::BinLE, Column, std::uint8_t(Decimals),
                             whole ? TRecordScale::None : Scale};
    CodedNumberToBuf(field, Column, Buf, Pos, ColumnUnits(field, f));
}

void numberFromBuf(db::Table &Table, const char *Column, const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Width,
                   int Decimals)
{
    // The integer read is taken as units of the last decimal place: 12345 with 3 decimals becomes
    // 12.345. With no decimals the column gets the integer itself.
    const std::int64_t v = wire::BinFromBuf(Buf, Pos, Width, false, false);
    if (Decimals == 0)
        Table.FieldByName(Column).SetAsLargeInt(v);
    else
        Table.FieldByName(Column).SetAsFloat(plat::Currency::FromUnits(v, Decimals).ToDouble());
}

// The row numbered Number, for sending (the current row stays when there is none).
void rowOf(db::Table &Table, int Number)
{
    // The result of Locate is not used here: BufFromTbl runs CheckNumberPlaces on the part's table
    // beforehand, and that is where a table with too few rows is refused.
    Table.Locate("Number", {db::Value(Number)});
}

// The row numbered Number put into edit or insert state for a receive.
void editRow(db::Table &Table, int Number)
{
    // The caller sets the other columns and posts. Until then the row is pending, which is why
    // PrgFlToTbl cancels when a part throws.
    if (Table.Locate("Number", {db::Value(Number)}))
        Table.Edit();
    else
        Table.Append();
    Table.FieldByName("Number").SetAsInteger(Number);
}

// After a receive stored entries 1 to Count: a row numbered otherwise (left
// by a restore or another program) holds no entry of the register's block.
void dropRowsBeyond(db::Table &Table, int Count)
{
    // Next is called only past a kept row: after a Delete the loop tests the row the cursor then
    // stands on instead of stepping over it. A row with a null number goes too.
    for (Table.First(); !Table.Eof();) {
        const db::Field &number = Table.FieldByName("Number");
        if (number.IsNull() || number.AsInteger() < 1 || number.AsInteger() > Count)
            Table.Delete();
        else
            Table.Next();
    }
}

// Each row gets the same starting values, so a fresh table already has a row for each entry and
// meets the row count that CheckNumberPlaces asks for.
void numberedDefaults(db::Table &Table, int Count, const std::vector<std::pair<const char *, std::int64_t>> &Values)
{
    for (int n = 1; n <= Count; ++n) {
        Table.Append();
        Table.FieldByName("Number").SetAsInteger(n);
        for (const auto &[column, value] : Values)
            Table.FieldByName(column).SetAsLargeInt(value);
        Table.Post();
    }
}

} // namespace

// The composite.

std::optional<TTypedRule> tEcrPrgSam5200TimeDateMisc160::SendRule(const db::Field &Field)
{
    // As the parts' PartToBuf write them: little-endian binary of 4 bytes,
    // a PLU code 2 and a port option or key code 1.
    const auto bin = [](std::uint8_t Bytes, int Decimals) {
        return FieldTypedRule({0, Bytes, TRecordCodec::BinLE, "", std::uint8_t(Decimals),
                               Decimals ? TRecordScale::HalfEven : TRecordScale::None});
    };
    // Columns are told apart by name alone, ignoring case, so one function can serve the different
    // parts of the chain; a name not listed falls through to the base rule.
    const std::string &column = Field.FieldName();
    if (plat::sameTextNoCase(column, "Tare Weight"))
        return bin(4, kTareDecimals);
    if (plat::sameTextNoCase(column, "Drawer Limit") || plat::sameTextNoCase(column, "Check Change"))
        return bin(4, kChainAmountDecimals);
    if (plat::sameTextNoCase(column, "Machine Number"))
        return bin(4, 0);
    if (plat::sameTextNoCase(column, "PLU Code"))
        return bin(2, 0);
    if (plat::sameTextNoCase(column, "Data"))
        return bin(1, 0);
    for (const char *option : portOptions)
        if (plat::sameTextNoCase(column, option))
            return bin(1, 0);
    return tEcrPrgSam5200::SendRule(Field);
}

void tEcrPrgSam5200TimeDateMisc160::CheckNumberPlaces(db::Table &Table)
{
    // The count below means something only once the base has accepted the numbers of the rows that
    // are there, so this comes first.
    tEcrPrgSam5200::CheckNumberPlaces(Table);
    const std::optional<TNumberPlaces> places = NumberPlaces();
    if (!places || !places->Greatest)
        return;
    // Every row there is holds its own entry: the first entry without a row
    // comes after them.
    const std::int64_t rows = Table.RecordCount();
    // The range holds Greatest - Least + 1 entries, so any smaller row count fails. With 1 to 5
    // and four rows, 4 <= 4 throws and the message names number 1 + 4 = 5; five rows pass.
    if (rows <= *places->Greatest - places->Least)
        throw EPrgConvertError(PrgName(), rows + 1, places->Column,
                               "no row holds " + std::to_string(places->Least + rows) +
                                   ", which the register's block has a place for");
}

std::optional<TNumberPlaces> tEcrPrgSam5200Keyboard160::NumberPlaces()
{
    std::optional<TNumberPlaces> places = tEcrPrgSam5200TimeDateMisc160::NumberPlaces();
    // The row count check compares with Greatest, so it must be this keyboard's own key count:
    // against 160, a complete table of 90 keys would be refused.
    if (places)
        places->Greatest = Keys();
    return places;
}

// With an owner that is no tEcr the answer is false and the plain layout applies. Offsets, record
// size and the first part's name all hang on this answer.
bool tEcrPrgSam5200TimeDateMisc160::IsM()
{
    const tEcr *model = dynamic_cast<const tEcr *>(Owner());
    return model && const_cast<tEcr *>(model)->RomName().find('M') != std::string::npos;
}

// Sets the length of the keyboard part, and with it the place of the date and time behind the
// keys. The class suffix test takes any value but 90 as 160.
int tEcrPrgSam5200TimeDateMisc160::Keys() { return 160; }

std::int16_t tEcrPrgSam5200TimeDateMisc160::GetPrgRecSize()
{
    // Plain records have 306 + 160 = 466 bytes, or 396 with 90 keys, of which BufFromTbl sends
    // 394. The M size does not vary with the key count.
    return IsM() ? 1170 : std::int16_t(306 + Keys());
}

std::int16_t tEcrPrgSam5200TimeDateMisc160::GetRecOffset() { return IsM() ? MOffset() : PlainOffset(); }
std::int16_t tEcrPrgSam5200TimeDateMisc160::PlainOffset() { return 0; }
std::int16_t tEcrPrgSam5200TimeDateMisc160::MOffset() { return 0; }
std::string tEcrPrgSam5200TimeDateMisc160::NextPart() { return IsM() ? "MNLU" : "NLU"; }
// The composite claims no bytes of its own: the transfer methods are empty here, and each part
// supplies its own.
std::int32_t tEcrPrgSam5200TimeDateMisc160::PartBytes() { return 0; }
void tEcrPrgSam5200TimeDateMisc160::PartToBuf(TBlockBuf &, db::Table &, std::int32_t) {}
void tEcrPrgSam5200TimeDateMisc160::PartFromBuf(db::Table &, const TBlockBuf &, std::int32_t) {}

TClass tEcrPrgSam5200TimeDateMisc160::GetNextPrgClass()
{
    const std::string next = NextPart();
    if (next.empty())
        return nullptr;
    // With NextPart "MNLU" and 90 keys this looks up "tEcrPrgSam5200MNLU90". The class is found by
    // name, so the family has to be registered before a block is built or read.
    return FindStreamableClass("tEcrPrgSam5200" + next + (Keys() == 90 ? "90" : "160"));
}

std::vector<tEcrPrgSam5200TimeDateMisc160 *> tEcrPrgSam5200TimeDateMisc160::Parts()
{
    const tEcr *model = dynamic_cast<const tEcr *>(Owner());
    std::vector<tEcrPrgSam5200TimeDateMisc160 *> parts;
    // Each part names its successor, which gives NLU or MNLU, then Tare, Misc, CommOpts, Keyboard
    // and DateTime. The composite itself is not in the list.
    for (TClass next = GetNextPrgClass(); next;) {
        auto *part = model ? dynamic_cast<tEcrPrgSam5200TimeDateMisc160 *>(model->FindPrg(next->Name)) : nullptr;
        // A part that the model lacks stops the work: without it its bytes would stay unfilled,
        // and its successors could not be reached.
        if (!part)
            throw plat::Exception("The model has no program " + std::string(next->Name));
        parts.push_back(part);
        next = part->GetNextPrgClass();
    }
    return parts;
}

void tEcrPrgSam5200TimeDateMisc160::BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len,
                                               db::Table &Table)
{
    // Stays zero if a part throws, so no length is reported for a half-filled buffer.
    Len = 0;
    for (tEcrPrgSam5200TimeDateMisc160 *part : Parts()) {
        db::Table &t = part->OpenPrgTable();
        try {
            part->CheckNumberPlaces(t);
            part->PartToBuf(Buf, t, part->GetRecOffset());
        } catch (...) {
            t.Close();
            throw;
        }
        t.Close();
    }
    // The composite's own table is only stepped on, and none of its columns is read here; the step
    // lets a caller that loops to the end of Table finish.
    if (!Table.Eof())
        Table.Next();
    ++BlkNum;
    // The 90-key block ends two bytes before its record size.
    Len = Keys() == 90 ? GetPrgRecSize() - 2 : GetPrgRecSize();
}

void tEcrPrgSam5200TimeDateMisc160::AddTransferBlocks(TBlockBuf &Buf, db::Table &Table,
                                                      std::vector<std::string> &Blocks)
{
    // Has to come before BufFromTbl, which writes over Buf.
    KeepAppendedBlock(Buf, Blocks);
    BufFromTbl(Buf, BlkNum, BlkLen, Table);
    Blocks.emplace_back(reinterpret_cast<const char *>(Buf.data()), std::size_t(BlkLen));
    // The string just added is a copy, so Buf can be cleared. Parts write only their own ranges,
    // and old bytes would otherwise show in the gaps of a later block.
    Buf.fill(0);
}

void tEcrPrgSam5200TimeDateMisc160::PrgFlToTbl(const std::string &FileName)
{
    // The file is read and the parts are found before the store begins, so a failure in either
    // changes no row.
    const TBlockFileData file = ReadBlockFile(FileName);
    const std::vector<tEcrPrgSam5200TimeDateMisc160 *> parts = Parts();
    // Tables that do not exist yet are made (with their default rows) before the store.
    for (tEcrPrgSam5200TimeDateMisc160 *part : parts) {
        part->OpenPrgTable().Close();
        // A part's messages go where the composite's go (the session's log in an unattended run).
        part->MessageLog = [this](const std::string &Text) { ShowMessage(Text); };
    }
    // Keyboard160 takes key titles from the function key table during the store, so that table is
    // made beforehand too. Both names are tried because a ROM version lists just one of them.
    for (const char *keys : {"tEcrPrgSam5200FunctionKeys", "tEcrPrgSam5200MFunctionKeys"})
        if (tEcrPrg *fk = dynamic_cast<const tEcr *>(Owner())->FindPrg(keys))
            fk->OpenPrgTable().Close();
    // One transaction spans all the parts, since they are separate tables filled from the same
    // block.
    RunInTransaction(DataBaseName(), [&] {
        BlkNum = 0;
        ConvertBlocks(file, [&](const TBlockBuf &Buf) {
            for (tEcrPrgSam5200TimeDateMisc160 *part : parts) {
                // Only the bytes that a part reads must have arrived, not the full record: the
                // plain DateTime part with 160 keys ends at 452 + 8 = 460, short of the record's
                // 466.
                const std::int32_t end = part->GetRecOffset() + part->PartBytes();
                if (BlkLen < end)
                    throw ERecMismatch("Record Size Mismatch, got: " + std::to_string(BlkLen) + "\r  expecting: " +
                                       std::to_string(end));
                db::Table &t = part->OpenPrgTable();
                try {
                    part->PartFromBuf(t, Buf, part->GetRecOffset());
                } catch (...) {
                    // Drops a row still being edited before the table is closed and the exception
                    // leaves the transaction.
                    t.Cancel();
                    t.Close();
                    throw;
                }
                t.Close();
            }
        });
    });
    // Reached only when the transaction returned normally, so a file that throws does not touch
    // this time.
    SetLastSvd(plat::Now());
    AfterPrgFlToTbl(FileName);
}

// The parts: offsets in plain and M firmware, the next part.

#define SAM5200_PART_PLACE(Name, Plain, M, Next)                                                   \
    std::int16_t Name::PlainOffset() { return Plain; }                                             \
    std::int16_t Name::MOffset() { return M; }                                                     \
    std::string Name::NextPart() { return Next; }

// A place must not start before the end of the one ahead of it. Plain: NLU fills 2 to 235 with 117
// codes of 2 bytes, Tare 236 to 255 with 5 weights of 4, Misc 12 bytes from 256, and CommOpts 2 x
// 12 bytes from 268, up to the keys at 292. In M firmware the codes take 8 bytes, so Tare starts
// at 2 + 117 x 8 = 938, and Misc uses 12 of the 20 bytes before 978.
SAM5200_PART_PLACE(tEcrPrgSam5200NLU160, 2, 2, "Tare")
SAM5200_PART_PLACE(tEcrPrgSam5200MNLU160, 2, 2, "Tare")
SAM5200_PART_PLACE(tEcrPrgSam5200Tare160, 236, 938, "Misc")
SAM5200_PART_PLACE(tEcrPrgSam5200Misc160, 256, 958, "CommOpts")
SAM5200_PART_PLACE(tEcrPrgSam5200CommOpts160, 268, 978, "Keyboard")
SAM5200_PART_PLACE(tEcrPrgSam5200Keyboard160, 292, 1002, "DateTime")
std::int16_t tEcrPrgSam5200DateTime160::PlainOffset() { return std::int16_t(292 + Keys()); }
// The clock follows the last key, so it starts at 1162 with 160 keys and at 1092 with 90. The
// first fills the M record exactly: 1162 + 8 = 1170.
std::int16_t tEcrPrgSam5200DateTime160::MOffset() { return std::int16_t(1002 + Keys()); }
// The empty text ends the chain: GetNextPrgClass then returns null and Parts stops.
std::string tEcrPrgSam5200DateTime160::NextPart() { return ""; }

// NLU keys: the PLU code of each, 2 bytes (M: the two-half form).

std::int32_t tEcrPrgSam5200NLU160::PartBytes() { return kNluKeys * 2; }
std::int32_t tEcrPrgSam5200MNLU160::PartBytes() { return kNluKeys * 8; }
void tEcrPrgSam5200NLU160::CreateDeflt(db::Table &Table) { numberedDefaults(Table, kNluKeys, {{"PLU Code", 0}}); }
void tEcrPrgSam5200MNLU160::CreateDeflt(db::Table &Table) { numberedDefaults(Table, kNluKeys, {{"PLU Code", 0}}); }

void tEcrPrgSam5200NLU160::PartToBuf(TBlockBuf &Buf, db::Table &Table, std::int32_t Pos)
{
    for (int n = 1; n <= kNluKeys; ++n) {
        rowOf(Table, n);
        // Rows count from 1 and places from 0: key 1 goes to Pos and key 117 to Pos + 232.
        // PartFromBuf must use the same step.
        numberToBuf(Buf, Pos + 2 * (n - 1), 2, Table, "PLU Code", 0, TRecordScale::HalfEven);
    }
}

void tEcrPrgSam5200NLU160::PartFromBuf(db::Table &Table, const TBlockBuf &Buf, std::int32_t Pos)
{
    for (int n = 1; n <= kNluKeys; ++n) {
        editRow(Table, n);
        numberFromBuf(Table, "PLU Code", Buf, Pos + 2 * (n - 1), 2, 0);
        Table.Post();
    }
    // Runs after the loop, when each entry has its row, so only strays are removed.
    dropRowsBeyond(Table, kNluKeys);
}

void tEcrPrgSam5200MNLU160::PartToBuf(TBlockBuf &Buf, db::Table &Table, std::int32_t Pos)
{
    for (int n = 1; n <= kNluKeys; ++n) {
        rowOf(Table, n);
        // One descriptor serves both calls below, so the column is scaled and encoded by the same
        // width and codec.
        const TRecordField code{0, 8, TRecordCodec::TwoHalf, "PLU Code"};
        CodedNumberToBuf(code, "PLU Code", Buf, Pos + 8 * (n - 1), ColumnUnits(code, Table.FieldByName("PLU Code")));
    }
}

void tEcrPrgSam5200MNLU160::PartFromBuf(db::Table &Table, const TBlockBuf &Buf, std::int32_t Pos)
{
    for (int n = 1; n <= kNluKeys; ++n) {
        editRow(Table, n);
        // A double holds whole numbers exactly up to 2^53; a larger code would lose its last
        // digits here.
        Table.FieldByName("PLU Code").SetAsFloat(double(wire::TwoHalfFromBuf(Buf, Pos + 8 * (n - 1))));
        Table.Post();
    }
    dropRowsBeyond(Table, kNluKeys);
}

// Tare weights in thousandths: rounded, halves to even; the 90-key chain truncates.

std::int32_t tEcrPrgSam5200Tare160::PartBytes() { return kTares * 4; }
void tEcrPrgSam5200Tare160::CreateDeflt(db::Table &Table) { numberedDefaults(Table, kTares, {{"Tare Weight", 0}}); }

void tEcrPrgSam5200Tare160::PartToBuf(TBlockBuf &Buf, db::Table &Table, std::int32_t Pos)
{
    // The two chains can differ by one unit: a weight of 0.0135 is 13.5 thousandths, sent as 14
    // with halves to even and as 13 when truncated.
    const TRecordScale rounding = Keys() == 90 ? TRecordScale::Truncate : TRecordScale::HalfEven;
    for (int n = 1; n <= kTares; ++n) {
        rowOf(Table, n);
        numberToBuf(Buf, Pos + 4 * (n - 1), 4, Table, "Tare Weight", kTareDecimals, rounding);
    }
}

void tEcrPrgSam5200Tare160::PartFromBuf(db::Table &Table, const TBlockBuf &Buf, std::int32_t Pos)
{
    for (int n = 1; n <= kTares; ++n) {
        editRow(Table, n);
        numberFromBuf(Table, "Tare Weight", Buf, Pos + 4 * (n - 1), 4, kTareDecimals);
        Table.Post();
    }
    dropRowsBeyond(Table, kTares);
}

// Drawer limit, machine number and check change of the one row.

std::int32_t tEcrPrgSam5200Misc160::PartBytes() { return 12; }
// No default row is made, so PartToBuf has to cope with an empty table.
void tEcrPrgSam5200Misc160::CreateDeflt(db::Table &) {}

void tEcrPrgSam5200Misc160::PartToBuf(TBlockBuf &Buf, db::Table &Table, std::int32_t Pos)
{
    Table.First();
    if (Table.Eof())
        return;   // no row: zeros
    constexpr TRecordScale even = TRecordScale::HalfEven;
    // Three numbers of 4 bytes at 0, 4 and 8 make up the 12 of PartBytes. PartFromBuf must keep
    // the same places and decimals, or an amount would come back wrong by a factor of 100.
    numberToBuf(Buf, Pos, 4, Table, "Drawer Limit", kChainAmountDecimals, even);
    numberToBuf(Buf, Pos + 4, 4, Table, "Machine Number", 0, even);
    numberToBuf(Buf, Pos + 8, 4, Table, "Check Change", kChainAmountDecimals, even);
}

void tEcrPrgSam5200Misc160::PartFromBuf(db::Table &Table, const TBlockBuf &Buf, std::int32_t Pos)
{
    // The table is handled as a single row, so editRow and dropRowsBeyond, which go by Number, are
    // not used.
    EditSingleRow(Table);
    numberFromBuf(Table, "Drawer Limit", Buf, Pos, 4, kChainAmountDecimals);
    numberFromBuf(Table, "Machine Number", Buf, Pos + 4, 4, 0);
    numberFromBuf(Table, "Check Change", Buf, Pos + 8, 4, kChainAmountDecimals);
    Table.Post();
}

// Port options: one byte each, ports 1 and 2.

std::int32_t tEcrPrgSam5200CommOpts160::PartBytes() { return kPorts * kPortOptionBytes; }

void tEcrPrgSam5200CommOpts160::CreateDeflt(db::Table &Table)
{
    // Built from portOptions, so an option added there gets its zero default here as well.
    std::vector<std::pair<const char *, std::int64_t>> zeros;
    for (const char *option : portOptions)
        zeros.push_back({option, 0});
    numberedDefaults(Table, kPorts, zeros);
}

void tEcrPrgSam5200CommOpts160::PartToBuf(TBlockBuf &Buf, db::Table &Table, std::int32_t Pos)
{
    for (int port = 1; port <= kPorts; ++port) {
        rowOf(Table, port);
        // Ports follow each other in runs of 12 bytes: "Parity" of port 2 has i = 1 and lands at
        // Pos + 12 + 1, byte 281 of a plain block.
        for (int i = 0; i < kPortOptionBytes; ++i)
            numberToBuf(Buf, Pos + kPortOptionBytes * (port - 1) + i, 1, Table, portOptions[i], 0,
                        TRecordScale::HalfEven);
    }
}

void tEcrPrgSam5200CommOpts160::PartFromBuf(db::Table &Table, const TBlockBuf &Buf, std::int32_t Pos)
{
    for (int port = 1; port <= kPorts; ++port) {
        editRow(Table, port);
        for (int i = 0; i < kPortOptionBytes; ++i)
            numberFromBuf(Table, portOptions[i], Buf, Pos + kPortOptionBytes * (port - 1) + i, 1, 0);
        Table.Post();
    }
    dropRowsBeyond(Table, kPorts);
}

// The keyboard: one key code a key; received keys take their colour by code
// and, for a function key, its descriptor as title.

std::int32_t tEcrPrgSam5200Keyboard160::PartBytes() { return Keys(); }

void tEcrPrgSam5200Keyboard160::CreateDeflt(db::Table &Table)
{
    // New keys are White, although keyColour gives code 0 Grey; the colour by code is applied only
    // on a receive.
    numberedDefaults(Table, Keys(), {{"Data", 0}, {"FontColor", 0}, {"Color", White}});
}

void tEcrPrgSam5200Keyboard160::PartToBuf(TBlockBuf &Buf, db::Table &Table, std::int32_t Pos)
{
    for (int n = 1; n <= Keys(); ++n) {
        rowOf(Table, n);
        // Only the key code travels; title, font and colour stay in the table.
        numberToBuf(Buf, Pos + n - 1, 1, Table, "Data", 0, TRecordScale::HalfEven);
    }
}

void tEcrPrgSam5200Keyboard160::PartFromBuf(db::Table &Table, const TBlockBuf &Buf, std::int32_t Pos)
{
    const tEcr *model = dynamic_cast<const tEcr *>(Owner());
    // The function key class must be of the model's own generation, since a ROM version lists only
    // that one.
    const char *keysClass = IsM() ? "tEcrPrgSam5200MFunctionKeys" : "tEcrPrgSam5200FunctionKeys";
    tEcrPrg *functionKeys = model ? model->FindPrg(keysClass) : nullptr;
    if (!functionKeys)
        throw plat::Exception("The model has no program " + std::string(keysClass));
    // Opened here and not by the caller, so this method has to close it on both the normal and the
    // failing path.
    db::Table &keys = functionKeys->OpenPrgTable();
    try {
        for (int n = 1; n <= Keys(); ++n) {
            const int code = Buf[std::size_t(Pos + n - 1)];
            editRow(Table, n);
            Table.FieldByName("Data").SetAsInteger(code);
            // Code 140 takes the description of function key 140 - 131 = 9 as its title.
            if (keys.Locate("Number", {db::Value(code - kFunctionKeyCodeBase)}))
                Table.FieldByName("Title").SetAsString(keys.FieldByName("Description").AsString());
            // The block carries no font or button type, so each receive sets them back to these
            // fixed values.
            Table.FieldByName("FontName").SetAsString("Arial");
            Table.FieldByName("FontSize").SetAsInteger(8);
            Table.FieldByName("FontColor").SetAsInteger(0);
            for (const char *style : {"FontBold", "FontItalic", "FontUnderline", "FontStrikeOut"})
                Table.FieldByName(style).SetAsBoolean(false);
            Table.FieldByName("BtnType").SetAsInteger(0);
            Table.FieldByName("Color").SetAsInteger(keyColour(code));
            Table.Post();
        }
        dropRowsBeyond(Table, Keys());
    } catch (...) {
        keys.Close();
        throw;
    }
    keys.Close();
}

// Date and time: year x 10000 + month x 100 + day - 20000000 and hour x 100 +
// minute. The date and time sent are the PC's, unless "SendType" of section
// "DateTime160" is 0 (then the table's).

std::int32_t tEcrPrgSam5200DateTime160::PartBytes() { return 8; }

void tEcrPrgSam5200DateTime160::CreateDeflt(db::Table &Table)
{
    Table.Append();
    Table.FieldByName("Date").SetAsDateTime(0);
    Table.FieldByName("Time").SetAsDateTime(0);
    Table.Post();
}

void tEcrPrgSam5200DateTime160::PartToBuf(TBlockBuf &Buf, db::Table &Table, std::int32_t Pos)
{
    Table.First();
    // Without a row, zero stands for both date and time, and the clock is still written.
    const bool row = !Table.Eof();
    sam5200::RegisterClockToBuf(Buf, Pos, "DateTime160", row ? Table.FieldByName("Date").AsDateTime() : 0,
                                row ? Table.FieldByName("Time").AsDateTime() : 0);
}

void tEcrPrgSam5200DateTime160::PartFromBuf(db::Table &Table, const TBlockBuf &Buf, std::int32_t Pos)
{
    plat::TDateTime date = 0, time = 0;
    // Decoded before the row is put into edit state, so an exception here leaves no row pending.
    // During PrgFlToTbl the messages end up with the composite, which has set this part's
    // MessageLog.
    sam5200::RegisterClockFromBuf(Buf, Pos, date, time, [this](const std::string &Text) { ShowMessage(Text); });
    EditSingleRow(Table);
    Table.FieldByName("Date").SetAsDateTime(date);
    Table.FieldByName("Time").SetAsDateTime(time);
    Table.Post();
}
