// The reports whose rows are totalizers: custom, day shift, financial, employee.
#include "models/sam1000/reports/reports.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace sam1000 {

namespace {

// One run of consecutive totalizer numbers with the same type. It starts right after the Last of
// the run before it, so no start is stored.
struct TTypeRun {
    int Last;
    int Type;
};

// Takes the first run whose Last is not below Number, so the runs have to be in ascending order. A
// number below 1 or beyond the last run gives -1.
int typeOf(std::initializer_list<TTypeRun> Runs, int Number)
{
    if (Number < 1)
        return -1;
    for (const TTypeRun &run : Runs)
        if (Number <= run.Last)
            return run.Type;
    return -1;
}

} // namespace

// For example, 61 passes the runs ending at 41 and 60 and takes type 2 from the one ending at 80;
// 158 to 180 give 3, and 181 gives -1.
int FinancialTotalizerType(int Number)
{
    return typeOf({{41, 2},
                   {60, 1},
                   {80, 2},
                   {81, 1},
                   {86, 2},
                   {87, 1},
                   {102, 2},
                   {103, 1},
                   {121, 2},
                   {129, 1},
                   {133, 2},
                   {134, 0},
                   {138, 2},
                   {157, 1},
                   {180, 3}},
                  Number);
}

// The employee report numbers its totalizers differently: number 2 has type 1 here but type 2 in
// the financial report.
int EmployeeTotalizerType(int Number)
{
    return typeOf({{1, 2},
                   {20, 1},
                   {39, 2},
                   {40, 1},
                   {45, 2},
                   {46, 1},
                   {61, 2},
                   {62, 1},
                   {80, 2},
                   {88, 1},
                   {90, 0},
                   {92, 2},
                   {93, 0},
                   {101, 2},
                   {118, 3}},
                  Number);
}

} // namespace sam1000

using namespace sam1000;

namespace {

constexpr int kTotalizers = 180;

} // namespace

// ---------------------------------------------------------------------------
// Custom

void tEcrRptSam1000Custm::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    const std::int32_t n = NumberInPoll(Index);
    std::string descriptor = "Undefined";
    // A line the program lacks counts as a totalizer line that stays out of the subtotal.
    std::int64_t rptNum = -1, totalNum = -1, nonAdd = 0;
    if (db::Table *line = LookupRow("tEcrPrgSam1000CustomReport", n)) {
        descriptor = line->FieldByName("Descriptor").AsString();
        if (descriptor.empty())
            descriptor = "Undefined";
        rptNum = line->FieldByName("Rpt Num").AsInteger();
        totalNum = line->FieldByName("Total Num").AsInteger();
        nonAdd = line->FieldByName("Non Add").AsInteger();
    }
    // The two programmed numbers decide what a line is: 0 with 999 is a subtotal, 0 with 998 sets
    // Line, and 0 with 0 is a blank line.
    const bool subtotal = rptNum == 0 && totalNum == 999;
    if (subtotal)
        descriptor = "SUBTOTAL";
    // Starts the state carried from line to line, so the lines have to arrive in order from 1.
    if (n == 1) {
        PrevLineUsed = true;
        SubtotalCount = 0;
        SubtotalAmount = 0;
    }
    // A subtotal shows the running sums instead of its own bytes. Pos still moves past those bytes
    // below, or every later line would be read out of place.
    const std::int64_t count = subtotal ? SubtotalCount : Signed(Buf, Pos, CountBytes);
    const std::int64_t total = subtotal ? SubtotalAmount : Signed(Buf, Pos + CountBytes, TotalBytes);
    Pos = std::int16_t(Pos + CountBytes + TotalBytes);
    Table.FieldByName("Poll Id").SetAsInteger(PollId);
    Table.FieldByName("Custom Number").SetAsInteger(n);
    Table.FieldByName("Descriptor").SetAsString(descriptor);
    Table.FieldByName("Count").SetAsInteger(count);
    Table.FieldByName("Total").SetAsFloat(Hundredths(total));
    Table.FieldByName("Line").SetAsBoolean(rptNum == 0 && totalNum == 998);
    const int type = rptNum == 1 ? FinancialTotalizerType(int(totalNum)) : -1;
    // Lines that are not from report 1, and numbers outside the financial runs, are stored as type
    // 2.
    Table.FieldByName("Totalizer Type").SetAsInteger(type < 0 ? 2 : type);
    // A subtotal clears the sums for the next section. Otherwise Non Add 1 adds the line, 2
    // subtracts it and other values leave it out: 500 with 1, then 200 with 2, give a subtotal of
    // 300.
    if (subtotal) {
        SubtotalCount = 0;
        SubtotalAmount = 0;
    } else if (nonAdd == 1 || nonAdd == 2) {
        const int sign = nonAdd == 1 ? 1 : -1;
        SubtotalCount += sign * count;
        SubtotalAmount += sign * total;
    }
    if (!PrevLineUsed) {
        // The line before was blank: its row goes.
        Table.Post();
        if (Table.FindKey({PollId, n - 1}))
            Table.Delete();
        // The search for the blank line moved the table off this row, so it is found again and
        // reopened for editing.
        Table.FindKey({PollId, n});
        Table.Edit();
    }
    PrevLineUsed = !(rptNum == 0 && totalNum == 0);
}

// ---------------------------------------------------------------------------
// Day shift

