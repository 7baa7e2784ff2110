/*
 * Converts rows of the SAM6500 program tables to the register's byte blocks and back, for records
 * that a plain field layout cannot describe alone. The record methods mostly let tEcrPrgSam6500
 * convert the row first and then lay their own bytes or columns over the result, counting from
 * Pos, so they rely on that call leaving Pos at the start of the record. The message and clock
 * programs build whole blocks themselves, moving the table's cursor on by one row for each block
 * and leaving Len at 0 once the rows are used up. Handlers attached when a table opens turn stored
 * numbers into texts and typed texts back into numbers.
 */
#include <algorithm>

#include "framework/record_layout.h"
#include "framework/table_def.h"
#include "framework/wire_codecs.h"
#include "models/sam6500/model.h"
#include "models/sam6500/programs/key_names.h"
#include "models/sam6500/programs/messages.h"
#include "models/sam6500/programs/programs.h"
#include "models/sam6500/programs/records.h"
#include "platform/core/cp1252.h"
#include "platform/core/currency.h"
#include "platform/core/datetime.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

using namespace sam6500;

IMPLEMENT_OBJ_CLASS(tEcrPrgSamCashier237, tEcrPrgSamCashier)

std::string tEcrPrgSamGroup::GetTableName()
{
    return "EcrPrgSamGroup";
}

std::string tEcrPrgSamCashier::GetTableName()
{
    return "EcrPrgSamCashier";
}

std::uint8_t tEcrPrgSamCashier::GetPrgCode()
{
    // The comparison is strict: a label equal to "V2.36" still gives 34. The label is read through
    // Owner() each time, so the code follows the model and is not kept here.
    return CompareRomName(Owner(), "V2.36") > 0 ? 35 : 34;
}

std::optional<TNumberPlaces> tEcrPrgSamCashier::NumberPlaces()
{
    // The base's answer is kept unless there is a count to put in its place. An empty answer stays
    // empty, and an owner that is no tEcrSam6500 makes the cast null, which leaves the column's
    // own limit. With 30 cashiers reserved, Greatest becomes 30 and the rest of the answer is
    // untouched.
    std::optional<TNumberPlaces> places = tEcrPrgSam6500::NumberPlaces();
    const auto *model = dynamic_cast<const tEcrSam6500 *>(Owner());
    // 0 until a logon of this run has read the memory (or none reserved):
    // the column then bounds the places.
    if (places && model && model->CashiersReserved > 0)
        places->Greatest = model->CashiersReserved;
    return places;
}

std::uint8_t tEcrPrgSamCashier237::GetPrgCode()
{
    return 35;
}

// Message programs ------------------------------------------------------------

int tEcrPrgSamMessages::MessageFieldLen()
{
    // Sending and receiving both take the slot length from here, so one override changes both
    // directions together. BufFromTbl narrows it to one byte, so a slot may not exceed 255.
    return 12;
}

// Sends one row per call. BlkNum comes in as the number of the block before and goes out as the
// number of this one.
void tEcrPrgSamMessages::BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table)
{
    // Cleared before the end-of-table test, so that a call with no row left reports an empty block
    // and not the length of the last one.
    Len = 0;
    // Only the first call rewinds. Later calls go on from where Next left the cursor, so nothing
    // may move it between blocks.
    if (BlkNum == 0)
        Table.First();
    if (Table.Eof())
        return;
    const std::vector<std::string> &columns = MessageColumns();
    const int slot = MessageFieldLen();
    for (std::size_t k = 0; k < columns.size(); ++k) {
        const db::Field &field = Table.FieldByName(columns[k]);
        try {
            // Slot k starts k slot lengths after the header: with 12-byte slots the third message
            // (k = 2) lies 24 bytes past it.
            wire::TextToBuf(Buf, kSendHeader + std::int32_t(k) * slot, std::uint8_t(slot), field.AsString());
        } catch (const std::exception &e) {
            // Thrown again with the column's name, so that the user learns which message could not
            // be converted. The cursor and BlkNum have not moved yet at this point.
            throw EFieldConvertError(columns[k], e.what());
        }
    }
    Table.Next();
    ++BlkNum;
    // BlkNum has already been raised, hence the minus one. For the first block of a six-line logo
    // the header gets block 1 and records 0 to 5, and Len is the header plus 6 * 24 = 144 bytes.
    const std::int32_t first = BlkNum - 1;
    PutSendHeader(Buf, BlkNum, first, first + std::int32_t(columns.size()) - 1);
    Len = kSendHeader + std::int32_t(columns.size()) * slot;
}

