/*
 * Converts the two composite register programs between their parts' tables and one record each,
 * and names and colours the keys of a received keyboard. GetNextPrgClass chains a composite
 * through its parts to a nullptr at the end, and GetRecOffset tells where in the shared record a
 * part's bytes begin. The classes here supply sizes, places and the few conversions that need
 * code; the block handling is inherited. Titles of received keys come from other programs' tables,
 * so they depend on what those hold at the time of the conversion.
 */
#include "models/sam600/programs/composites.h"

#include <array>

#include "foundation/settings.h"
#include "framework/ecr.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

// "Date/Time & Misc": the record after the count word; its parts' places in it.
constexpr std::int16_t kDtTmMiscBytes = 785;
// Each place is the sum of the parts before it: 80 NLU slots of 8 bytes end at 640, 5 tares of 4
// at 660, the 16 miscellaneous bytes at 676, 98 one-byte keys at 774 and 5 one-byte ages at 779,
// leaving 6 bytes up to 785. A changed slot size or row count moves the later places.
constexpr std::int16_t kTareAt = 640, kMiscAt = 660, kKeysAt = 676, kAgeAt = 774, kDtTmAt = 779;
// The miscellaneous part's schedule.
constexpr int kScheduleAt = 4;
// "Descriptors": the record; the financial and cashier descriptors' places.
constexpr std::int16_t kDescriptorsBytes = 2924;
// The 1100-byte logo comes first, 84 descriptors of 12 bytes run from 1100 to 2108, and 68 more
// end at 2924.
constexpr std::int16_t kFnclAt = 1100, kCshrAt = 2108;

// Key colours (0x00BBGGRR) by the code a received key position holds.
struct TKeyColour {
    // Both ends belong to the range, so a single code has From equal to To, as 165 does.
    int From, To;
    std::int32_t Colour;
};
constexpr std::int32_t kSilver = 0xC0C0C0, kYellow = 0x00FFFF, kLime = 0x00FF00, kRed = 0x0000FF,
                       kAqua = 0xFFFF00;
// The ranges don't overlap, so their order doesn't affect the result. Codes in the gaps, such as
// 81 to 93, 146 or 176 to 180, come out silver.
const TKeyColour keyColours[] = {
    {1, 80, 0xFFFFFF},   {94, 98, 0x800080},  {99, 116, kYellow}, {117, 120, 0x008080}, {121, 130, kYellow},
    {131, 135, kLime},   {136, 145, kYellow}, {147, 151, kRed},    {155, 164, kAqua},    {165, 165, kYellow},
    {166, 170, kAqua},   {171, 175, kLime},   {181, 196, kRed},
};

std::int32_t keyColour(std::int64_t Code)
{
    for (const TKeyColour &c : keyColours)
        if (Code >= c.From && Code <= c.To)
            return c.Colour;
    return kSilver;
}

