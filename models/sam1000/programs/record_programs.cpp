/*
 * Turns rows of the SAM1000 program tables into record bytes and back where a record needs more
 * than its layout, and fills new tables with default rows. Where a class uses the base conversion,
 * it calls it first and then sets its own bytes or columns at offsets from Pos; the bitmap,
 * kitchen printer routing and kitchen printer periods build their records alone. Times of day go
 * through the shared pair timeFromBuf and timeToBuf. Received bytes that cannot stand raise
 * ERecMismatch. A received memory record sets a flag, which LoadModelParams later uses up when it
 * hands the sizes to the owning model.
 */
#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string>

#include "framework/class_list.h"
#include "framework/ecr.h"
#include "framework/record_layout.h"
#include "framework/table_def.h"
#include "framework/wire_codecs.h"
#include "models/sam1000/model.h"
#include "models/sam1000/programs/names.h"
#include "models/sam1000/programs/programs.h"
#include "platform/core/cp1252.h"
#include "platform/core/currency.h"
#include "platform/core/datetime.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

constexpr std::uint8_t kBitmapMark = 5;
constexpr int kMaxReportNumber = 2;
// The hour byte of a period not in use.
constexpr std::uint8_t kNoTime = 0x99;
// The shift's four time bytes follow its descriptor.
constexpr int kShiftTimesAt = 12;

bool allDigits(const std::string &Text)
{
    // The loop below would accept an empty text, so it is ruled out here; CashLimitOfText then
    // returns the plain conversion without scaling it.
    if (Text.empty())
        return false;
    // The characters are read as unsigned because isdigit is undefined for negative values, which
    // letters beyond ASCII can give where char is signed.
    for (unsigned char c : Text)
        if (!std::isdigit(c))
            return false;
    return true;
}

} // namespace

// Bitmap image -------------------------------------------------------------

void tEcrPrgSam1000Bitmap::BufFromRec(TBlockBuf &Buf, db::Table &, std::int16_t &Pos, std::int16_t)
{
    // The whole record is checked once here, before the first write; no row is read, so each row
    // sends the same bytes.
    CheckBufRange(Pos, GetPrgRecSize());
    Buf[Pos] = kBitmapMark;
    Buf[Pos + 1] = kBitmapMark;
    // After the two mark bytes the even offsets hold 1 and the odd ones 0, so a record begins 5 5
    // 1 0 1 0.
    for (int i = 2; i < GetPrgRecSize(); ++i)
        Buf[Pos + i] = i % 2 == 0 ? 1 : 0;
}

// Sets no column: the pattern sent does not come from the table, so there is nothing to bring back
// into it.
void tEcrPrgSam1000Bitmap::BufToRec(db::Table &, const TBlockBuf &, std::int16_t &, std::int16_t) {}

// Cash drawer option ---------------------------------------------------------

double CashLimitOfText(const std::string &Text)
{
    // Blanks around the number are cut off first; one left in would make allDigits fail and the
    // amount would go unscaled.
    const auto first = Text.find_first_not_of(' ');
    const std::string text =
        first == std::string::npos ? std::string() : Text.substr(first, Text.find_last_not_of(' ') - first + 1);
    const double value = plat::StrToFloat(text);
    // A sign or a decimal separator means the amount was written out, so "1234567.5" is not scaled
    // although its value lies in a scaled range.
    if (!allDigits(text))
        return value;
    // The ranges go by value, not by the count of characters: "00012345" counts as 12345. From
    // eight digits on, the last digit is dropped by whole-number division: 20000055 becomes
    // 2000005 units of a hundredth, which is 20000.05.
    if (value >= 10000000)
        return plat::Currency::FromUnits(plat::StrToInt64(text) / 10, 2).ToDouble();
    if (value >= 1000000)
        return plat::Currency::FromUnits(plat::StrToInt64(text), 2).ToDouble();
    // Six digits are read as tenths, not hundredths: 100000 gives 10000.0, while 99999, just below
    // the limit, stays 99999.
    if (value >= 100000)
        return plat::Currency::FromUnits(plat::StrToInt64(text), 1).ToDouble();
    return value;
}