void tEcrPrgSamMessages::BufToTbl(db::Table &Table, const TBlockBuf &Buf)
{
    const std::vector<std::string> &columns = MessageColumns();
    const int slot = MessageFieldLen();
    const int recSize = int(columns.size()) * slot;
    // A received record is the whole row of slots, for instance 144 bytes for six logo lines of
    // 24, and the count of rows follows from the length of the block.
    const std::int32_t records = RecsInThisBlock(BlkLen, recSize, 1);
    for (std::int32_t i = 0; i < records; ++i) {
        PostReceivedRow(Table, [&] { return BlkNum; }, [&] {
            for (std::size_t k = 0; k < columns.size(); ++k) {
                const int pos = kReceiveHeader + i * recSize + int(k) * slot;
                // The slot's range is checked before its bytes are touched, since the iterators
                // below do no checking of their own.
                CheckBufRange(pos, slot);
                const auto begin = Buf.begin() + pos;
                // The text ends at the first zero byte, or at the slot's end when the text fills
                // it and no zero follows. Trailing spaces are kept.
                Table.FieldByName(columns[k]).SetAsString(std::string(begin, std::find(begin, begin + slot, 0)));
            }
        });
    }
}

std::string tEcrPrgSamRegMsgs::GetTableName() { return "EcrPrgSamRegMsgs"; }
const std::vector<std::string> &tEcrPrgSamRegMsgs::MessageColumns() { return RegisterMessageColumns(); }
std::string tEcrPrgSamErrMsgs::GetTableName() { return "EcrPrgSamErrMsgs"; }
const std::vector<std::string> &tEcrPrgSamErrMsgs::MessageColumns() { return ErrorMessageColumns(); }
// Names the same table as tEcrPrgSamErrMsgs although the column list differs. FieldByName asks for
// each listed column, so the table opened must hold the list of the class in use.
std::string tEcrPrgSamErrMsgs237::GetTableName() { return "EcrPrgSamErrMsgs"; }
const std::vector<std::string> &tEcrPrgSamErrMsgs237::MessageColumns() { return ErrorMessage237Columns(); }
std::string tEcrPrgSamFnclRptMsgs::GetTableName() { return "EcrPrgSamFnclRptMsgs"; }
const std::vector<std::string> &tEcrPrgSamFnclRptMsgs::MessageColumns() { return FinancialMessageColumns(); }
std::string tEcrPrgSamCshrMsgs::GetTableName() { return "EcrPrgSamCshrMsgs"; }
const std::vector<std::string> &tEcrPrgSamCshrMsgs::MessageColumns() { return CashierMessageColumns(); }
std::string tEcrPrgSamLaborGroup::GetTableName() { return "EcrPrgSamLaborGroup"; }
const std::vector<std::string> &tEcrPrgSamLaborGroup::MessageColumns() { return LaborGroupColumns(); }
std::string tEcrPrgSamLogoMsg::GetTableName() { return "EcrPrgSamLogoMsg"; }
const std::vector<std::string> &tEcrPrgSamLogoMsg::MessageColumns() { return LogoColumns(6); }
int tEcrPrgSamLogoMsg::MessageFieldLen() { return 24; }
std::string tEcrPrgSamLogoMsg237::GetTableName() { return "EcrPrgSamLogoMsg"; }
// Eight lines where the base has six. The 24-byte slot is inherited, so the row takes 8 * 24 = 192
// bytes.
const std::vector<std::string> &tEcrPrgSamLogoMsg237::MessageColumns() { return LogoColumns(8); }

