/*
 * Lays out and fills the printed SAM650 reports. Each report passes a column table to the common
 * base, which builds the title, header and detail bands and installs the callback that runs for
 * each detail row. That callback first asks Shown whether zero skipping drops the row and then
 * calls DetailBand1BeforePrint, where a report adjusts captions, visibility or subtotals. Poll
 * details come from the "AllPolls" source, and the value -1 in its "Misc Info 3" switches several
 * reports to their consolidated form. Element names link the layout to the code that fills it.
 */
#include "models/sam650/forms/report_prints.h"

#include <cmath>
#include <string>

#include "framework/component.h"
#include "framework/ecr.h"
#include "framework/ecr_rpt.h"
#include "framework/forms/qr_ecr_rpt.h"
#include "framework/forms/sibling_table.h"
#include "platform/core/datetime.h"
#include "platform/core/number_format.h"
#include "platform/db/field.h"
#include "platform/print/element.h"
#include "platform/print/row_source.h"

namespace {

// Evaluated by the report for each row; the IF avoids a division by zero and gives 0 for a row
// without a count. The leading "IF(" is also what tells the base constructor to create an
// expression instead of a field.
constexpr const char *kAverage = "IF(TheTable.Count <> 0,TheTable.Total / TheTable.Count,0)";
constexpr const char *kCount = "####.##";
constexpr const char *kMoney = "$###,###,###.00";
constexpr int kTerminals = 16;
// The rows under the base title band's identification rows.
constexpr double kTitleTop = 98, kTitleLine = 14;
// Left positions within the title rows: first caption, its value, second caption, terminal list.
constexpr double kRowTitle = 0, kRowValue = 110, kRowTitle2 = 260, kRowTerminals = 340;

using C = TSam650RptColumn;

// Entries give title, element name, field, mask and left position. An empty name falls back to the
// field, and an empty field makes a blank label, as for the descriptor here, which
// DetailBand1BeforePrint fills for each row.
const C financial[] = {{"Descriptor", "lblDescription", "", "", 16},
                       {"Count", "lblCount", "Count", kCount, 200},
                       {"Amount", "lblTotal", "Total", "$###,###,##0.00", 300},
                       {"Average", "QRExpr1", kAverage, "$###,###,##0.00", 420}};
const C timeColumns[] = {{"Index", "", "Index", "", 16},
                         {"Descriptor", "", "Descriptor", "", 60},
                         {"Count", "", "Count", kCount, 260},
                         {"Amount", "", "Total", kMoney, 340},
                         {"Average", "QRExpr1", kAverage, kCount, 460}};
const C plu[] = {{"PLU Code", "", "PLU Code", "", 16},
                 {"Descriptor", "lblPLUDesc", "", "", 120},
                 {"Count", "", "Count", kCount, 260},
                 {"Amount", "", "Total", kMoney, 340},
                 {"Average", "QRExpr1", kAverage, "$####.00", 460}};
const C clerk[] = {{"Index", "", "Index", "", 16},
                   {"Descriptor", "", "Description", "", 60},
                   {"Count", "", "Count", kCount, 180},
                   {"Amount", "", "Total", kMoney, 250},
                   {"Average", "QRExpr1", kAverage, "$####.00", 350},
                   {"Clerk Num", "", "Clerk Num", "", 430},
                   {"Clerk Name", "", "Clerk Name", "", 500}};
const C group[] = {{"Descriptor", "", "Description", "", 16},
                   {"Count", "", "Count", kCount, 200},
                   {"Amount", "", "Total", kMoney, 300},
                   {"Average", "QRExpr1", kAverage, "$#,###.00", 420}};
const C daily[] = {{"Descriptor", "", "Description", "", 16},
                   {"Count", "", "Count", kCount, 200},
                   {"Amount", "", "Total", kMoney, 300},
                   {"Average", "QRExpr1", kAverage, "$####.00", 420}};
const C stock[] = {{"PLU Code", "", "PLU Code", "", 16},
                   {"Descriptor", "", "Description", "", 140},
                   {"Count", "", "Count", kCount, 300}};
const C clerkTime[] = {{"Date", "lblDate", "Date", "", 16},
                       {"Time", "lblCount", "Time", "", 100},
                       {"Clerk", "", "Clerk", "", 170},
                       {"", "lblAction", "", "", 220},
                       {"Clerk Name", "", "Clerk Name", "", 300},
                       {"Work Time", "lblWorkTime", "", "", 440}};
// There is no Count column here, which is why this report has its own Shown and sums the total
// alone.
const C openTable[] = {{"Index", "", "Index", "", 16},
                       {"Check Number", "", "Table Num", "", 70},
                       {"Clerk Number", "", "Clerk Num", "", 170},
                       {"Amount", "", "Total", kMoney, 270},
                       {"Clerk Name", "", "Clerk Name", "", 380}};

// Summary columns reuse the column type but only their field, mask and left position are read. The
// positions repeat those of the Count and Amount columns in the PLU table so that the sums stand
// below them.
const C countTotalSums[] = {{"", "", "Count", kCount, 260}, {"", "", "Total", kMoney, 340}};
const C countSums[] = {{"", "", "Count", kCount, 300}};
const C totalSums[] = {{"", "", "Total", kMoney, 270}};

// Values of the financial table's Index for the two average lines, which carry just one meaningful
// figure each.
constexpr int kAvgItemsPerCustomer = 80, kAvgAmountPerCustomer = 81;
// In the clerk report the row with Index 0 carries the clerk's identity instead of a total.
constexpr int kNameRow = 0;

} // namespace

