/*
 * Describes two large register records, "Date/Time & Misc" and the descriptors, as chains of parts
 * that are programs with tables of their own. GetRecOffset says where a part starts in the record
 * and GetNextPrgClass names the part after it, with nullptr at the end; the composite classes
 * supply the record's length and the first link. Length, offsets and links all vary by firmware
 * and have to describe the same layout, so a change to one part moves those behind it. Parts whose
 * bytes need more than a plain copy, such as the schedule, the key colours and the clock, convert
 * them in SlotToBuf and SlotFromBuf.
 */
#include "models/sam650/programs/composites.h"

#include <array>

#include "framework/ecr.h"
#include "framework/record_layout.h"
#include "models/sam650/model.h"
#include "platform/core/datetime.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

// The record lengths of "Date/Time & Misc" by firmware.
constexpr std::int16_t kDtTmBase = 1812, kDtTmLookUp = 2137, kDtTm43 = 2139, kDtTm45 = 2331;

// The 4.5 layout's firmware names.
const std::array<const char *, 15> kDtTm45Roms = {
    " 4.5", " 5.5", " 5.6", " 5.8", " 6.2", " 6.4", " 6.8/8.1/8.4 datatran", " 7.0 - 7.2", "650R - 1.0",
    "650R - 1.5", "655 - 1.2", "655 - 1.7", "655 - 2.2", "655 - 2.3", "650R - 1.7"};

// Miscellaneous: the schedule's number and its "not active" value.
constexpr int kScheduleAt = 4;
constexpr std::int64_t kNoSchedule = 9999;
// The hour half of kNoSchedule: 9999 splits into 99 and 99. Real times stop at 2359, so the value
// cannot be mistaken for one.
constexpr int kNoScheduleHour = 99;
// Date and time: the date's number, then the time's.
constexpr int kTimeAt = 4;
// A received date number from here on holds a four-digit year.
constexpr std::int64_t kFourDigitYears = 1000000;

// Key colours (0x00BBGGRR) by the code a received key position holds.
struct TKeyColour {
    // Both ends belong to the range.
    int From, To;
    std::int32_t Colour;
};
constexpr std::int32_t kGray = 0x808080, kWhite = 0xFFFFFF;
// With blue in the high byte, 0xFF0000 is blue and 0x00FFFF yellow. The ranges do not overlap, so
// their order has no effect. They do leave gaps, such as 93 and 99 to 100.
const TKeyColour keyColours[] = {
    {1, 80, 0xFF0000},    {81, 92, 0x00FFFF},   {94, 98, 0x800080},   {101, 110, kWhite},
    {117, 120, 0x008080}, {131, 135, 0xFF0000}, {136, 145, 0x00FFFF}, {147, 151, 0x0000FF},
    {155, 164, 0x008000}, {171, 175, 0xC0C0C0},
};

std::int32_t keyColour(std::int64_t Code)
{
    for (const TKeyColour &c : keyColours)
        if (Code >= c.From && Code <= c.To)
            return c.Colour;
    // Codes in a gap or outside the table, 0 among them, are shown gray.
    return kGray;
}

} // namespace


// The length must equal the end of the last part in the firmware's chain. Without look-up and age
// parts, the date and time start at 1804 and take 8 bytes: 1812. With them they start at 2129,
// which gives 2137.
std::int16_t tEcrPrgSam650DtTmMisc::GetPrgRecSize()
{
    const std::string rom = OwnerRomName();
    // A comparison of text, not of version numbers. It takes in 2.4, 2.7 and "3.3 - 4.0"; the 655
    // and 650R names begin with a digit instead of a space and so sort after the upper bound.
    if (rom >= " 2.4 Jun 30 2000" && rom <= " 3.3 - 4.0")
        return kDtTmLookUp;
    if (rom == " 4.3")
        return kDtTm43;
    for (const char *name : kDtTm45Roms)
        if (rom == name)
            return kDtTm45;
    // What remains is 1.6, 2.0 and 2.3. A ROM name that is in none of the tests also ends here, so
    // new firmware has to be entered above if its record is longer.
    return kDtTmBase;
}

TClass tEcrPrgSam650DtTmMisc::GetNextPrgClass()
{
    return tEcrPrgSam650NLU::ClassRef();
}