// Date and time --------------------------------------------------------------

void tEcrPrgSam6500DtTm::BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table)
{
    // The number before the first block marks the start of a send, and the table is rewound only
    // then.
    if (BlkNum == GetFirstBlk() - 1)
        Table.First();
    Len = 0;
    if (Table.Eof())
        return;
    // The first three bytes are left for the block number (two bytes) and the program code (one),
    // which are filled in below once BlkNum has been raised to this block's number.
    std::int16_t pos = 3;
    BufFromRec(Buf, Table, pos, 0);
    Table.Next();
    ++BlkNum;
    wire::BinToBuf(Buf, 0, 2, false, false, BlkNum);
    Buf[2] = GetPrgCode();
    Len = 3 + GetPrgRecSize();
}

void tEcrPrgSam6500DtTm::BufFromRec(TBlockBuf &Buf, db::Table &, std::int16_t &Pos, std::int16_t)
{
    // The clock is read once and both parts are taken from that reading. Two readings around
    // midnight could pair the old date with the new time.
    const plat::TDateTime now = plat::Now();
    const plat::DateParts date = plat::DecodeDate(now);
    const plat::TimeParts time = plat::DecodeTime(now);
    // The order here is the order of the bytes. 13:05:09 on 7 March 2024 goes out as the BCD bytes
    // 13 05 09 03 07 24, the year cut to its last two digits.
    const int values[] = {time.hour, time.minute, time.second, date.month, date.day, date.year % 100};
    for (int i = 0; i < 6; ++i)
        wire::BcdToBuf(Buf, Pos + i, 1, false, values[i]);
}

// P-mode and S-mode options ------------------------------------------------------

namespace {
constexpr int kPluOvrdAt = 12;
// In the order of the record, two bytes each. Shorter records drop passwords from the end, so the
// order decides which ones CarriedPasswords leaves out.
const char *const sModePasswords[] = {"Z2 Password", "Z3 Password", "Z1 Password", "X Password"};
constexpr int kPasswordsAt = 15;
constexpr std::int64_t kMaxPassword = 9999;
// A password: 2 bytes of BCD, up to its digits (FF FF reads as none).
constexpr TRecordField kPassword{kPasswordsAt, 2, TRecordCodec::Bcd, "Password"};
} // namespace

std::string tEcrPrgSamPModeOptns::GetTableName()
{
    return "EcrPrgSamPModeOptns";
}

void tEcrPrgSamPModeOptns::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam6500::BufToRec(Table, Buf, Pos, Index);
    // The bit is the opposite of the column: a 0 in bit 0 of byte 12 stores True. BufFromRec turns
    // it round in the same way, so a value survives the round trip.
    Table.FieldByName("PluOvrd").SetAsBoolean(wire::BitsFromBuf(Buf, Pos + kPluOvrdAt, 0, 1) == 0);
}

void tEcrPrgSamPModeOptns::BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam6500::BufFromRec(Buf, Table, Pos, Index);
    wire::BitsToBuf(Buf, Pos + kPluOvrdAt, 0, 1, Table.FieldByName("PluOvrd").AsBoolean() ? 0 : 1);
}

std::string tEcrPrgSamSModeOptns::GetTableName()
{
    return "EcrPrgSamSModeOptns";
}

std::string tEcrPrgSamSModeOptns223::GetTableName()
{
    return "EcrPrgSamSModeOptns223";
}

