/*
 * Binds the SAM6500 report classes to their codes, titles, print forms and tables, and decodes the
 * reports that are one fixed record. One macro list produces both the class implementations and
 * the rows of the class list. Report codes are raised by one for the firmware after "V2.36". For
 * the financial, daily and time reports the owning model's memory allocation sets the pair widths,
 * which give the record size and drive the decoding; Pos runs through the record by reference, so
 * the reads must stay in the record's order.
 */
#include "framework/ecr.h"
#include "framework/ecr_fnct.h"
#include "models/sam6500/model.h"
#include "models/sam6500/reports/pair_reports.h"
#include "models/sam6500/reports/reports.h"
#include "models/sam6500/reports/cashier.h"
#include "models/sam6500/reports/guest_check.h"
#include "models/sam6500/reports/tables.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

using namespace sam6500;

namespace {

// The grand totals: three signed 8-byte BCD amounts in hundredths.
const TRecordField grandTotalRecord[] = {
    {0, 8, TRecordCodec::BcdSigned, "Gross", 2, TRecordScale::Truncate},
    {8, 8, TRecordCodec::BcdSigned, "Net", 2, TRecordScale::Truncate},
    {16, 8, TRecordCodec::BcdSigned, "Negative", 2, TRecordScale::Truncate},
};

// Codes of firmware up to "V2.36"; later firmware answers the next code.
const TRptInfo clerkTime{42, "Clerk Time", "TFrmEcrRptSam6500ClrkTimeQr", ClerkTimeRptTable};
// This row serves two classes, tEcrRptSam6500Cshr and tEcrRptSamCashier, which therefore share
// code, form and table.
const TRptInfo cashier{38, "Cashier", "TfrmEcrRptSam6500CshrQr", CashierRptTable};
const TRptInfo daily{33, "Daily", "TfrmEcrRptSam6500DailyQr", DailyRptTable};
const TRptInfo financial{31, "Financial", "TQrEcrRptSam6500Fncl", FinancialRptTable};
const TRptInfo grandTotal{61, "Grand Total", "TfrmEcrRptSam6500GrnTtlQr", GrandTotalRptTable, grandTotalRecord};
const TRptInfo group{30, "Group", "TfrmEcrRptSam6500GrpQr", GroupRptTable};
// The five guest check rows differ only in their record layout, GuestCheckRecord(0) to
// GuestCheckRecord(4); code, title, form and table definition are the same.
const TRptInfo guestCheck{49, "Guest Check", "TfrmEcrRptSam6500GstChkQr", GuestCheckRptTable, GuestCheckRecord(0)};
const TRptInfo guestCheck025{49, "Guest Check", "TfrmEcrRptSam6500GstChkQr", GuestCheckRptTable, GuestCheckRecord(1)};
const TRptInfo guestCheck028{49, "Guest Check", "TfrmEcrRptSam6500GstChkQr", GuestCheckRptTable, GuestCheckRecord(2)};
const TRptInfo guestCheck205{49, "Guest Check", "TfrmEcrRptSam6500GstChkQr", GuestCheckRptTable, GuestCheckRecord(3)};
const TRptInfo guestCheck223{49, "Guest Check", "TfrmEcrRptSam6500GstChkQr", GuestCheckRptTable, GuestCheckRecord(4)};
const TRptInfo plu{48, "PLU", "TfrmEcrRptSam6500PluQr", PluRptTable};
// Shares code 48 with the plain PLU report: the register is asked for the same data, and only the
// form and the table differ.
const TRptInfo pluByGroup{48, "PLU By Group", "TfrmEcrRptSam6500PluByGroupQr", PluByGroupRptTable};
const TRptInfo timeRpt{32, "Time Report", "TfrmEcrRptSam6500TimeQr", TimeRptTable};

// Firmware "V2.37 - 2.45" is the only one whose label sorts after "V2.36".
std::uint8_t codeByRom(const TComponent *Owner, std::uint8_t Code)
{
    // Daily is 33 up to "V2.36" and 34 after it. The comparison is strict, so "V2.36" itself keeps
    // the listed code.
    return std::uint8_t(CompareRomName(Owner, "V2.36") > 0 ? Code + 1 : Code);
}

} // namespace