// Lists the terminals whose byte has the given bit set; byte 0 belongs to terminal 1. Every
// terminal takes three characters, set or not, so the result is 48 long and the lists line up in a
// fixed-width font. Bytes 1, 0, 1 with bit 0 give "  1", three blanks, "  3" and then blanks. A
// string shorter than 16 bytes counts as unset from its end on.
std::string Sam650IrcTerminals(const std::string &MiscData1, int Bit)
{
    std::string out;
    for (int n = 1; n <= kTerminals; ++n) {
        const bool set = std::size_t(n - 1) < MiscData1.size() && (static_cast<unsigned char>(MiscData1[std::size_t(n - 1)]) >> Bit) & 1;
        const std::string number = std::to_string(n);
        out += set ? std::string(3 - number.size(), ' ') + number : std::string(3, ' ');
    }
    return out;
}

// Builds the common layout. The callbacks capture this, so the report object must stay at its
// address while QuickRep can call them.
TQrEcrRptSam650::TQrEcrRptSam650(tEcrRpt &Owner, const std::string &Title, std::span<const TSam650RptColumn> Columns,
                                 bool TransactionNumber)
    : TQrEcrRpt(Owner)
{
    QuickRep.ReportTitle = Title;
    const struct {
        const char *Title, *Value, *Title2, *Terminals;
    } rows[] = {{"Transaction Num:", "dbTransNum", "In Range", "lblInIRC2"},
                {"Pre-Polled:", "lblPrePoll2", "Pre-Polled", "lblInIRC3"},
                {"Polled Reg.", "lblPolledReg", "Prev Z", "lblInIRC4"}};
    double top = kTitleTop;
    for (const auto &r : rows) {
        TitleBand1.label(r.Title, kRowTitle, top).bold();
        if (std::string(r.Value) == "dbTransNum") {
            // The transaction number is bound to the poll source directly and switched off where
            // the report does not want it. The other two values are blank labels that
            // TitleBand1BeforePrint looks up by name.
            print::Element &e = TitleBand1.field("Misc Info 1", kRowValue, top).from("AllPolls").named(r.Value);
            e.Enabled = TransactionNumber;
        } else {
            TitleBand1.label("", kRowValue, top).named(r.Value);
        }
        TitleBand1.label(r.Title2, kRowTitle2, top).bold();
        // The terminal lists depend on a font of equal character widths to stay in columns.
        TitleBand1.label("", kRowTerminals, top).named(r.Terminals).family("Courier");
        top += kTitleLine;
    }
    // After three rows top is 98 + 3 * 14 = 140, so the band becomes at least 154 high; a band
    // that is already taller keeps its height.
    TitleBand1.Height = std::max(TitleBand1.Height, top + kTitleLine);
    for (const TSam650RptColumn &c : Columns) {
        ColumnHeaderBand1.label(c.Title, c.Left).bold();
        // Without an own name the element is found under its field, as in Detail("Clerk Num").
        // Renaming a field in a column table therefore also affects the code that looks it up.
        const std::string name = *c.Name ? c.Name : c.Field;
        if (std::string(c.Field).starts_with("IF("))
            DetailBand1.expr(c.Field, c.Left).mask(c.Mask).named(name);
        else if (*c.Field)
            DetailBand1.field(c.Field, c.Left).mask(c.Mask).named(name);
        else
            DetailBand1.label("", c.Left).named(name);
    }
    // Shown matters only with ZeroSkip on. DetailBand1BeforePrint is called for skipped rows too
    // and may still change PrintBand. Both virtual calls happen at print time, after construction,
    // so they reach the derived report's versions.
    DetailBand1.BeforePrint = [this](print::Band &, bool &PrintBand) {
        PrintBand = !ZeroSkip || Shown();
        DetailBand1BeforePrint(PrintBand);
    };
}