namespace {

// A small number shown as one of Texts (by value) and typed as a text that
// holds one of them (the first in value order); a blank field stays blank.
void attachValueTexts(db::DataSet &Table, const char *Column, std::vector<std::string> Texts)
{
    // A table without the column is left as it is, with no handler attached.
    db::Field *field = Table.FindField(Column);
    if (!field)
        return;
    // The handlers run long after this function has returned, so each holds its own copy of Texts.
    // A null field counts as -1 and, like a number beyond the list, shows as blank.
    field->OnGetText = [Texts](db::Field &F, std::string &Text, bool) {
        const std::int32_t value = F.IsNull() ? -1 : F.AsInteger();
        Text = value >= 0 && value < std::int32_t(Texts.size()) ? Texts[std::size_t(value)] : "";
    };
    field->OnSetText = [Texts](db::Field &F, std::string_view Text) {
        if (F.IsNull())
            return;
        std::string typed;
        // Only the typed text is raised to upper case, so the entries of Texts must be given in
        // upper case to be found.
        for (char c : Text)
            typed += char(plat::cp1252Upper(static_cast<unsigned char>(c)));
        // The typed text need only contain an entry, and the lowest value wins: "000.99" holds
        // both "00.99" and "000.9" and gives 0. A text that holds none leaves the field unchanged.
        for (std::size_t value = 0; value < Texts.size(); ++value)
            if (typed.find(Texts[value]) != std::string::npos) {
                F.SetAsInteger(std::int64_t(value));
                return;
            }
    };
}

} // namespace

db::Table *tEcrPrgSamSModeOptns::CreateTblObj()
{
    db::Table *table = tEcrPrgSam6500::CreateTblObj();
    table->AfterOpen = [](db::DataSet &T) {
        attachValueTexts(T, "Dec Pos", {"00.99", "000.9", "0000.", "0.999"});
        // The value is the position in this list and not the number in the text: "TYPE 3" is
        // stored as 0, "TYPE 1" as 1 and "TYPE 7" as 2. Reordering the list would change what
        // existing rows mean.
        attachValueTexts(T, "PLU Price Type", {"TYPE 3", "TYPE 1", "TYPE 7"});
    };
    return table;
}

db::Table *tEcrPrgSamSModeOptns223::CreateTblObj()
{
    // Goes past the direct base to tEcrPrgSam6500, so this table does not get the text handlers
    // for "Dec Pos" and "PLU Price Type".
    return tEcrPrgSam6500::CreateTblObj();
}

int tEcrPrgSamSModeOptns::CarriedPasswords()
{
    // The passwords fill the record from byte 15 to its end. A 23-byte record gives (23 - 15) / 2
    // = 4 and a 19-byte one gives 2, which leaves Z2 and Z3.
    return (GetPrgRecSize() - kPasswordsAt) / 2;
}

void tEcrPrgSamSModeOptns::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam6500::BufToRec(Table, Buf, Pos, Index);
    const int carried = CarriedPasswords();
    for (int i = 0; i < 4; ++i) {
        // Password i lies at byte 15 + 2 * i, so the last one is at byte 21. A password the record
        // does not carry is stored as 0, without reading bytes that lie past the record.
        std::int64_t password = i < carried ? wire::BcdFromBuf(Buf, Pos + kPasswordsAt + 2 * i, 2, false) : 0;
        if (password > kMaxPassword)
            password = 0;
        Table.FieldByName(sModePasswords[i]).SetAsInteger(password);
    }
}

void tEcrPrgSamSModeOptns::BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam6500::BufFromRec(Buf, Table, Pos, Index);
    for (int i = 0; i < CarriedPasswords(); ++i) {
        const std::int64_t password = ColumnUnits(kPassword, Table.FieldByName(sModePasswords[i]));
        // kPassword describes all the passwords, so the real column name is handed over
        // separately, here and below. The number is checked against the same rule that SendRule
        // gives out, before its bytes are written.
        CheckCodedNumber(sModePasswords[i], password, FieldTypedRule(kPassword));
        CodedNumberToBuf(kPassword, sModePasswords[i], Buf, Pos + kPassword.Pos + 2 * i, password);
    }
}