// class, base, row; in the order the classes register.
#define SAM6500_REPORTS(X)                                                                         \
    X(tEcrRptSamClerkTime, tEcrRptSam, clerkTime)                                                  \
    X(tEcrRptSam6500Cshr, tEcrRptSam, cashier)                                                     \
    X(tEcrRptSamCashier, tEcrRptSam6500Cshr, cashier)                                              \
    X(tEcrRptSamDaily, tEcrRptSam, daily)                                                          \
    X(tEcrRptSamFinancial, tEcrRptSam, financial)                                                  \
    X(tEcrRptSamGrandTotal, tEcrRptSam, grandTotal)                                                \
    X(tEcrRptSamGroup, tEcrRptSam, group)                                                          \
    X(tEcrRptSamGrp025, tEcrRptSamGroup, group)                                                    \
    X(tEcrRptSamGstChk, tEcrRptSam, guestCheck)                                                    \
    X(tEcrRptSamGstChk025, tEcrRptSamGstChk, guestCheck025)                                        \
    X(tEcrRptSamGstChk028, tEcrRptSamGstChk025, guestCheck028)                                     \
    X(tEcrRptSamGstChk205, tEcrRptSamGstChk028, guestCheck205)                                     \
    X(tEcrRptSamGstChk223, tEcrRptSamGstChk205, guestCheck223)                                     \
    X(tEcrRptSamPLU, tEcrRptSam, plu)                                                              \
    X(tEcrRptSamPLUByGroup, tEcrRptSamPLU, pluByGroup)                                             \
    X(tEcrRptSamTime, tEcrRptSam, timeRpt)

// Expands the list once into the class implementations; the table below expands it again, so a
// report added to the list gets both and the two cannot fall out of step.
SAM6500_REPORTS(IMPLEMENT_LISTED_CLASS)

namespace {
const TRptClassRow reportRows[] = {SAM6500_REPORTS(LISTED_CLASS_ROW)};
} // namespace

const std::span<const TRptClassRow> kSam6500Reports = reportRows;

namespace sam6500 {

TPairWidths PairWidthsOf(const TComponent *Owner)
{
    // The cast gives null for a null owner as well as for another kind of component, and both then
    // take the 5 and 7 byte widths of a register without the Z3 area.
    const auto *model = dynamic_cast<const tEcrSam6500 *>(Owner);
    return model && model->Z3Allocated ? kZ3PairWidths : TPairWidths{5, 7};
}

} // namespace sam6500

// The qualified call reads the listed code from the base without virtual dispatch, which would
// come back to this override. Derived classes inherit the override, so the guest check variants
// need no line of their own. The grand total is left out and keeps code 61.
#define SAM6500_ROM_CODE(Name)                                                                     \
    std::uint8_t Name::GetRptCode() { return codeByRom(Owner(), tEcrRptSam::GetRptCode()); }

SAM6500_ROM_CODE(tEcrRptSamClerkTime)
SAM6500_ROM_CODE(tEcrRptSam6500Cshr)
SAM6500_ROM_CODE(tEcrRptSamDaily)
SAM6500_ROM_CODE(tEcrRptSamFinancial)
SAM6500_ROM_CODE(tEcrRptSamGroup)
SAM6500_ROM_CODE(tEcrRptSamGstChk)
SAM6500_ROM_CODE(tEcrRptSamPLU)
SAM6500_ROM_CODE(tEcrRptSamTime)

#undef SAM6500_ROM_CODE

// ---------------------------------------------------------------------------
// Financial

namespace {

// The nine pairs between "Charge Tip" and "Cash Dec" that the table does not keep.
constexpr int kSkippedFinancialPairs = 9;
// Counts the skipped pairs too, since they take up bytes in the record although no column keeps
// them.
constexpr int kFinancialPairs = 83;

} // namespace

std::int16_t tEcrRptSamFinancial::GetPrgRecSize()
{
    // 83 * 12 = 996 bytes, or 83 * 14 = 1162 with the Z3 area.
    return std::int16_t(kFinancialPairs * PairWidthsOf(Owner()).Pair());
}