void tEcrPrgSam650DtTmMisc::BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table)
{
    CompositeBufFromTbl(Buf, BlkNum, Len, Table, false);
}

void tEcrPrgSam650DtTmMisc::BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t)
{
    // The number of slots comes from PartRows, which differs between parts, and not from the last
    // argument, which is therefore left unnamed. BufToRec does the same, so both directions cover
    // the same rows.
    SlotsToBuf(Buf, Table, Pos, PartRows());
}

void tEcrPrgSam650DtTmMisc::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t)
{
    SlotsFromBuf(Table, Buf, Pos, PartRows());
}

// Refuses to send while the table has no rows, so a record is never sent from a table that was not
// filled first. The table is opened just for this test and closed before either outcome, ahead of
// the base class doing the actual work.
void tEcrPrgSam650DtTmMisc::PrgFlFromTbl(const std::string &FileName, bool NewFile)
{
    db::Table &table = OpenPrgTable();
    const bool received = !table.IsEmpty();
    table.Close();
    if (!received)
        throw plat::Exception("\"" + PrgName() +
                              "\" has not been received from this register yet: receive it before sending it");
    tEcrPrgSam650::PrgFlFromTbl(FileName, NewFile);
}

// NLU keys, then the tare weights.
std::int16_t tEcrPrgSam650NLU::GetRecOffset() { return 0; }
TClass tEcrPrgSam650NLU::GetNextPrgClass() { return tEcrPrgSam650TareWt::ClassRef(); }

// An offset is the previous part's offset plus its size: the NLU keys fill 0 to 639, the tare
// weights 20 bytes from 640, and the macros 1000 bytes from 660.
std::int16_t tEcrPrgSam650TareWt::GetRecOffset() { return 640; }
TClass tEcrPrgSam650TareWt::GetNextPrgClass()
{
    // The same firmware that has Macro56 in the model's ROM table. The 650R line is absent because
    // its rows keep the older macro class.
    const bool later = OwnedBy({&tEcrSam650V056::ClassRef, &tEcrSam650V058::ClassRef, &tEcrSam650V062::ClassRef,
                                &tEcrSam650V064::ClassRef, &tEcrSam650V070::ClassRef, &tEcrSam650V081::ClassRef,
                                &tEcrSam655V017::ClassRef, &tEcrSam655V022::ClassRef, &tEcrSam655V023::ClassRef});
    return later ? tEcrPrgSam650Macro56::ClassRef() : tEcrPrgSam650Macro::ClassRef();
}

std::int16_t tEcrPrgSam650Macro::GetRecOffset() { return 660; }
TClass tEcrPrgSam650Macro::GetNextPrgClass()
{
    // Firmware from 4.3 on, with the whole 655 and 650R lines. This choice decides the rest of the
    // chain, since Misc43 leads to the 43 port classes and Misc to the older ones, and those have
    // different offsets.
    const bool from43 =
        OwnedBy({&tEcrSam650V043::ClassRef, &tEcrSam650V045::ClassRef, &tEcrSam650V055::ClassRef,
                 &tEcrSam650V056::ClassRef, &tEcrSam650V058::ClassRef, &tEcrSam650V062::ClassRef,
                 &tEcrSam650V064::ClassRef, &tEcrSam650V070::ClassRef, &tEcrSam650V081::ClassRef,
                 &tEcrSam650RV010::ClassRef, &tEcrSam650RV015::ClassRef, &tEcrSam650RV017::ClassRef,
                 &tEcrSam655V012::ClassRef, &tEcrSam655V017::ClassRef, &tEcrSam655V022::ClassRef,
                 &tEcrSam655V023::ClassRef});
    return from43 ? tEcrPrgSam650Misc43::ClassRef() : tEcrPrgSam650Misc::ClassRef();
}


std::int16_t tEcrPrgSam650Misc::GetRecOffset() { return 1660; }
TClass tEcrPrgSam650Misc::GetNextPrgClass() { return tEcrPrgSam650ComOptPort1::ClassRef(); }

void tEcrPrgSam650Misc::SlotToBuf(TBlockBuf &Buf, db::Table &Table, std::int32_t Pos, int)
{
    // The schedule's number starts four bytes into the slot. SlotFromBuf has to use the same
    // distance.
    ScheduleToBuf(Buf, Table, Pos + kScheduleAt);
}