std::optional<TTypedRule> tEcrPrgSamSModeOptns::SendRule(const db::Field &Field)
{
    // The loop stops at the carried passwords, so the column of an uncarried one gets whatever
    // rule the base has for it.
    for (int i = 0; i < CarriedPasswords(); ++i)
        if (plat::sameTextNoCase(Field.FieldName(), sModePasswords[i]))
            return FieldTypedRule(kPassword);
    return tEcrPrgSam6500::SendRule(Field);
}

// Print options ------------------------------------------------------------------

namespace {

// Where an inverted flag lies: the byte counted from the start of the record, and the bit within
// it. {7, 2, "TimeReceipt"} is bit 2 of byte 7, and a 1 there means the option is off.
struct TInvertedFlag {
    int Byte, Bit;
    const char *Column;
};

// The print options whose bit is set when they are off.
const TInvertedFlag invertedPrintFlags[] = {
    {0, 0, "TaxReceipt"},
    {1, 2, "TaxLogo"},
    {4, 1, "ZeroSkipFinancial"},
    {4, 2, "AudactionTotal"},
    {7, 0, "PositiveJournal"},
    {7, 1, "DateReceipt"},
    {7, 2, "TimeReceipt"},
    {8, 1, "PrtDetail"},
    {8, 2, "TransNumReceipt"},
    {11, 2, "CashAudactionTotals"},
    {21, 0, "ClerkLogOn"},
    {21, 1, "TimeInOut"},
    {23, 1, "OrderNum"},
    {28, 1, "CombineKPKV"},
    {29, 0, "TotalSplit"},
};
// Kept out of the list above because only records whose class answers True to CarriesCutReceipt
// hold it in inverted form.
const TInvertedFlag cutReceipt = {24, 0, "CutReceipt"};

} // namespace

std::string tEcrPrgSamPrntOptns::GetTableName()
{
    return "EcrPrgSamPrntOptns";
}

bool tEcrPrgSamPrntOptns::CarriesCutReceipt()
{
    return false;
}

bool tEcrPrgSamPrntOptns231::CarriesCutReceipt()
{
    return true;
}

void tEcrPrgSamPrntOptns::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam6500::BufToRec(Table, Buf, Pos, Index);
    auto get = [&](const TInvertedFlag &f) {
        Table.FieldByName(f.Column).SetAsBoolean(wire::BitsFromBuf(Buf, Pos + f.Byte, std::uint8_t(f.Bit), 1) == 0);
    };
    for (const TInvertedFlag &f : invertedPrintFlags)
        get(f);
    if (CarriesCutReceipt())
        get(cutReceipt);
    // The ports are read here because their number depends on the record size.
    RecordFromBuf(CarriedPorts(), Table, Buf, Pos, GetPrgRecSize());
}

void tEcrPrgSamPrntOptns::BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam6500::BufFromRec(Buf, Table, Pos, Index);
    auto put = [&](const TInvertedFlag &f) {
        wire::BitsToBuf(Buf, Pos + f.Byte, std::uint8_t(f.Bit), 1, Table.FieldByName(f.Column).AsBoolean() ? 0 : 1);
    };
    for (const TInvertedFlag &f : invertedPrintFlags)
        put(f);
    if (CarriesCutReceipt())
        put(cutReceipt);
    RecordToBuf(CarriedPorts(), Buf, Pos, GetPrgRecSize(), Table);
}

TRecordLayout tEcrPrgSamPrntOptns::CarriedPorts()
{
    // Cuts the list at the first port that starts past the record, which is right only while
    // kPrintPorts is sorted by position. In a 31-byte record a port at byte 30 is kept and one at
    // byte 31 ends the list.
    const auto beyond = std::find_if(kPrintPorts.begin(), kPrintPorts.end(),
                                     [this](const TRecordField &Port) { return Port.Pos >= GetPrgRecSize(); });
    return kPrintPorts.first(std::size_t(beyond - kPrintPorts.begin()));
}