// Fills the named title labels from the poll row. Without that source they keep what the
// constructor gave them.
void TQrEcrRptSam650::TitleBand1BeforePrint(print::Band &Sender, bool &PrintBand)
{
    TQrEcrRpt::TitleBand1BeforePrint(Sender, PrintBand);
    const print::RowSource *poll = QuickRep.namedDataSet("AllPolls");
    if (!poll)
        return;
    Sender.find("lblPrePoll2")->Caption =
        poll->field("Misc Info 2").asFloat() != 0 ? "Pre-Polled Report" : "Only PC/Modem Reg.";
    Sender.find("lblPolledReg")->Caption =
        Consolidated() ? "CONSOLIDATION" : plat::FloatToStr(poll->field("Misc Info 3").asFloat());
    // Bits 0, 1 and 2 of the same bytes feed the "In Range", "Pre-Polled" and "Prev Z" lists.
    const std::string terminals = poll->field("Misc Data 1").asString().substr(0, 24);
    Sender.find("lblInIRC2")->Caption = Sam650IrcTerminals(terminals, 0);
    Sender.find("lblInIRC3")->Caption = Sam650IrcTerminals(terminals, 1);
    Sender.find("lblInIRC4")->Caption = Sam650IrcTerminals(terminals, 2);
}

double TQrEcrRptSam650::Number(const char *Field) const
{
    return QuickRep.dataSet()->field(Field).asFloat();
}

std::string TQrEcrRptSam650::Text(const char *Field) const
{
    return QuickRep.dataSet()->field(Field).asString();
}

// Null and zero count alike as empty, so a row that has never been filled is skipped like one with
// zero totals.
bool TQrEcrRptSam650::Empty(const char *Field) const
{
    const print::Value v = QuickRep.dataSet()->field(Field);
    return v.isNull() || v.asFloat() == 0;
}

// Gives 0 without a poll source, which makes Consolidated false in that case.
double TQrEcrRptSam650::PollNumber(const char *Field) const
{
    const print::RowSource *poll = QuickRep.namedDataSet("AllPolls");
    return poll ? poll->field(Field).asFloat() : 0;
}

bool TQrEcrRptSam650::Consolidated() const
{
    return PollNumber("Misc Info 3") == -1;
}

// The default rule: one nonzero figure is enough to keep a row. Reports without both columns have
// to override it.
bool TQrEcrRptSam650::Shown() const
{
    return !Empty("Count") || !Empty("Total");
}