db::Table *tEcrPrgSam1000CashDrwrOption::CreateTblObj()
{
    db::Table *table = tEcrPrgSam1000::CreateTblObj();
    // The handler is attached after opening, when the table's fields can be looked up; a table
    // without "Cash Limit" is left as it is.
    table->AfterOpen = [](db::DataSet &Set) {
        if (db::Field *limit = Set.FindField("Cash Limit"))
            limit->OnSetText = [](db::Field &Sender, std::string_view Text) {
                Sender.SetAsFloat(CashLimitOfText(std::string(Text)));
            };
    };
    return table;
}

// Custom report ------------------------------------------------------------

void tEcrPrgSam1000CustomReport::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos,
                                          std::int16_t Index)
{
    // The layout must fill the row first, since the check below reads the report number back from
    // the row and not from the buffer.
    tEcrPrgSam1000::BufToRec(Table, Buf, Pos, Index);
    const std::int64_t report = Table.FieldByName("Rpt Num").AsLargeInt();
    // Only the upper end is checked: 2 passes and 3 raises ERecMismatch, with the record's number
    // in the text so that the failing line can be found.
    if (report > kMaxReportNumber)
        throw ERecMismatch("Custom report line " + std::to_string(RecordNumber(Index)) + " names report " +
                           std::to_string(report) + ", above the highest report " +
                           std::to_string(kMaxReportNumber));
}

// Employee card read format --------------------------------------------------

namespace {
// Counted within the record's first byte. Sending uses it through kReadFrom and receiving passes
// it straight to BitsFromBuf, so both directions follow this one constant.
constexpr int kReadFromBit = 6;
// One bit: 1 reads track 2.
constexpr TRecordField kReadFrom{0, 1, TRecordCodec::Bits, "Read From", kReadFromBit};
} // namespace

void tEcrPrgSam1000EmployeeCardRead::BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos,
                                                std::int16_t Index)
{
    tEcrPrgSam1000::BufFromRec(Buf, Table, Pos, Index);
    // Comes after the layout conversion, so that nothing the layout writes to the first byte can
    // replace the bit.
    CodedNumberToBuf(kReadFrom, kReadFrom.Column, Buf, Pos, ColumnUnits(kReadFrom, Table.FieldByName(kReadFrom.Column)));
}

std::optional<TTypedRule> tEcrPrgSam1000EmployeeCardRead::SendRule(const db::Field &Field)
{
    // The column is answered from kReadFrom, the same description BufFromRec writes with, so the
    // rule for typing and the bytes sent cannot drift apart.
    if (plat::sameTextNoCase(Field.FieldName(), kReadFrom.Column))
        return FieldTypedRule(kReadFrom);
    return tEcrPrgSam1000::SendRule(Field);
}

void tEcrPrgSam1000EmployeeCardRead::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos,
                                              std::int16_t Index)
{
    tEcrPrgSam1000::BufToRec(Table, Buf, Pos, Index);
    Table.FieldByName("Read From").SetAsFloat(wire::BitsFromBuf(Buf, Pos, kReadFromBit, 1));
}

// Report definitions -------------------------------------------------------

const std::vector<std::string> &tEcrPrgSam1000EmployeeRpt::TotalizerNames()
{
    return sam1000::EmployeeRptNames();
}

int tEcrPrgSam1000EmployeeRpt::DefaultRows()
{
    // CreateDeflt numbers its rows up to this count without looking at TotalizerNames, so the
    // count and the list of names have to be kept in step by hand.
    return 188;
}

const std::vector<std::string> &tEcrPrgSam1000FinancialRpt::TotalizerNames()
{
    return sam1000::FinancialRptNames();
}

int tEcrPrgSam1000FinancialRpt::DefaultRows()
{
    return 159;
}

void tEcrPrgSam1000EmployeeRpt::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos,
                                         std::int16_t Index)
{
    tEcrPrgSam1000::BufToRec(Table, Buf, Pos, Index);
    const std::int32_t number = RecordNumber(Index);
    const std::vector<std::string> &names = TotalizerNames();
    // Names count from 0 and records from 1: record 1 takes names[0]. A record beyond the list
    // keeps whatever "Descriptor" the layout conversion left.
    if (number <= std::int32_t(names.size()))
        Table.FieldByName("Descriptor").SetAsString(names[std::size_t(number - 1)]);
}