std::optional<TTypedRule> tEcrPrgSamPrntOptns::SendRule(const db::Field &Field)
{
    // The carried ports are asked first. A port beyond the record is not in that list and falls
    // through to the base like any other column.
    if (std::optional<TTypedRule> rule = LayoutRule(CarriedPorts(), Field.FieldName()))
        return rule;
    return tEcrPrgSam6500::SendRule(Field);
}

void tEcrPrgSamPrntOptns::CreateDeflt(db::Table &Table)
{
    tEcrPrgSam6500::CreateDeflt(Table);
    // The base call must have added a row by now, as Edit works on the current one. The symbols go
    // into the first row only.
    Table.First();
    Table.Edit();
    Table.FieldByName("CurrencySymbol").SetAsString("$");
    Table.FieldByName("Currency1Symbol").SetAsString("\xA9");
    Table.FieldByName("Currency2Symbol").SetAsString("\xA9");
    Table.Post();
}

// NLU codes and time schedule --------------------------------------------------

void tEcrPrgSamEntries::BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table)
{
    // The base builds the block with its own header, and the two bytes at 5 are then overwritten
    // with the last entry's number. Doing it earlier would let the base's value win. With Len 0
    // there is no block to correct.
    tEcrPrgSam6500::BufFromTbl(Buf, BlkNum, Len, Table);
    if (Len > 0)
        wire::BinToBuf(Buf, 5, 2, false, false, LastEntry());
}

std::string tEcrPrgSamNLU::GetTableName()
{
    return "EcrPrgSamNLU";
}

std::int32_t tEcrPrgSamNLU::LastEntry()
{
    // The entries count from 0, so 130 codes end at 129.
    return 129;
}

namespace {

// One group of three-byte entries. First is the byte, counted from the start of the record, at
// which the group begins. The 48 string entries take 48 * 3 = 144 bytes, which is why the macros
// start at 144; a change to the first count must move the second group too.
struct TScheduleEntries {
    const char *Num, *Time;
    int First, Count;
};
const TScheduleEntries scheduleEntries[] = {{"String_Num", "String_Time", 0, 48}, {"Macro_Num", "Macro_Time", 144, 40}};
constexpr int kNoTime = 99;

} // namespace

std::string tEcrPrgSamTimSch::GetTableName()
{
    return "EcrPrgSamTimSch";
}

std::int32_t tEcrPrgSamTimSch::LastEntry()
{
    // Both groups are numbered through, 48 + 40 = 88 entries, so the last is 87.
    return 87;
}

void tEcrPrgSamTimSch::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam6500::BufToRec(Table, Buf, Pos, Index);
    for (const TScheduleEntries &e : scheduleEntries)
        for (int n = 1; n <= e.Count; ++n) {
            // The hour and the minute are the second and third bytes of an entry. For macro 2 the
            // entry starts at 144 + 3 = 147, with the hour at 148 and the minute at 149.
            const int at = Pos + e.First + 3 * (n - 1);
            std::int64_t hour = wire::BcdFromBuf(Buf, at + 1, 1, false);
            std::int64_t minute = wire::BcdFromBuf(Buf, at + 2, 1, false);
            // Each part is put right on its own before EncodeTime sees it: 99 99, the mark for no
            // time, becomes 00:00, while 99 30 becomes 00:30.
            if (hour >= 24)
                hour = 0;
            if (minute >= 60)
                minute = 0;
            Table.FieldByName(NumberedColumn(e.Time, n, 2))
                .SetAsDateTime(plat::EncodeTime(int(hour), int(minute), 0, 0));
        }
}