// The register's key catalogue: codes 93 to 181.
const std::array<const char *, 89> functionKeyNames = {
    "#/NS",          "%1",           "%2",          "%3",           "%4",          "%5",
    "@/FOR",         "ADD CHECK",    "CANCEL",      "CASH",         "CHARGE 1",    "CHARGE 2",
    "CHARGE 3",      "CHARGE 4",     "CHARGE 5",    "CHARGE 6",     "CHARGE 7",    "CHARGE 8",
    "CHECK CASHING", "CHECK ENDORSE", "CHECK TEND", "CHECK #",      "CLEAR",       "CLERK #",
    "CURR. CONV.1",  "CURR. CONV.2", "CURR. CONV.3", "CURR. CONV.4", "DRIVE THRU", "EAT-IN",
    "ERROR CORR",    "F/S SHIFT",    "F/S SUB",     "F/S TEND",     "FNCT LOOKUP1", "FNCT LOOKUP2",
    "GUEST #",       "PLU",          "PRICE LVL 1", "PRICE LVL 2",  "PRICE LVL 3", "PRICE LVL 4",
    "PRICE LVL 5",   "MACRO 1",      "MACRO 2",     "MACRO 3",      "MACRO 4",     "MACRO 5",
    "MACRO 6",       "MACRO 7",      "MACRO 8",     "MACRO 9",      "MACRO 10",    "MDSE RETURN",
    "MODIFIER 1",    "MODIFIER 2",   "MODIFIER 3",  "MODIFIER 4",   "MODIFIER 5",  "P/BAL",
    "PAGE DOWN",     "PAGE UP",      "PAID OUT 1",  "PAID OUT 2",   "PAID OUT 3",  "PAPER FEED",
    "PLU PRICE INQ", "PRINT CHECK",  "PROMO",       "REC ON ACCT 1", "REC ON ACCT 2", "REC ON ACCT 3",
    "SBTL",          "SCALE",        "SERVICE",     "TABLE #",      "TARE",        "TAKE OUT",
    "TAX EXEMPT",    "TAX SHIFT 1",  "TAX SHIFT 2", "TAX SHIFT 3",  "TAX SHIFT 4", "TIME IN/OUT",
    "TIP",           "VOID",         "WASTE",       "YES/NO",       "VALIDATION"};
const std::array<const char *, 12> numericKeyNames = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "00", "."};
// The bounds leave no gap: 81 to 92 are numeric, 93 to 181 function keys, 182 to 196 look-ups, and
// lastKeyNames takes 197 to 199. The array sizes 12 and 89 must match these widths, since KeyName
// indexes without a bounds check.
constexpr int kLastNlu = 80, kFirstNumeric = 81, kFirstFunction = 93, kFirstLookUp = 182, kLastLookUp = 196;
const std::array<const char *, 3> lastKeyNames = {"PAYMENT", "FINALIZE", "INACTIVE"};

} // namespace

namespace sam600 {

// Each test relies on the ones before it having returned, so their order matters. Code 102 passes
// the numeric limit and takes entry 102 - 93 = 9, "CASH".
std::string KeyName(std::int64_t Code)
{
    if (Code == 0)
        return "Unused";
    if (Code <= kLastNlu)
        return Code < 10 ? "NLU 0" + std::to_string(Code) : "NLU " + std::to_string(Code);
    if (Code < kFirstFunction)
        return numericKeyNames[std::size_t(Code - kFirstNumeric)];
    if (Code < kFirstLookUp)
        return functionKeyNames[std::size_t(Code - kFirstFunction)];
    if (Code <= kLastLookUp)
        return "PLU Lookup " + std::to_string(Code - kFirstLookUp + 1);
    // With three names the limit is 196 + 1 + 3 = 200, so 199 is the last code with a name and 200
    // gives the empty string.
    if (Code < kLastLookUp + 1 + std::int64_t(lastKeyNames.size()))
        return lastKeyNames[std::size_t(Code - kLastLookUp - 1)];
    return "";
}

} // namespace sam600

// ---------------------------------------------------------------------------
// Date/Time & Misc

std::int16_t tEcrPrgSam600DateTimeMisc::GetPrgRecSize() { return kDtTmMiscBytes; }
TClass tEcrPrgSam600DateTimeMisc::GetNextPrgClass() { return tEcrPrgSam600NLU::ClassRef(); }
std::int16_t tEcrPrgSam600DateTimeMisc::BlockCountWord(std::int16_t) { return 0; }

// PartRows is virtual, so one loop serves the parts: NLU gets rows 1 to 80, tare weights 1 to 5.
// The age part passes no column and gets no rows here.
void tEcrPrgSam600DateTimeMisc::NumberedDefaults(db::Table &Table, const char *Column)
{
    if (!Column)
        return;
    for (int n = 1; n <= PartRows(); ++n) {
        Table.Append();
        Table.FieldByName("Number").SetAsInteger(n);
        Table.FieldByName(Column).SetAsFloat(0);
        Table.Post();
    }
}