// The guests, the number of their pair's total, fill both their columns as well.
std::vector<TTypedRule> tEcrRptSamFinancial::PolledRules(const std::string &Column)
{
    // The rules take the widest pair whatever the owner's allocation, so a column's range covers
    // both widths. The lines before and after the skipped pairs are asked in turn, and a column of
    // neither adds nothing.
    std::vector<TTypedRule> rules = PairLineRules(FinancialLines(), Column, kZ3PairWidths.Count, kZ3PairWidths.Total);
    for (const TTypedRule &rule :
         PairLineRules(FinancialDecLines(), Column, kZ3PairWidths.Count, kZ3PairWidths.Total))
        rules.push_back(rule);
    // Added by hand because BufToRec fills both columns from one total field, as a plain number
    // without the two decimals of an amount.
    if (Column == "Guests Count" || Column == "Guests Total")
        rules.push_back(FieldReadRule({0, kZ3PairWidths.Total, TRecordCodec::BcdSigned, "Guests"}));
    return rules;
}

void tEcrRptSamFinancial::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t)
{
    const TPairWidths w = PairWidthsOf(Owner());
    Table.FieldByName("Poll Id").SetAsInteger(PollId);
    // Leaves Pos after the last line before the skipped pairs. The guests are found from there by
    // counting back five pairs: with 14-byte pairs their total field starts at Pos - 5 * 14 + 6 =
    // Pos - 64.
    PairLinesFromBuf(*this, FinancialLines(), Table, Buf, Pos, w.Count, w.Total);
    // The guests are the number of the pair's total field, in both columns.
    const std::int64_t guests = BcdNumFromBuf(Buf, Pos - 5 * w.Pair() + w.Count, w.Total, true);
    // Written after the lines have been read, so these values are the ones that stay in the row.
    Table.FieldByName("Guests Total").SetAsFloat(double(guests));
    Table.FieldByName("Guests Count").SetAsInteger(guests);
    // Passes over 9 * 12 = 108 or 9 * 14 = 126 bytes; without this step the lines from "Cash Dec"
    // on would be read from the wrong pairs.
    Pos = std::int16_t(Pos + kSkippedFinancialPairs * w.Pair());
    PairLinesFromBuf(*this, FinancialDecLines(), Table, Buf, Pos, w.Count, w.Total);
}

// ---------------------------------------------------------------------------
// Daily and time

void tEcrRptSamDaily::Create(TComponent *AOwner)
{
    tEcrRptSam::Create(AOwner);
    // Follows the base class's Create, so this value stands over any default set there.
    SetIntOpt(1, 1);
}

std::string tEcrRptSamDaily::GetOptFrmClass() { return "TfmEcrRptOptSamDaily"; }

std::int16_t tEcrRptSamDaily::GetPrgRecSize()
{
    // One pair for each possible day of a month: 31 * 12 = 372 or 31 * 14 = 434 bytes.
    return std::int16_t(31 * PairWidthsOf(Owner()).Pair());
}

std::vector<TTypedRule> tEcrRptSamDaily::PolledRules(const std::string &Column)
{
    return PairLineRules(DailyLines(), Column, kZ3PairWidths.Count, kZ3PairWidths.Total);
}

void tEcrRptSamDaily::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t)
{
    const TPairWidths w = PairWidthsOf(Owner());
    Table.FieldByName("Poll Id").SetAsInteger(PollId);
    PairLinesFromBuf(*this, DailyLines(), Table, Buf, Pos, w.Count, w.Total);
}

std::int16_t tEcrRptSamTime::GetPrgRecSize()
{
    // 48 half hours make a day: 48 * 12 = 576 or 48 * 14 = 672 bytes.
    return std::int16_t(48 * PairWidthsOf(Owner()).Pair());
}

std::vector<TTypedRule> tEcrRptSamTime::PolledRules(const std::string &Column)
{
    return PairLineRules(TimeLines(), Column, kZ3PairWidths.Count, kZ3PairWidths.Total);
}

void tEcrRptSamTime::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t)
{
    const TPairWidths w = PairWidthsOf(Owner());
    Table.FieldByName("Poll Id").SetAsInteger(PollId);
    PairLinesFromBuf(*this, TimeLines(), Table, Buf, Pos, w.Count, w.Total);
}

// ---------------------------------------------------------------------------
// Grand total

std::string tEcrRptSamGrandTotal::GetOptFrmClass() { return "TfmEcrRptOptSam6500GrandTotal"; }
std::int16_t tEcrRptSamGrandTotal::GetPrgRecSize() { return RecordSize(grandTotalRecord); }

void tEcrRptSamGrandTotal::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    tEcrRptSam::BufToRec(Table, Buf, Pos, Index);
    // Moves Pos past the three 8-byte amounts, 24 bytes in all, once the base class has read them
    // by their layout.
    Pos = std::int16_t(Pos + GetPrgRecSize());
}