void tEcrPrgSamTimSch::BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam6500::BufFromRec(Buf, Table, Pos, Index);
    for (const TScheduleEntries &e : scheduleEntries)
        for (int n = 1; n <= e.Count; ++n) {
            const int at = Pos + e.First + 3 * (n - 1);
            const plat::TimeParts time = plat::DecodeTime(Table.FieldByName(NumberedColumn(e.Time, n, 2)).AsDateTime());
            const bool numbered = ColumnWhole(Table.FieldByName(NumberedColumn(e.Num, n, 2))) != 0;
            // Hour and minute are judged separately. Without a number, 00:30 goes out as 99 30 and
            // 08:00 as 08 99, and BufToRec reads both back as the same times. With a number, 00:00
            // goes out as 00 00 and stays a real midnight.
            wire::BcdToBuf(Buf, at + 1, 1, false, time.hour == 0 && !numbered ? kNoTime : time.hour);
            wire::BcdToBuf(Buf, at + 2, 1, false, time.minute == 0 && !numbered ? kNoTime : time.minute);
        }
}

// Macros -------------------------------------------------------------------------

std::string tEcrPrgSamMacro::GetTableName()
{
    return "EcrPrgSamMacro";
}

db::Table *tEcrPrgSamMacro::CreateTblObj()
{
    db::Table *table = tEcrPrgSam6500::CreateTblObj();
    table->AfterOpen = [](db::DataSet &T) {
        // Attached at every open to the fields found then; a step whose column is absent is
        // skipped.
        for (int step = 1; step <= 50; ++step)
            if (db::Field *field = T.FindField(NumberedColumn("FctnKey_", step, 2))) {
                field->OnGetText = [](db::Field &F, std::string &Text, bool) {
                    Text = F.IsNull() ? std::string() : KeyName(F.AsInteger());
                };
                field->OnSetText = [](db::Field &F, std::string_view Text) {
                    if (F.IsNull())
                        return;
                    // A name that stands for no key leaves the step's code as it was.
                    if (const std::optional<int> code = KeyCodeOfName(Text))
                        F.SetAsInteger(*code);
                };
            }
    };
    return table;
}

// Function keys ------------------------------------------------------------------

namespace {

constexpr int kFunctionKeys = 66;
constexpr int kHaloAt = 12;

// The register holds the HALO of the currency and percent keys whole, the others' in cents.
int haloDecimals(const db::DataSet &Table)
{
    // The answer depends on the row the table stands on, so "Key Number" must already be filled in
    // when this is asked.
    const std::int32_t key = Table.FieldByName("Key Number").AsInteger();
    return key >= 12 && key <= 23 ? 0 : 2;
}

// As haloFromRec writes it: 4 bytes of BCD.
TRecordField haloField(const db::DataSet &Table)
{
    // Built anew for each row because the decimals differ by key. The send rule and the send
    // itself both use it, so what is checked and what is written follow the same scale.
    return {kHaloAt, 4, TRecordCodec::Bcd, "Halo", std::uint8_t(haloDecimals(Table)), TRecordScale::HalfEven};
}

TTypedRule haloRule(const db::DataSet &Table)
{
    return FieldTypedRule(haloField(Table));
}

void haloToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t Pos)
{
    // The same digits mean different amounts: 150 becomes 1.50 for key 5 and 150 for key 12.
    Table.FieldByName("Halo").SetAsFloat(
        plat::Currency::FromUnits(wire::BcdFromBuf(Buf, Pos + kHaloAt, 4, false), haloDecimals(Table)).ToDouble());
}

void haloFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t Pos)
{
    const TRecordField halo = haloField(Table);
    // Halves go to the even neighbour: 0.125 on key 5 is 12.5 hundredths and is sent as 12, and
    // 2.5 on key 12 is sent as 2.
    CodedNumberToBuf(halo, "Halo", Buf, Pos + halo.Pos, ColumnUnits(halo, Table.FieldByName("Halo")));
}

} // namespace