void tEcrPrgSam650Misc::SlotFromBuf(db::Table &Table, const TBlockBuf &Buf, std::int32_t Pos, int)
{
    ScheduleFromBuf(Table, Buf, Pos + kScheduleAt);
}

// Stores the time as hour times 100 plus minute in a four-byte number: 14:05 becomes 1405, and
// half past midnight becomes 30. An inactive schedule is written as 9999 whatever time the table
// still holds.
void tEcrPrgSam650DtTmMisc::ScheduleToBuf(TBlockBuf &Buf, db::Table &Table, std::int32_t Pos)
{
    std::int64_t schedule = kNoSchedule;
    if (Table.FieldByName("Schedule Active").AsBoolean()) {
        const plat::TimeParts t = plat::DecodeTime(Table.FieldByName("Schedule").AsDateTime());
        schedule = t.hour * 100 + t.minute;
    }
    BinNumToBuf(Buf, Pos, 4, false, schedule);
}

void tEcrPrgSam650DtTmMisc::ScheduleFromBuf(db::Table &Table, const TBlockBuf &Buf, std::int32_t Pos)
{
    // The number's decimal text padded to four digits: hour, then minute; hour 99 is no schedule.
    std::string digits = std::to_string(BinNumFromBuf(Buf, Pos, 4, false));
    // Leading zeros are lost in a number. Without the padding, 30 would be too short to split; as
    // "0030" it gives hour 0 and minute 30.
    if (digits.size() < 4)
        digits.insert(0, 4 - digits.size(), '0');
    const int hour = std::stoi(digits.substr(0, 2)), minute = std::stoi(digits.substr(2, 2));
    db::Field &time = Table.FieldByName("Schedule");
    db::Field &active = Table.FieldByName("Schedule Active");
    // Both columns are written even without a schedule, so that a time from an earlier receive
    // does not stay in the row.
    if (hour == kNoScheduleHour) {
        time.SetAsDateTime(0);
        active.SetAsBoolean(false);
        return;
    }
    plat::TDateTime t = 0;
    // An impossible time does not stop the receive: 2561 gives hour 25 and minute 61, the user is
    // told, and the schedule is stored as active at 12:00.
    if (!plat::TryEncodeTime(hour, minute, 0, 0, t)) {
        ShowMessage("Got Invalid Time From Register.");
        t = plat::EncodeTime(12, 0, 0, 0);
    }
    time.SetAsDateTime(t);
    active.SetAsBoolean(true);
}

TClass tEcrPrgSam650Misc43::GetNextPrgClass() { return tEcrPrgSam650ComOptPort143::ClassRef(); }

std::int16_t tEcrPrgSam650ComOptPort1::GetRecOffset() { return 1676; }
TClass tEcrPrgSam650ComOptPort1::GetNextPrgClass() { return tEcrPrgSam650ComOptPort2::ClassRef(); }

std::int16_t tEcrPrgSam650ComOptPort143::GetRecOffset() { return 1676; }
TClass tEcrPrgSam650ComOptPort143::GetNextPrgClass() { return tEcrPrgSam650ComOptPort243::ClassRef(); }

std::int16_t tEcrPrgSam650ComOptPort2::GetRecOffset() { return 1691; }
TClass tEcrPrgSam650ComOptPort2::GetNextPrgClass() { return tEcrPrgSam650ProgramKey::ClassRef(); }

// One byte further than in the older layout, because each port part has grown from 15 to 16 bytes:
// 1676, 1692, then 1708 for the keys, against 1676, 1691 and 1706.
std::int16_t tEcrPrgSam650ComOptPort243::GetRecOffset() { return 1692; }
TClass tEcrPrgSam650ComOptPort243::GetNextPrgClass() { return tEcrPrgSam650ProgramKey43::ClassRef(); }