void tEcrPrgSam1000EmployeeRpt::CreateDeflt(db::Table &Table)
{
    // DefaultRows is virtual, so this one loop makes 188 rows for the employee report and 159 for
    // the financial one.
    for (int number = 1; number <= DefaultRows(); ++number) {
        Table.Append();
        Table.FieldByName("Number").SetAsInteger(number);
        Table.FieldByName("Print").SetAsBoolean(true);
        Table.FieldByName("Red").SetAsBoolean(false);
        Table.Post();
    }
}

// Report messages ------------------------------------------------------------

const std::vector<std::string> &tEcrPrgSam1000EmplRptMsg::DefaultTexts()
{
    return sam1000::EmployeeRptMessages();
}

const std::vector<std::string> &tEcrPrgSam1000FinancialRptMsg::DefaultTexts()
{
    return sam1000::FinancialRptMessages();
}

void tEcrPrgSam1000EmplRptMsg::CreateDeflt(db::Table &Table)
{
    const std::vector<std::string> &texts = DefaultTexts();
    // The class list's place count sets the number of rows, not the list of texts: places past the
    // last text get an empty message, and texts past the last place are not used.
    for (int number = 1; number <= PrgInfo()->Places; ++number) {
        Table.Append();
        Table.FieldByName("Number").SetAsInteger(number);
        Table.FieldByName("Message")
            .SetAsString(number <= int(texts.size()) ? texts[std::size_t(number - 1)] : std::string());
        Table.Post();
    }
}

// Kitchen printer routing ------------------------------------------------------

namespace {

// A route: the system printer and each kitchen printer as a BCD byte.
constexpr TRecordField kpRoute[] = {
    {0, 1, TRecordCodec::Bcd, "Sys Printer"},
    {.Pos = 1, .Len = 1, .Codec = TRecordCodec::Bcd, .Column = "KP_", .Count = tEcrPrgSam1000KpRouting::kPrinters,
     .Stride = 1},
};

} // namespace

void tEcrPrgSam1000KpRouting::BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t)
{
    // The record is 4 x 10 slots of 10 bytes, 400 in all. The slot of period 2, route 3 is number
    // 12 counted from 0 and begins at Pos + 120.
    const int slotCount = kPeriods * kRoutes;
    CheckBufRange(Pos, slotCount * (kPrinters + 1));
    int at = Pos;
    for (int slot = 0; slot < slotCount; ++slot) {
        // Once the rows run out, the remaining slots are stepped over and not written, so they
        // keep what the buffer already held.
        if (!Table.Eof()) {
            RecordToBuf(kpRoute, Buf, at, kPrinters + 1, Table);
            // There is no step after the last slot: the cursor stays on this register's last row
            // and does not run on to the first row of the next register.
            if (slot + 1 < slotCount)
                Table.Next();
        }
        // A local offset moves through the slots; Pos is a reference into the caller and must keep
        // its value.
        at += kPrinters + 1;
    }
}

std::optional<TTypedRule> tEcrPrgSam1000KpRouting::SendRule(const db::Field &Field)
{
    // The layout answers for "Sys Printer" and for KP_1 to KP_9; the key columns below are not in
    // it because no byte of the record holds them.
    if (std::optional<TTypedRule> rule = LayoutRule(kpRoute, Field.FieldName()))
        return rule;
    // The slot's key: the rows fill the slots by their place (CheckNumberPlaces).
    const std::string &column = Field.FieldName();
    // Only a lower limit is given here, while period and route are also held to the slots a record
    // has.
    if (plat::sameTextNoCase(column, "Register Number"))
        return TTypedRule{.Least = 1};
    if (plat::sameTextNoCase(column, "Period Number"))
        return TTypedRule{.Least = 1, .Greatest = kPeriods};
    if (plat::sameTextNoCase(column, "Route"))
        return TTypedRule{.Least = 1, .Greatest = kRoutes};
    return tEcrPrgSam1000::SendRule(Field);
}