// Dereferences the search result directly, so the name must be one that the constructor gave to a
// detail element.
print::Element &TQrEcrRptSam650::Detail(const char *Name)
{
    return *DetailBand1.find(Name);
}

// Adds a summary band with one SUM per column, for example "SUM(TheTable.Count)". The band is
// returned so that the caller can switch it off or attach a condition for printing it.
print::Band &TQrEcrRptSam650::AddSums(std::span<const TSam650RptColumn> Sums, const char *Title)
{
    print::Band &summary = QuickRep.addBand(print::BandKind::Summary, "SummaryBand1");
    if (Title)
        summary.label(Title, 16).bold();
    for (const TSam650RptColumn &s : Sums)
        summary.expr(std::string("SUM(TheTable.") + s.Field + ")", s.Left).mask(s.Mask);
    return summary;
}

// Financial ------------------------------------------------------------------

TQrEcrRptSam650Financial::TQrEcrRptSam650Financial(tEcrRpt &Owner, bool AverageLines)
    : TQrEcrRptSam650(Owner, "Financial Report", financial), FAverageLines(AverageLines)
{
}

// Type 0 shows the count, type 1 the amount and type 2 both; any other type shows neither. With
// average lines on, index 80 is forced to count only and index 81 to amount only, whatever their
// type. The average needs both figures and a nonzero count, so these two lines never show one.
void TQrEcrRptSam650Financial::DetailBand1BeforePrint(bool &)
{
    Detail("lblDescription").Caption = Text("Description");
    const int type = int(Number("Type"));
    const int index = int(Number("Index"));
    bool count = type == 0 || type == 2, total = type == 1 || type == 2;
    if (FAverageLines && index == kAvgItemsPerCustomer)
        count = true, total = false;
    if (FAverageLines && index == kAvgAmountPerCustomer)
        count = false, total = true;
    Detail("lblCount").Enabled = count;
    Detail("lblTotal").Enabled = total;
    Detail("QRExpr1").Enabled = count && total && Number("Count") != 0;
}

// Time, group, daily ---------------------------------------------------------------

TQrEcrRptSam650Time::TQrEcrRptSam650Time(tEcrRpt &Owner) : TQrEcrRptSam650(Owner, "Time Report", timeColumns)
{
    // The summary stays off; the report instead sets off the table's own "TOTALS:" row with a line
    // above it.
    AddSums(countTotalSums).Enabled = false;
    // The line switched on at the totals row is not switched off there, so each run must begin by
    // clearing it; otherwise a second print of the same report would draw it above every row.
    QuickRep.BeforePrint = [this](print::Report &, bool &) { DetailBand1.Frame.Top = false; };
}

void TQrEcrRptSam650Time::DetailBand1BeforePrint(bool &)
{
    if (Text("Descriptor") == "TOTALS:")
        DetailBand1.Frame.Top = true;
}

TQrEcrRptSam650Group::TQrEcrRptSam650Group(tEcrRpt &Owner) : TQrEcrRptSam650(Owner, "Group Report", group)
{
    AddSums(countTotalSums).Enabled = false;
    QuickRep.BeforePrint = [this](print::Report &, bool &) { DetailBand1.Frame.Top = false; };
}

// Same approach as the time report, but the totals row is recognised by "Totals" in Description.
// The comparison is exact, including case.
void TQrEcrRptSam650Group::DetailBand1BeforePrint(bool &)
{
    if (Text("Description") == "Totals")
        DetailBand1.Frame.Top = true;
}

TQrEcrRptSam650Daily::TQrEcrRptSam650Daily(tEcrRpt &Owner) : TQrEcrRptSam650(Owner, "Daily Report", daily) {}

// PLU ------------------------------------------------------------------------------

TQrEcrRptSam650PLU::TQrEcrRptSam650PLU(tEcrRpt &Owner) : TQrEcrRptSam650PLU(Owner, "PLU Report", plu, true)
{
    AddLineSums();
}