// Gives both classes the same bodies and the same table. On a receive the base call comes first,
// because haloToRec needs the row's "Key Number" to place the decimal point.
#define IMPLEMENT_SAM6500_FUNCTION_KEYS(Name)                                                      \
    std::string Name::GetTableName() { return "tEcrPrgSamFnctKys"; }                               \
    std::int32_t Name::GetDefltRecs() { return kFunctionKeys; }                                    \
    void Name::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) \
    {                                                                                              \
        tEcrPrgSam6500::BufToRec(Table, Buf, Pos, Index);                                          \
        haloToRec(Table, Buf, Pos);                                                                \
    }                                                                                              \
    void Name::BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) \
    {                                                                                              \
        tEcrPrgSam6500::BufFromRec(Buf, Table, Pos, Index);                                        \
        haloFromRec(Buf, Table, Pos);                                                              \
    }                                                                                              \
    std::optional<TTypedRule> Name::SendRule(const db::Field &Field)                               \
    {                                                                                              \
        if (plat::sameTextNoCase(Field.FieldName(), "Halo"))                                       \
            return haloRule(Field.DataSet());                                                      \
        return tEcrPrgSam6500::SendRule(Field);                                                    \
    }

IMPLEMENT_SAM6500_FUNCTION_KEYS(tEcrPrgSamFnctKys)
IMPLEMENT_SAM6500_FUNCTION_KEYS(tEcrPrgSamFnctKysVII)

// String reports -----------------------------------------------------------------

namespace {
// The position is the stored mode, 0 to 2. The numbers set in OnSetText below must stay in step
// with this order.
const char *const reportModes[] = {"ACTUAL", "X", "Z"};
}

std::string tEcrPrgSamStrRpt::GetTableName()
{
    return "tEcrPrgSamStrRpt";
}

std::int32_t tEcrPrgSamStrRpt::GetDefltRecs()
{
    return 2;
}

db::Table *tEcrPrgSamStrRpt::CreateTblObj()
{
    db::Table *table = tEcrPrgSam6500::CreateTblObj();
    table->AfterOpen = [](db::DataSet &T) {
        for (int step = 1; step <= 25; ++step)
            if (db::Field *field = T.FindField(NumberedColumn("Mode ", step, 2))) {
                field->OnGetText = [](db::Field &F, std::string &Text, bool) {
                    // A null mode shows as "ACTUAL", the text of 0, while a number outside 0 to 2
                    // shows as blank.
                    const std::int32_t mode = F.IsNull() ? 0 : F.AsInteger();
                    Text = mode >= 0 && mode <= 2 ? reportModes[mode] : "";
                };
                field->OnSetText = [](db::Field &F, std::string_view Text) {
                    if (F.IsNull()) {
                        F.SetAsInteger(0);
                        return;
                    }
                    std::string typed;
                    for (char c : Text)
                        typed += char(plat::cp1252Upper(static_cast<unsigned char>(c)));
                    // "ACTUAL" is looked for first, then X, then Z, anywhere in the upper-cased
                    // text. So "z" gives 2, "XZ" gives 1, and a text with none of them gives 0.
                    int mode = 0;
                    if (typed.find("ACTUAL") == std::string::npos)
                        mode = typed.find('X') != std::string::npos ? 1 : typed.find('Z') != std::string::npos ? 2 : 0;
                    F.SetAsInteger(mode);
                };
            }
    };
    return table;
}

// Guest checks -------------------------------------------------------------------

std::string tEcrPrgSam6500GstChk::GetTableName()
{
    return "tEcrPrgSam6500GstChk";
}

std::uint8_t tEcrPrgSam6500GstChk::GetPrgCode()
{
    // As with the cashiers, "V2.36" itself still takes the lower code, and the label is compared
    // again at each call.
    return CompareRomName(Owner(), "V2.36") > 0 ? 50 : 49;
}