void tEcrPrgSam1000KpRouting::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos,
                                       std::int16_t Index)
{
    int at = Pos;
    for (int period = 1; period <= kPeriods; ++period)
        for (int route = 1; route <= kRoutes; ++route) {
            // The keys come from the record's number and the loop counters, since a slot holds
            // nothing but printer bytes. The first slot goes into the row the caller has already
            // put in edit.
            Table.FieldByName("Register Number").SetAsInteger(RecordNumber(Index));
            Table.FieldByName("Period Number").SetAsInteger(period);
            Table.FieldByName("Route").SetAsInteger(route);
            // These offsets repeat those of kpRoute, the system printer at 0 and KP_1 to KP_9 at 1
            // to 9; a change to one needs the same change to the other.
            Table.FieldByName("Sys Printer").SetAsInteger(wire::BcdFromBuf(Buf, at, 1, false));
            for (int kp = 1; kp <= kPrinters; ++kp)
                Table.FieldByName("KP_" + std::to_string(kp)).SetAsInteger(wire::BcdFromBuf(Buf, at + kp, 1, false));
            at += kPrinters + 1;
            // Each slot but the last is posted and followed by a new row. Slot 40 stays unposted,
            // so no empty row is appended after it and the caller finishes it as it would the row
            // of a one-row record.
            if (period < kPeriods || route < kRoutes) {
                Table.Post();
                Table.Append();
            }
        }
}

// Kitchen printer time periods -------------------------------------------------

namespace {

// A BCD hour and minute as a time of day; 99 hours is no time.
bool timeFromBuf(const TBlockBuf &Buf, std::int32_t Pos, plat::TDateTime &Time)
{
    // The hour byte alone decides; the minute byte is not looked at. Time is still set, to
    // midnight, so that callers can store it without testing the result.
    if (Buf[Pos] == kNoTime) {
        Time = plat::EncodeTime(0, 0, 0, 0);
        return false;
    }
    // Both halves of a byte must be 0 to 9. Bytes 0x23 0x59 give 23:59; 0x1A is refused for its
    // second half, and 0x25 is decimal but is refused as an hour.
    const auto decimal = [](std::uint8_t Byte) { return (Byte >> 4) <= 9 && (Byte & 0x0F) <= 9; };
    const auto hour = wire::BcdFromBuf(Buf, Pos, 1, false);
    const auto minute = wire::BcdFromBuf(Buf, Pos + 1, 1, false);
    if (!decimal(Buf[Pos]) || !decimal(Buf[Pos + 1]) || !plat::TryEncodeTime(int(hour), int(minute), 0, 0, Time))
        throw ERecMismatch("The period time " + std::to_string(hour) + ":" + std::to_string(minute) +
                           " is no time of day");
    return true;
}

void timeToBuf(TBlockBuf &Buf, std::int32_t Pos, plat::TDateTime Time)
{
    // Seconds are dropped: 08:30:45 goes as 0x08 0x30. A real hour is 23 at most, so a stored time
    // can never produce the kNoTime mark.
    const plat::TimeParts t = plat::DecodeTime(Time);
    wire::BcdToBuf(Buf, Pos, 1, false, t.hour);
    wire::BcdToBuf(Buf, Pos + 1, 1, false, t.minute);
}

// Whether Field's row carries it where its times go for an entry enabled
// alone: any other column, or one of Times while Enabled is set.
bool carriedWhenEnabled(const db::Field &Field, std::initializer_list<const char *> Times, const char *Enabled)
{
    // Column names are compared without regard to case, so a field is recognised however its table
    // spells it.
    const bool time = std::any_of(Times.begin(), Times.end(),
                                  [&](const char *Time) { return plat::sameTextNoCase(Field.FieldName(), Time); });
    // The flag is read from the field's own data set, on its current row, and only for a time
    // column; the answer can change from row to row.
    return !time || Field.DataSet().FieldByName(Enabled).AsBoolean();
}

} // namespace

bool tEcrPrgSam1000KpTimePeriod::CarriesOnRow(const db::Field &Field)
{
    return carriedWhenEnabled(Field, {"Start", "End"}, "Enabled");
}

void tEcrPrgSam1000KpTimePeriod::BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t)
{
    CheckBufRange(Pos, 4);
    // All four bytes are marked and not just the first hour, so the stored start and end of a
    // disabled period do not go out.
    if (!Table.FieldByName("Enabled").AsBoolean()) {
        for (int i = 0; i < 4; ++i)
            Buf[Pos + i] = kNoTime;
        return;
    }
    timeToBuf(Buf, Pos, Table.FieldByName("Start").AsDateTime());
    timeToBuf(Buf, Pos + 2, Table.FieldByName("End").AsDateTime());
}