// Shared with the by-group report, which adds its group bands before it calls AddLineSums; for
// that reason the sums are not created here. The model behind the report names the PLU program
// class whose table holds the descriptions. If that table does not open, the report prints the
// descriptions of its own rows.
TQrEcrRptSam650PLU::TQrEcrRptSam650PLU(tEcrRpt &Owner, const std::string &Title,
                                       std::span<const TSam650RptColumn> Columns, bool TransactionNumber)
    : TQrEcrRptSam650(Owner, Title, Columns, TransactionNumber)
{
    TPLUPrgFields plus;
    if (tEcr *model = dynamic_cast<tEcr *>(Owner.Owner()))
        model->GetPLUPrgFields(plus);
    OpenSiblingTable(&Owner, plus.PrgClass, TblDesc);
    // DetailBand1BeforePrint searches by PLU code, so this index has to be selected before the
    // first FindKey.
    if (TblDesc.Active())
        TblDesc.SetIndexName("PLU Code");
    // Cleared at the start of a run, so the summary depends on the rows of this run alone.
    QuickRep.BeforePrint = [this](print::Report &, bool &) { FPrinted = false; };
}

TQrEcrRptSam650PLU::~TQrEcrRptSam650PLU() = default;

// Prints the sums only if at least one detail line was printed, which keeps a report with nothing
// but skipped rows from ending in a line of zeros.
void TQrEcrRptSam650PLU::AddLineSums(const char *Title)
{
    AddSums(countTotalSums, Title).BeforePrint = [this](print::Band &, bool &PrintBand) { PrintBand = FPrinted; };
}

// A consolidated report takes the description from the PLU program table and writes it into the
// report row as well. A blank stored description is printed blank but does not overwrite the row.
// Skipped rows are left alone except in the by-group report, which updates them too. Without a
// match, the row's own text is printed.
void TQrEcrRptSam650PLU::DetailBand1BeforePrint(bool &PrintBand)
{
    std::string description = Text("Description");
    if (Consolidated() && (PrintBand || dynamic_cast<TQrEcrRptSam650PLUByGroup *>(this)) && TblDesc.Active() &&
        TblDesc.FindKey({Number("PLU Code")})) {
        const std::string stored = TblDesc.FieldByName("Description").AsString();
        description = stored;
        if (!stored.empty()) {
            TheTable.Edit();
            TheTable.FieldByName("Description").SetAsString(stored);
            TheTable.Post();
        }
    }
    Detail("lblPLUDesc").Caption = description;
    FPrinted = FPrinted || PrintBand;
}

// Prints a header and a subtotal footer for each group number. The rows need to arrive ordered by
// group, since the footer clears the subtotals after each group.
TQrEcrRptSam650PLUByGroup::TQrEcrRptSam650PLUByGroup(tEcrRpt &Owner)
    : TQrEcrRptSam650PLU(Owner, "PLU By Group Report", plu, true)
{
    TGroupPrgFields groups;
    if (tEcr *model = dynamic_cast<tEcr *>(Owner.Owner()))
        model->GetGroupPrgFields(groups);
    OpenSiblingTable(&Owner, groups.PrgClass, GroupTbl);
    print::Band &header = QuickRep.addGroup("TheTable.Group Number", "QRGroup1");
    header.label("", 16).bold().named("lblGroupName");
    header.BeforePrint = [this](print::Band &Sender, bool &) {
        const std::string number = Text("Group Number");
        // The number stands in for the name when the group table is not open or has no such group.
        std::string name = number;
        if (GroupTbl.Active() && GroupTbl.FindKey({Number("Group Number")}))
            name = GroupTbl.FieldByName("Description").AsString();
        Sender.find("lblGroupName")->Caption = "Group: " + name;
    };
    print::Band &footer = header.addFooter("qrGroupFooter");
    footer.label("Group Totals:", 120).bold();
    footer.label("", 260).named("qlblSubQty");
    footer.label("", 340).named("qlblSubAmt");
    footer.label("", 460).named("lblGroupAverage");
    footer.BeforePrint = [this](print::Band &Sender, bool &) {
        const auto fixed = [](double V) { return plat::FloatToStrF(V, plat::FloatFormat::Fixed, 8, 2); };
        Sender.find("qlblSubQty")->Caption = plat::FloatToStr(FSubQty.ToDouble());
        Sender.find("qlblSubAmt")->Caption = fixed(FSubAmt.ToDouble());
        // A quantity of 4 and an amount of 10 give "2.50"; a zero quantity gives "0.00" instead of
        // a division by zero.
        Sender.find("lblGroupAverage")->Caption =
            fixed(FSubQty.Raw() != 0 ? FSubAmt.ToDouble() / FSubQty.ToDouble() : 0.0);
    };
    // Has to wait until the footer is printed: clearing earlier would empty the captions, and not
    // clearing would carry one group's sums into the next.
    footer.AfterPrint = [this](print::Band &, bool) { FSubQty = FSubAmt = {}; };
    AddLineSums("Totals:");
}