void tEcrPrgSam600DateTimeMisc::BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len,
                                           db::Table &Table)
{
    CompositeBufFromTbl(Buf, BlkNum, Len, Table, true);
}

// The parts' tables hold their defaults before the first receive: no refusal.
void tEcrPrgSam600DateTimeMisc::PrgFlFromTbl(const std::string &FileName, bool NewFile)
{
    // Names tEcrPrgSam650 outright, which passes over any override in the direct base,
    // tEcrPrgSam650DtTmMisc.
    tEcrPrgSam650::PrgFlFromTbl(FileName, NewFile);
}

// Offset and successor go together: the chain visits the parts in ascending place, 0, 640, 660,
// 676, 774, 779.
std::int16_t tEcrPrgSam600NLU::GetRecOffset() { return 0; }
TClass tEcrPrgSam600NLU::GetNextPrgClass() { return tEcrPrgSam600TareWt::ClassRef(); }
std::int16_t tEcrPrgSam600TareWt::GetRecOffset() { return kTareAt; }
TClass tEcrPrgSam600TareWt::GetNextPrgClass() { return tEcrPrgSam600Misc::ClassRef(); }
std::int16_t tEcrPrgSam600Misc::GetRecOffset() { return kMiscAt; }
TClass tEcrPrgSam600Misc::GetNextPrgClass() { return tEcrPrgSam600ProgramKey::ClassRef(); }
std::int16_t tEcrPrgSam600AgeVerification::GetRecOffset() { return kAgeAt; }
TClass tEcrPrgSam600AgeVerification::GetNextPrgClass() { return tEcrPrgSam600DtTm::ClassRef(); }

void tEcrPrgSam600Misc::SlotToBuf(TBlockBuf &Buf, db::Table &Table, std::int32_t Pos, int)
{
    ScheduleToBuf(Buf, Table, Pos + kScheduleAt);
}

void tEcrPrgSam600Misc::SlotFromBuf(db::Table &Table, const TBlockBuf &Buf, std::int32_t Pos, int)
{
    ScheduleFromBuf(Table, Buf, Pos + kScheduleAt);
}

// This class derives from the SAM650 keyboard, not from tEcrPrgSam600DateTimeMisc, so the record
// size has to be given again.
std::int16_t tEcrPrgSam600ProgramKey::GetPrgRecSize() { return kDtTmMiscBytes; }
std::int16_t tEcrPrgSam600ProgramKey::GetRecOffset() { return kKeysAt; }
TClass tEcrPrgSam600ProgramKey::GetNextPrgClass() { return tEcrPrgSam600AgeVerification::ClassRef(); }
std::string tEcrPrgSam600ProgramKey::GetFormClass() { return "TfrmEcrPrgSam600Keyboard"; }

void tEcrPrgSam600ProgramKey::SlotFromBuf(db::Table &Table, const TBlockBuf &Buf, std::int32_t Pos, int Number)
{
    // The inherited conversion must run first, because the key code is read back from the row's
    // "Data" column to derive colour and title.
    tEcrPrgSam650ProgramKey::SlotFromBuf(Table, Buf, Pos, Number);
    const std::int64_t code = Table.FieldByName("Data").AsLargeInt();
    Table.FieldByName("Color").SetAsInteger(keyColour(code));
    Table.FieldByName("Title").SetAsString(title(code));
}