void tEcrPrgSam1000KpTimePeriod::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos,
                                          std::int16_t Index)
{
    CheckBufRange(Pos, 4);
    plat::TDateTime start = 0, end = 0;
    // The start alone decides whether the period is in use. The end's result is ignored, so an end
    // marked 99 is stored as midnight, while an end that is neither marked nor a time still fails
    // the receive.
    const bool enabled = timeFromBuf(Buf, Pos, start);
    timeFromBuf(Buf, Pos + 2, end);
    // The record carries no period number; its place gives it, index 0 being period 1.
    Table.FieldByName("Period").SetAsInteger(Index + 1);
    Table.FieldByName("Enabled").SetAsBoolean(enabled);
    Table.FieldByName("Start").SetAsDateTime(start);
    Table.FieldByName("End").SetAsDateTime(end);
}

// Shift time ---------------------------------------------------------------

void tEcrPrgSam1000ShiftTime::BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam1000::BufFromRec(Buf, Table, Pos, Index);
    // The times take bytes 12 to 15, start before end, so the record must reach 16 bytes from Pos.
    CheckBufRange(Pos, kShiftTimesAt + 4);
    if (!Table.FieldByName("Enable").AsBoolean()) {
        for (int i = 0; i < 4; ++i)
            Buf[Pos + kShiftTimesAt + i] = kNoTime;
        return;
    }
    timeToBuf(Buf, Pos + kShiftTimesAt, Table.FieldByName("Start").AsDateTime());
    timeToBuf(Buf, Pos + kShiftTimesAt + 2, Table.FieldByName("End").AsDateTime());
}

bool tEcrPrgSam1000ShiftTime::CarriesOnRow(const db::Field &Field)
{
    // The flag column is "Enable" here but "Enabled" for the kitchen printer periods; the shared
    // helper takes the name for that reason.
    return carriedWhenEnabled(Field, {"Start", "End"}, "Enable");
}

void tEcrPrgSam1000ShiftTime::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam1000::BufToRec(Table, Buf, Pos, Index);
    CheckBufRange(Pos, kShiftTimesAt + 4);
    plat::TDateTime start = 0, end = 0;
    // As with the kitchen printer periods, the start's hour byte settles whether the shift is
    // enabled, and both times are stored either way.
    const bool enabled = timeFromBuf(Buf, Pos + kShiftTimesAt, start);
    timeFromBuf(Buf, Pos + kShiftTimesAt + 2, end);
    Table.FieldByName("Enable").SetAsBoolean(enabled);
    Table.FieldByName("Start").SetAsDateTime(start);
    Table.FieldByName("End").SetAsDateTime(end);
}

// Time-activated entries ---------------------------------------------------

namespace {

// The entry's "Time" at At, or 99 99 when it is not enabled.
void timedEntryToBuf(TBlockBuf &Buf, std::int32_t At, db::Table &Table)
{
    // Replaces whatever the layout conversion put in these two bytes, so a disabled entry sends
    // the mark even when its row still holds a time.
    if (!Table.FieldByName("Enable").AsBoolean()) {
        Buf[At] = kNoTime;
        Buf[At + 1] = kNoTime;
        return;
    }
    timeToBuf(Buf, At, Table.FieldByName("Time").AsDateTime());
}

void timedEntryFromBuf(db::Table &Table, const TBlockBuf &Buf, std::int32_t At)
{
    plat::TDateTime time = 0;
    // This line must come first: the call inside it also fills time, which the next line stores. A
    // disabled entry gets midnight.
    Table.FieldByName("Enable").SetAsBoolean(timeFromBuf(Buf, At, time));
    Table.FieldByName("Time").SetAsDateTime(time);
}

} // namespace

// Defines the three methods that SAM1000_DECLARE_TIMED_ENTRY declares, so a class needs both
// macros. TimeAt is the offset of the hour byte from Pos, with the minute in the byte after it.
#define SAM1000_TIMED_ENTRY(Class, TimeAt)                                                         \
    void Class::BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) \
    {                                                                                              \
        tEcrPrgSam1000::BufFromRec(Buf, Table, Pos, Index);                                        \
        timedEntryToBuf(Buf, Pos + (TimeAt), Table);                                               \
    }                                                                                              \
    void Class::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) \
    {                                                                                              \
        tEcrPrgSam1000::BufToRec(Table, Buf, Pos, Index);                                          \
        timedEntryFromBuf(Table, Buf, Pos + (TimeAt));                                             \
    }                                                                                              \
    bool Class::CarriesOnRow(const db::Field &Field) { return carriedWhenEnabled(Field, {"Time"}, "Enable"); }