// The quantity subtotal is kept as a decimal: 1.4 and 1.4 make 2.8.
void TQrEcrRptSam650PLUByGroup::DetailBand1BeforePrint(bool &PrintBand)
{
    // The base version runs first because it sets the description and FPrinted; the subtotals then
    // take only the lines that are really printed.
    TQrEcrRptSam650PLU::DetailBand1BeforePrint(PrintBand);
    if (!PrintBand)
        return;
    FSubQty = FSubQty + plat::Currency::FromDouble(Number("Count"));
    FSubAmt = FSubAmt + plat::Currency::FromDouble(Number("Total"));
}

// Clerk ----------------------------------------------------------------------------

TQrEcrRptSam650Clerk::TQrEcrRptSam650Clerk(tEcrRpt &Owner) : TQrEcrRptSam650(Owner, "Clerk Report", clerk) {}

// The name row is kept even with zero skipping on, as it tells whose figures follow.
bool TQrEcrRptSam650Clerk::Shown() const
{
    return Number("Index") == kNameRow || TQrEcrRptSam650::Shown();
}

// The name row shows the clerk number in place of index and amount; the other rows do the reverse.
// These elements have no own names, so they are found by field.
void TQrEcrRptSam650Clerk::DetailBand1BeforePrint(bool &)
{
    const bool nameRow = Number("Index") == kNameRow;
    Detail("Clerk Num").Enabled = nameRow;
    Detail("Index").Enabled = !nameRow;
    Detail("Total").Enabled = !nameRow;
    Detail("QRExpr1").Enabled = Number("Count") != 0;
}

// Stock, open table ----------------------------------------------------------------------

TQrEcrRptSam650Stock::TQrEcrRptSam650Stock(tEcrRpt &Owner) : TQrEcrRptSam650(Owner, "Stock Report", stock)
{
    AddSums(countSums);
}

// The count decides alone, as the stock columns include no total.
bool TQrEcrRptSam650Stock::Shown() const
{
    return !Empty("Count");
}

TQrEcrRptSam650OpenTable::TQrEcrRptSam650OpenTable(tEcrRpt &Owner)
    : TQrEcrRptSam650(Owner, "Open Table Report", openTable)
{
    AddSums(totalSums);
}

bool TQrEcrRptSam650OpenTable::Shown() const
{
    return !Empty("Total");
}

// Clerk time -----------------------------------------------------------------------