// The machine's programs are looked up for each key, their tables opened
// and closed around the look-up, so that no table stays open behind the
// composite's conversion.
std::string tEcrPrgSam600ProgramKey::title(std::int64_t Code)
{
    // Without a model no program is found: an NLU key then gets its plain name and a function key
    // falls through to KeyName.
    const tEcr *model = Model();
    if (Code >= 1 && Code <= kLastNlu) {
        tEcrPrg *nlu = model ? model->FindPrg("tEcrPrgSam600NLU") : nullptr;
        tEcrPrg *plu = model ? model->FindPrg("tEcrPrgSam600Plu") : nullptr;
        std::string text;
        if (nlu && plu) {
            db::Table &nluTable = nlu->OpenPrgTable();
            const bool found = nluTable.FindKey({db::Value(std::int32_t(Code))});
            const db::Value pluCode = found ? nluTable.FieldByName("PLU Code").AsValue() : db::Value();
            nluTable.Close();
            if (found) {
                db::Table &pluTable = plu->OpenPrgTable();
                if (pluTable.Locate("PLU Code", {pluCode}))
                    text = pluTable.FieldByName("Description").AsString();
                pluTable.Close();
            }
        }
        // Empty covers a missing program, NLU row or PLU as well as a blank description. The
        // number isn't padded, so code 5 gives "NLU 5" here but "NLU 05" in KeyName.
        return text.empty() ? "NLU " + std::to_string(Code) : text;
    }
    // A function key by the function-key program the machine holds, once its table exists.
    if (Code >= kFirstFunction && Code < kFirstLookUp) {
        for (const char *cls : {"tEcrPrgSam600Fnct23", "tEcrPrgSam600Fnct33"}) {
            tEcrPrg *fnct = model ? model->FindPrg(cls) : nullptr;
            if (!fnct || !fnct->PrgTableExists())
                continue;
            db::Table &table = fnct->OpenPrgTable();
            // Rows count function keys from 1: code 93 is row 1, code 102 row 10, code 181 row 89.
            const bool found = table.FindKey({db::Value(std::int32_t(Code - kFirstFunction + 1))});
            const std::string text = found ? table.FieldByName("Description").AsString() : std::string();
            table.Close();
            // A found row settles the title even if its description is blank; a missing row moves
            // on to the next program and at last to KeyName.
            if (found)
                return text;
        }
    }
    return sam600::KeyName(Code);
}

std::int16_t tEcrPrgSam600DtTm::GetPrgRecSize() { return kDtTmMiscBytes; }
std::int16_t tEcrPrgSam600DtTm::GetRecOffset() { return kDtTmAt; }
TClass tEcrPrgSam600DtTm::GetNextPrgClass() { return nullptr; }
int tEcrPrgSam600DtTm::TimeBytes() { return 2; }

bool tEcrPrgSam600DtTm::SendsStoredClock(db::Table &)
{
    // A missing setting reads as 1 and gives false; any other number, 0 included, gives true and
    // sends the stored clock.
    return OpenSettings("DateTime600")->ReadInteger("SendType", 1) != 1;
}

// ---------------------------------------------------------------------------
// Descriptors

std::int16_t tEcrPrgSam600Descriptors::GetPrgRecSize() { return kDescriptorsBytes; }
TClass tEcrPrgSam600Descriptors::GetNextPrgClass() { return tEcrPrgSam600Logo::ClassRef(); }

// A block per block received: nothing before the first receive.
void tEcrPrgSam600Descriptors::BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len,
                                          db::Table &Table)
{
    CompositeBufFromTbl(Buf, BlkNum, Len, Table, false);
}

// The index is ignored: one call converts the part's whole run of slots, 1 for the logo, 84 and 68
// for the descriptors.
void tEcrPrgSam600Descriptors::BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t)
{
    SlotsToBuf(Buf, Table, Pos, PartRows());
}

void tEcrPrgSam600Descriptors::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t)
{
    SlotsFromBuf(Table, Buf, Pos, PartRows());
}

std::int16_t tEcrPrgSam600Logo::GetRecOffset() { return 0; }
TClass tEcrPrgSam600Logo::GetNextPrgClass() { return tEcrPrgSam600FnclDesc::ClassRef(); }
std::int16_t tEcrPrgSam600FnclDesc::GetRecOffset() { return kFnclAt; }
TClass tEcrPrgSam600FnclDesc::GetNextPrgClass() { return tEcrPrgSam600CshrDesc::ClassRef(); }
std::int16_t tEcrPrgSam600CshrDesc::GetRecOffset() { return kCshrAt; }
TClass tEcrPrgSam600CshrDesc::GetNextPrgClass() { return nullptr; }