SAM1000_TIMED_ENTRY(tEcrPrgSam1000TaKeyboardLvl, 0)
SAM1000_TIMED_ENTRY(tEcrPrgSam1000TaPriceLvl, 0)
SAM1000_TIMED_ENTRY(tEcrPrgSam1000TaMacro, 0)
// The string report's first byte holds its "IRC" flag.
SAM1000_TIMED_ENTRY(tEcrPrgSam1000TAStringReport, 1)

// Time periods -------------------------------------------------------------

void tEcrPrgSam1000TimePeriod::BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam1000::BufFromRec(Buf, Table, Pos, Index);
    // The start takes the record's first two bytes, written after the layout so that they stand as
    // the final value.
    timeToBuf(Buf, Pos, Table.FieldByName("Start").AsDateTime());
}

void tEcrPrgSam1000TimePeriod::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    tEcrPrgSam1000::BufToRec(Table, Buf, Pos, Index);
    CheckBufRange(Pos, 2);
    // Two kinds of bad start are told apart. A byte with a half above 9, such as 0x1F, fails the
    // receive; decimal digits that are no time, such as 0x99 0x99, pass here and become 00:00
    // below.
    for (int i = 0; i < 2; ++i)
        if ((Buf[Pos + i] >> 4) > 9 || (Buf[Pos + i] & 0x0F) > 9)
            throw ERecMismatch("The period's start holds no decimal digits");
    plat::TDateTime start = 0;
    if (!plat::TryEncodeTime(int(wire::BcdFromBuf(Buf, Pos, 1, false)), int(wire::BcdFromBuf(Buf, Pos + 1, 1, false)), 0,
                             0, start))
        start = plat::EncodeTime(0, 0, 0, 0);
    Table.FieldByName("Start").SetAsDateTime(start);
}

void tEcrPrgSam1000TimePeriod::CreateDeflt(db::Table &Table)
{
    constexpr int kQuarters = 96;
    for (int j = 1; j <= kQuarters; ++j) {
        // Row 6 gives hour 5 / 4 = 1 and minute 15 x 1 = 15, so it runs from 1:15 to 1:29; row 96
        // runs from 23:45 to 23:59.
        const int hour = (j - 1) / 4, minute = 15 * ((j - 1) % 4);
        Table.Append();
        Table.FieldByName("Number").SetAsInteger(j);
        Table.FieldByName("Start").SetAsDateTime(plat::EncodeTime(hour, minute, 0, 0));
        // The end is the quarter's last minute, so neighbouring periods do not share one, and
        // minute + 14 is 59 at most, which keeps it a valid time.
        Table.FieldByName("End").SetAsDateTime(plat::EncodeTime(hour, minute + 14, 0, 0));
        Table.FieldByName("Activate").SetAsBoolean(true);
        // Minutes are written without a leading zero: row 5 reads "1:0 - 1:14".
        Table.FieldByName("Message").SetAsString(std::to_string(hour) + ":" + std::to_string(minute) + " - " +
                                                 std::to_string(hour) + ":" + std::to_string(minute + 14));
        Table.Post();
    }
}

// Macro --------------------------------------------------------------------

std::string tEcrPrgSam1000Macro::GetDetailForm()
{
    // An owner that is no tEcr gives null here and ends with the general form.
    const auto *model = dynamic_cast<const tEcr *>(Owner());
    // The class must be exactly one of the three: a model class derived from one of them does not
    // match and gets the general form.
    if (model)
        for (TClass rom : {tEcrSam1000V324::ClassRef(), tEcrSam1000V325::ClassRef(), tEcrSam1000V335::ClassRef()})
            if (model->ClassType() == rom)
                return "TfrmEcrPrgSam1000Macro324";
    return "TfrmEcrPrgSam1000Macro";
}

// Memory & Version ---------------------------------------------------------