std::int16_t tEcrPrgSam650ProgramKey::GetRecOffset() { return 1706; }
TClass tEcrPrgSam650ProgramKey::GetNextPrgClass()
{
    // The three versions whose record includes the look-up and age parts. The same three are
    // tested in tEcrPrgSam650DtTm::GetRecOffset and span the range in GetPrgRecSize, so these
    // places must change together.
    const bool lookUp = OwnedBy({&tEcrSam650V024::ClassRef, &tEcrSam650V027::ClassRef, &tEcrSam650V033::ClassRef});
    return lookUp ? tEcrPrgSam650PLULookUp::ClassRef() : tEcrPrgSam650DtTm::ClassRef();
}

// Chooses the editing form by exact ROM name. A further 650R version has to be added here, or it
// gets the form of the other models.
std::string tEcrPrgSam650ProgramKey::GetFormClass()
{
    const std::string rom = OwnerRomName();
    const bool r = rom == "650R - 1.0" || rom == "650R - 1.5" || rom == "650R - 1.7";
    return r ? "TfrmEcrPrgSam650RKeyboard" : "TfrmEcrPrgSam650Keyboard";
}

// Adds one row per key position, numbered from 1, with code 0 and black text on white. Receiving a
// key with code 0 gives gray instead, so untouched defaults and received keys look different.
void tEcrPrgSam650ProgramKey::CreateDeflt(db::Table &Table)
{
    for (int n = 1; n <= PartRows(); ++n) {
        Table.Append();
        Table.FieldByName("Number").SetAsInteger(n);
        Table.FieldByName("Data").SetAsInteger(0);
        Table.FieldByName("FontColor").SetAsInteger(0);
        Table.FieldByName("Color").SetAsInteger(kWhite);
        Table.Post();
    }
}

// Reads nothing from the block itself: it sets the display columns the register does not supply.
// Styling the user gave a key is therefore replaced on every receive. "Data" must already hold the
// received code, as the colour is taken from it.
void tEcrPrgSam650ProgramKey::SlotFromBuf(db::Table &Table, const TBlockBuf &, std::int32_t, int)
{
    Table.FieldByName("FontName").SetAsString("Arial");
    Table.FieldByName("FontSize").SetAsInteger(8);
    Table.FieldByName("FontColor").SetAsInteger(0);
    for (const char *style : {"FontBold", "FontItalic", "FontUnderline", "FontStrikeOut"})
        Table.FieldByName(style).SetAsBoolean(false);
    Table.FieldByName("BtnType").SetAsInteger(0);
    Table.FieldByName("Color").SetAsInteger(keyColour(Table.FieldByName("Data").AsLargeInt()));
}

std::int16_t tEcrPrgSam650ProgramKey43::GetRecOffset() { return 1708; }
TClass tEcrPrgSam650ProgramKey43::GetNextPrgClass()
{
    // The two look-up classes start at the same offset but differ in length: 320 bytes in 4.3,
    // ending at 2126, and 512 in the others, ending at 2318.
    return OwnedBy({&tEcrSam650V043::ClassRef}) ? tEcrPrgSam650PLULookUp43::ClassRef()
                                                : tEcrPrgSam650PLULookUp45::ClassRef();
}

std::int16_t tEcrPrgSam650PLULookUp::GetRecOffset() { return 1804; }
TClass tEcrPrgSam650PLULookUp::GetNextPrgClass() { return tEcrPrgSam650AgeVerification::ClassRef(); }

std::int16_t tEcrPrgSam650PLULookUp43::GetRecOffset() { return 1806; }
TClass tEcrPrgSam650PLULookUp43::GetNextPrgClass() { return tEcrPrgSam650AgeVerification43::ClassRef(); }

std::int16_t tEcrPrgSam650PLULookUp45::GetRecOffset() { return 1806; }
TClass tEcrPrgSam650PLULookUp45::GetNextPrgClass() { return tEcrPrgSam650AgeVerification45::ClassRef(); }

std::int16_t tEcrPrgSam650AgeVerification::GetRecOffset() { return 2124; }
TClass tEcrPrgSam650AgeVerification::GetNextPrgClass() { return tEcrPrgSam650DtTm::ClassRef(); }

std::int16_t tEcrPrgSam650AgeVerification43::GetRecOffset() { return 2126; }
TClass tEcrPrgSam650AgeVerification43::GetNextPrgClass() { return tEcrPrgSam650DtTm43::ClassRef(); }