void tEcrRptSam1000DayShift::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    const std::int32_t n = NumberInPoll(Index);
    TotalizerToRow(Table, Buf, Pos, n, FinancialTotalizerType(n));
}

// ---------------------------------------------------------------------------
// Financial

namespace {

// The three register totals after the totalizers of block 3.
constexpr int kRegisterTotalBytes = 10;
// In the order in which the amounts follow each other in the buffer.
const char *const registerTotals[] = {"Gross", "Net", "Negative"};

} // namespace

// Blocks before the last hold one totalizer per record, while block 3 is a single record with all
// that is left. If count and total took 13 bytes together, block 2 would hold 1300 / 13 = 100
// totalizers and block 3 would be 80 * 13 + 30 = 1070 bytes.
std::int16_t tEcrRptSam1000Fncl::GetPrgRecSize()
{
    SetWidths();
    const int pair = CountBytes + TotalBytes;
    if (BlkNum != 3)
        return std::int16_t(pair);
    const int inBlock2 = 1300 / pair;
    return std::int16_t((kTotalizers - inBlock2) * pair + 3 * kRegisterTotalBytes);
}

std::int16_t tEcrRptSam1000Fncl::GetMaxRecsInBlk()
{
    if (BlkNum == 3)
        return 1;
    const std::int16_t size = PrgRecSize();
    return size > 0 ? std::int16_t(1300 / size) : 0;
}

void tEcrRptSam1000Fncl::BufToTbl(db::Table &Table, const TBlockBuf &Buf)
{
    if (BlkNum > 3)
        throw ERecMismatch("Financial report block " + std::to_string(BlkNum) +
                           " after its last block: the report is damaged");
    if (BlkNum > 1) {
        SetWidths();
        // With 7 bytes to a pair, block 2 would hold 185 totalizers and the size of block 3 would
        // come out as -5 * 7 + 30 = -5.
        if (1300 / (CountBytes + TotalBytes) > kTotalizers)
            throw plat::Exception("The Financial report cannot be read: the register's " + SizeParams() +
                                  " give records of " + std::to_string(CountBytes + TotalBytes) +
                                  " bytes, more than the 180 totalizers to one block");
    }
    tEcrRptSam1000::BufToTbl(Table, Buf);
}

void tEcrRptSam1000Fncl::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    // Index counts from 0 and totalizers from 1.
    if (BlkNum == 2) {
        TotalizerToRow(Table, Buf, Pos, Index + 1, FinancialTotalizerType(Index + 1));
        return;
    }
    // Block 3: the rest of the totalizers (158 to 161 show count and total
    // here), then the register totals.
    for (int n = RecordsBefore(2, 1300 / (CountBytes + TotalBytes)) + 1; n <= kTotalizers; ++n) {
        // The type table gives these four type 3; here they are stored as 2.
        TotalizerToRow(Table, Buf, Pos, n, n >= 158 && n <= 161 ? 2 : FinancialTotalizerType(n));
        NextRow(Table);
    }
    // These rows get the numbers 181 to 183, right after the real totalizers.
    for (int k = 0; k < 3; ++k) {
        Table.FieldByName("Poll Id").SetAsInteger(PollId);
        Table.FieldByName("Totalizer Number").SetAsInteger(kTotalizers + 1 + k);
        Table.FieldByName("Descriptor").SetAsString(registerTotals[k]);
        Table.FieldByName("Total").SetAsFloat(Hundredths(Signed(Buf, Pos, kRegisterTotalBytes)));
        Table.FieldByName("Totalizer Type").SetAsInteger(1);
        Pos = std::int16_t(Pos + kRegisterTotalBytes);
        // The last row is left open for the caller, as the other BufToRec methods leave theirs.
        if (k < 2)
            NextRow(Table);
    }
}

// ---------------------------------------------------------------------------
// Employee

namespace {
constexpr int kEmployeeTotalizers = 118;
}

std::int16_t tEcrRptSam1000Empl::GetPrgRecSize()
{
    SetWidths();
    return std::int16_t(kEmployeeTotalizers * (CountBytes + TotalBytes));
}

void tEcrRptSam1000Empl::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    const std::int32_t e = NumberInPoll(Index);
    // Looked up once per employee, since all 118 rows carry the same name.
    const std::string name = LookupText("tEcrPrgSam1000Employee", e, "Descriptor", false);
    for (int t = 1; t <= kEmployeeTotalizers; ++t) {
        Table.FieldByName("Poll Id").SetAsInteger(PollId);
        Table.FieldByName("Cashier Number").SetAsInteger(e);
        Table.FieldByName("Cashier Desc").SetAsString(name);
        Table.FieldByName("Totalizer Number").SetAsInteger(t);
        Table.FieldByName("Descriptor").SetAsString(LookupText("tEcrPrgSam1000EmplRptMsg", t, "Message", false));
        Table.FieldByName("Count").SetAsInteger(Signed(Buf, Pos, CountBytes));
        Table.FieldByName("Total").SetAsFloat(Hundredths(Signed(Buf, Pos + CountBytes, TotalBytes)));
        Table.FieldByName("Totalizer Type").SetAsInteger(EmployeeTotalizerType(t));
        Pos = std::int16_t(Pos + CountBytes + TotalBytes);
        if (t < kEmployeeTotalizers)
            NextRow(Table);
    }
}