namespace {

// The sizes of a "Memory & Version" row, over Base: the 3.x record alone
// counts the mix-and-match entries.
TSam1000MemoryParams memoryParamsOf(const db::DataSet &Row, TSam1000MemoryParams Base)
{
    // Fields this function does not set pass through from Base, so the caller decides what they
    // hold.
    Base.Version = Row.FieldByName("Version").AsString();
    Base.DigitRptTotals = Row.FieldByName("Digit Rpt Totals").AsInteger();
    Base.DigitRptCtrs = Row.FieldByName("Digit Rpt Ctrs").AsInteger();
    Base.PriceLvls = Row.FieldByName("Price Lvls").AsInteger();
    Base.TimePeriods = Row.FieldByName("Time Periods").AsInteger();
    Base.PMixGroups = Row.FieldByName("PMix Groups").AsInteger();
    Base.PMixTimePeriods = Row.FieldByName("PMix Time Periods").AsInteger();
    Base.WLU = Row.FieldByName("WLU").AsInteger();
    Base.LinesWLU = Row.FieldByName("Lines WLU").AsInteger();
    // A record without this column keeps Base's count: the model's present one in LoadModelParams,
    // the default in StoredParams.
    if (const db::Field *mixAndMatch = Row.FindField("NumMandM"))
        Base.NumMandM = mixAndMatch->AsInteger();
    return Base;
}

} // namespace

void tEcrPrgSam1000MemAlloc::AfterPrgFlToTbl(const std::string &FileName)
{
    tEcrPrgSam1000::AfterPrgFlToTbl(FileName);
    // Set before the early return below, because LoadModelParams needs it whether or not a second
    // copy is stored.
    FReceived = true;
    // A logon's record lands in "Default" whatever the machine's program set;
    // it is also the one the host last received from this register, which
    // the machine's own "Memory & Version" keeps in the same receive, for
    // the windows that lay out records without a logon.
    auto *model = dynamic_cast<tEcr *>(Owner());
    tEcrPrg *own = model ? model->FindPrg(ClassName()) : nullptr;
    // Stops when the program found is this object or one of the same program set; storing again
    // would write the same table a second time.
    if (!own || own == this || plat::sameTextNoCase(own->GetProgramID(), GetProgramID()))
        return;
    // Must come before the store, so that the second table's changes belong to the receive already
    // under way.
    JoinReceive(*own);
    own->PrgFlToTbl(FileName);
}

void tEcrPrgSam1000MemAlloc::LoadModelParams()
{
    auto *model = dynamic_cast<tEcrSam1000 *>(Owner());
    if (!model)
        throw plat::Exception("\"Memory & Version\" belongs to no SAM1000 model");
    // Without a new record the table may hold an older one, so it is not read and the model is
    // only told that the logon brought no sizes.
    if (!FReceived) {
        model->SetNoMemoryParamsAtLogon();
        return;
    }
    // Cleared before the table is opened, so one receive is loaded at most once, even when reading
    // it fails.
    FReceived = false;
    db::Table &table = OpenPrgTable();
    try {
        // The model's present sizes serve as the base, so a value the record does not count is
        // kept. An empty table is treated like a logon without a record.
        if (!table.IsEmpty())
            model->SetMemoryParams(memoryParamsOf(table, model->MemoryParams()));
        else
            model->SetNoMemoryParamsAtLogon();
    } catch (...) {
        // The table is closed on failure too, before the error goes on to the caller.
        table.Close();
        throw;
    }
    table.Close();
}

std::optional<TSam1000MemoryParams> tEcrPrgSam1000MemAlloc::StoredParams()
{
    // FReceived plays no part here: this answers from what is stored, so it also works when no
    // logon has taken place.
    if (!PrgTableExists())
        return std::nullopt;
    // A table of its own: a form may have the program's table open.
    db::Table table;
    table.SetDatabaseName(DataBaseName());
    table.SetTableType(TableType());
    table.SetTableName(GetProgramID() + "." + TableName());
    table.Open();
    table.First();
    // Built over default sizes and not the model's, so that the comparison below sees only what
    // the row holds.
    const std::optional<TSam1000MemoryParams> params =
        table.IsEmpty() ? std::nullopt : std::optional(memoryParamsOf(table, {}));
    table.Close();
    // A row equal to the defaults counts as no record; a single differing size or a version text
    // is enough to make it one.
    if (!params || *params == TSam1000MemoryParams{})
        return std::nullopt;
    return params;
}