std::int16_t tEcrPrgSam650AgeVerification45::GetRecOffset() { return 2318; }
TClass tEcrPrgSam650AgeVerification45::GetNextPrgClass() { return tEcrPrgSam650DtTm45::ClassRef(); }

std::int16_t tEcrPrgSam650DtTm::GetRecOffset()
{
    // Directly behind the keys at 1804, or behind the look-up (320 bytes) and age (5 bytes) parts:
    // 1804 + 320 + 5 = 2129.
    return OwnedBy({&tEcrSam650V024::ClassRef, &tEcrSam650V027::ClassRef, &tEcrSam650V033::ClassRef}) ? 2129 : 1804;
}
TClass tEcrPrgSam650DtTm::GetNextPrgClass() { return nullptr; }

void tEcrPrgSam650DtTm::CreateDeflt(db::Table &Table)
{
    // The clock is read once, so that date and time belong to the same moment even around
    // midnight.
    const plat::TDateTime now = plat::Now();
    Table.Append();
    Table.FieldByName("Date").SetAsDateTime(plat::DateOf(now));
    Table.FieldByName("Time").SetAsDateTime(plat::TimeOf(now));
    // With 0 here SendsStoredClock answers false, so a new row sends the computer's current clock,
    // not the values stored above.
    Table.FieldByName("Computer").SetAsInteger(0);
    Table.Post();
}

// The width of the time number, used for both writing and reading so that the two cannot disagree.
int tEcrPrgSam650DtTm::TimeBytes()
{
    return 4;
}

bool tEcrPrgSam650DtTm::SendsStoredClock(db::Table &Table)
{
    return ColumnWhole(Table.FieldByName("Computer")) == 1;
}

// Sends the date as one number and the time as another: year 2001, month 3, day 5 becomes
// 20010305, and 14:07 becomes 1407. Seconds are dropped. The table's own values are used only if
// SendsStoredClock says so; otherwise the clock is read at the moment of sending.
void tEcrPrgSam650DtTm::SlotToBuf(TBlockBuf &Buf, db::Table &Table, std::int32_t Pos, int)
{
    plat::TDateTime date = plat::Now(), time = date;
    if (SendsStoredClock(Table)) {
        date = Table.FieldByName("Date").AsDateTime();
        time = Table.FieldByName("Time").AsDateTime();
    }
    const plat::DateParts d = plat::DecodeDate(date);
    const plat::TimeParts t = plat::DecodeTime(time);
    BinNumToBuf(Buf, Pos, 4, false, std::int64_t(d.year) * 10000 + d.month * 100 + d.day);
    BinNumToBuf(Buf, Pos + kTimeAt, std::uint8_t(TimeBytes()), false, t.hour * 100 + t.minute);
}

void tEcrPrgSam650DtTm::SlotFromBuf(db::Table &Table, const TBlockBuf &Buf, std::int32_t Pos, int)
{
    const std::int64_t d = BinNumFromBuf(Buf, Pos, 4, false);
    int year = int(d / 10000);
    // A date with a two-digit year has at most six digits, so it stays below the limit. 10305
    // gives year 1 and becomes 2001, 991231 gives 99 and becomes 1999, and 20010305 already holds
    // its full year and is left alone.
    if (d < kFourDigitYears)
        year += year < 90 ? 2000 : 1900;
    plat::TDateTime date = 0;
    // A zero date, for example, has month 0 and day 0 and fails here. The user is told, the first
    // day of 2000 is stored, and the time is still read.
    if (!plat::TryEncodeDate(year, int(d % 10000 / 100), int(d % 100), date)) {
        ShowMessage("Got Invalid Date From Register.");
        date = plat::EncodeDate(2000, 1, 1);
    }
    Table.FieldByName("Date").SetAsDateTime(date);

    const std::int64_t t = BinNumFromBuf(Buf, Pos + kTimeAt, std::uint8_t(TimeBytes()), false);
    plat::TDateTime time = 0;
    // Handled like the date: 2460 is refused, reported and replaced by 12:00, so the row always
    // ends up with a valid time.
    if (!plat::TryEncodeTime(int(t / 100), int(t % 100), 0, 0, time)) {
        ShowMessage("Got Invalid Time From Register.");
        time = plat::EncodeTime(12, 0, 0, 0);
    }
    Table.FieldByName("Time").SetAsDateTime(time);
}