TQrEcrRptSam650ClerkTime::TQrEcrRptSam650ClerkTime(tEcrRpt &Owner, int WorkTimeRow, bool OddIsOut)
    : TQrEcrRptSam650(Owner, "Clerk Time Report", clerkTime, true), FWorkTimeRow(WorkTimeRow), FOddIsOut(OddIsOut)
{
    for (const auto &e : ColumnHeaderBand1.elements()) {
        if (e->Caption == "Date")
            e->named("lblHeaderDate");
        else if (e->Caption == "Time")
            e->named("lblHeaderTime");
        else if (e->Caption == "Work Time")
            e->named("lblHeaderWorkTime");
    }
    // Decided at the start of each run: a consolidated report shows work time per clerk, so the
    // date and time headings and the in/out text are switched off.
    QuickRep.BeforePrint = [this](print::Report &, bool &) {
        const bool ordinary = !Consolidated();
        ColumnHeaderBand1.find("lblHeaderDate")->Enabled = ordinary;
        ColumnHeaderBand1.find("lblHeaderTime")->Enabled = ordinary;
        Detail("lblAction").Enabled = ordinary;
    };
}

// Consolidated rows need a nonzero "Work Minute". Otherwise a row is empty only if its date is 1
// January 2000 and its Index is null or 0; either one alone still prints.
bool TQrEcrRptSam650ClerkTime::Shown() const
{
    if (Consolidated())
        return !Empty("Work Minute");
    return !(Number("Date") == plat::EncodeDate(2000, 1, 1) && Empty("Index"));
}

// Turns a row into either a clocking line or a work time line. In consolidation, only the row
// numbered FWorkTimeRow is printed.
void TQrEcrRptSam650ClerkTime::DetailBand1BeforePrint(bool &PrintBand)
{
    const int number = int(Number("Number"));
    if (Consolidated() && number != FWorkTimeRow) {
        PrintBand = false;
        return;
    }
    print::Element &action = Detail("lblAction");
    print::Element &work = Detail("lblWorkTime");
    // With FOddIsOut set, row 3 reads "Time Out:" and row 4 "Time In:"; with it clear, the two are
    // swapped.
    action.Caption = (number % 2 != 0) != FOddIsOut ? "Time In:" : "Time Out:";
    work.Enabled = number == FWorkTimeRow;
    if (number == FWorkTimeRow) {
        if (Consolidated()) {
            const int minutes = int(Number("Work Minute"));
            // 125 minutes become "2:05"; the zero is added only when fewer than 10 minutes remain.
            work.Caption = std::to_string(minutes / 60) + ":" + (minutes % 60 < 10 ? "0" : "") + std::to_string(minutes % 60);
        } else {
            work.Caption = Text("Work Time");
        }
    }
    // A row with a work time is no clocking, so its in/out text, date and time are removed. Both
    // Enabled flags are set for every printed row, which brings the elements back on the next
    // ordinary one.
    const bool worked = !Text("Work Time").empty();
    if (worked)
        action.Caption.clear();
    Detail("lblDate").Enabled = !worked;
    Detail("lblCount").Enabled = !worked;
}

// Makes the reports available by class name. It is called from the guarded part of
// RegisterSam650Forms, which keeps it to one run.
void RegisterSam650ReportPrints()
{
    RegisterQrEcrRpt<TQrEcrRptSam650Financial>("TQrEcrRptSam650Financial");
    RegisterQrEcrRpt<TQrEcrRptSam650Time>("TQrEcrRptSam650Time");
    RegisterQrEcrRpt<TQrEcrRptSam650PLU>("TQrEcrRptSam650PLU");
    RegisterQrEcrRpt<TQrEcrRptSam650PLUByGroup>("TQrEcrRptSam650PLUByGroup");
    RegisterQrEcrRpt<TQrEcrRptSam650Clerk>("TQrEcrRptSam650Clerk");
    RegisterQrEcrRpt<TQrEcrRptSam650Group>("TQrEcrRptSam650Group");
    RegisterQrEcrRpt<TQrEcrRptSam650Daily>("TQrEcrRptSam650Daily");
    RegisterQrEcrRpt<TQrEcrRptSam650Stock>("TQrEcrRptSam650Stock");
    RegisterQrEcrRpt<TQrEcrRptSam650ClerkTime>("TQrEcrRptSam650ClerkTime");
    RegisterQrEcrRpt<TQrEcrRptSam650OpenTable>("TQrEcrRptSam650OpenTable");
}