std::int16_t tEcrPrgSam650DtTm43::GetRecOffset() { return 2131; }

std::int16_t tEcrPrgSam650DtTm45::GetRecOffset() { return 2323; }

// ---------------------------------------------------------------------------
// Descriptors


tEcrPrgSam650Descriptors::TLayout tEcrPrgSam650Descriptors::Layout() const
{
    // The numbers depend on each other. The logo comes first and takes 22 bytes per unit of width,
    // 22 × 32 = 704; then 74 financial texts of 12 bytes reach 1592, and 52 cashier texts of 12
    // bytes reach the record length of 2216.
    if (OwnedBy({&tEcrSam650V016::ClassRef, &tEcrSam650V020::ClassRef, &tEcrSam650V023::ClassRef}))
        return {2216, 32, 74, 704, 52, 1592};
    if (OwnedBy({&tEcrSam650V024::ClassRef, &tEcrSam650V027::ClassRef, &tEcrSam650V033::ClassRef,
                 &tEcrSam650V043::ClassRef, &tEcrSam650V045::ClassRef}))
        return {2408, 32, 74, 704, 68, 1592};
    // The narrower 655 logo takes 22 × 26 = 572 bytes, which moves both text parts forward by 132.
    if (OwnedBy({&tEcrSam655V012::ClassRef}))
        return {2276, 26, 74, 572, 68, 1460};
    // Eight more financial texts than 1.2, or 96 bytes: the cashier texts move from 1460 to 1556
    // and the length from 2276 to 2372.
    if (OwnedBy({&tEcrSam655V017::ClassRef, &tEcrSam655V022::ClassRef, &tEcrSam655V023::ClassRef}))
        return {2372, 26, 82, 572, 68, 1556};
    // 5.5 and later, and the whole 650R line.
    return {2504, 32, 82, 704, 68, 1688};
}

std::int16_t tEcrPrgSam650Descriptors::GetPrgRecSize()
{
    return Layout().RecSize;
}

TClass tEcrPrgSam650Descriptors::GetNextPrgClass()
{
    // The width of 26 occurs in the 655 layouts alone, so it serves as the test for that line. A
    // new layout with this width would get the 655 logo class too.
    return Layout().LogoWidth == 26 ? tEcrPrgSam655Logo::ClassRef() : tEcrPrgSam650Logo::ClassRef();
}

void tEcrPrgSam650Descriptors::BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len,
                                          db::Table &Table)
{
    CompositeBufFromTbl(Buf, BlkNum, Len, Table, true);
}

void tEcrPrgSam650Descriptors::BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t)
{
    SlotsToBuf(Buf, Table, Pos, PartRows());
}

void tEcrPrgSam650Descriptors::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t)
{
    SlotsFromBuf(Table, Buf, Pos, PartRows());
}

std::int16_t tEcrPrgSam650Logo::GetRecOffset() { return 0; }
TClass tEcrPrgSam650Logo::GetNextPrgClass() { return tEcrPrgSam650FnclDesc::ClassRef(); }
int tEcrPrgSam650Logo::PartRows() { return 1; }

std::int16_t tEcrPrgSam655Logo::GetRecOffset() { return 0; }
TClass tEcrPrgSam655Logo::GetNextPrgClass() { return tEcrPrgSam650FnclDesc::ClassRef(); }
int tEcrPrgSam655Logo::PartRows() { return 1; }

// Offset and row count come from the same Layout call result as the record length, so the
// descriptor parts need no firmware tests of their own.
std::int16_t tEcrPrgSam650FnclDesc::GetRecOffset() { return Layout().FnclAt; }
TClass tEcrPrgSam650FnclDesc::GetNextPrgClass() { return tEcrPrgSam650CshrDesc::ClassRef(); }
int tEcrPrgSam650FnclDesc::PartRows() { return Layout().Fncl; }

std::int16_t tEcrPrgSam650CshrDesc::GetRecOffset() { return Layout().CshrAt; }
// The cashier texts end the descriptor chain, and their last byte is the end of the record.
TClass tEcrPrgSam650CshrDesc::GetNextPrgClass() { return nullptr; }
int tEcrPrgSam650CshrDesc::PartRows() { return Layout().Cshr; }
