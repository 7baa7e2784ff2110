// The time keeping and group by employee reports: one row an employee,
// names of the employee's jobs or groups from the programs.
#include "models/sam1000/model.h"
#include "models/sam1000/reports/reports.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

constexpr const char *kEmployees = "tEcrPrgSam1000Employee";
// Also fixes the record's head: six jobs of three bytes put the overtime hours at byte 18 and the
// pay at byte 36.
constexpr int kJobs = 6;
constexpr int kMostEntries = 24;

// Pads to two places for clock times, so 7 gives "07" and 12 stays "12". It expects values from 0
// up.
std::string twoDigits(std::int64_t Value) { return (Value < 10 ? "0" : "") + std::to_string(Value); }

} // namespace

// ---------------------------------------------------------------------------
// Time keeping

std::string tEcrRptSam1000TmKpng::SizeParams() { return "\"Time Entries\""; }

// Reads the number of clock entries from the register's memory program, whose class depends on the
// ROM version; without a model the plain one is used. The count sets the record length, so a
// missing or empty table raises an exception instead of falling back to a default.
std::int32_t tEcrRptSam1000TmKpng::timeEntries()
{
    tEcrSam1000 *model = Model();
    const char *prg = model && Sam1000RomAbove323(*model) ? "tEcrPrgSam1000MemAlloc324" : "tEcrPrgSam1000MemAlloc";
    db::Table *memory = ProgramTable(prg);
    if (!memory || memory->IsEmpty())
        throw plat::Exception("The " + RptName() + " report cannot be read: the register's \"Time Entries\" are "
                              "not known without its \"Memory & Version\" program");
    memory->First();
    const std::int32_t entries = memory->FieldByName("Time Entries").AsInteger();
    // Outside 0 to 24 the report has no columns for the entries, and every later record would be
    // read from a wrong position.
    if (entries < 0 || entries > kMostEntries)
        throw plat::Exception("The " + RptName() + " report cannot be read: the register's \"Time Entries\" is " +
                              std::to_string(entries) + ", more than the 24 entries the report keeps");
    return entries;
}

// A head of 48 bytes plus 5 for each entry: 24 entries give 168. Exceptions of timeEntries pass
// through to the caller.
std::int16_t tEcrRptSam1000TmKpng::GetPrgRecSize() { return std::int16_t(48 + 5 * timeEntries()); }

void tEcrRptSam1000TmKpng::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    const std::int32_t at = Pos;
    const std::int32_t e = NumberInPoll(Index);
    // The name stays "Undefined" both when the employee has no row and when the row's descriptor
    // is empty.
    std::string name = "Undefined";
    std::int64_t jobCodes[kJobs] = {};
    bool employee = false;
    if (db::Table *row = LookupRow(kEmployees, e)) {
        employee = true;
        name = row->FieldByName("Descriptor").AsString();
        if (name.empty())
            name = "Undefined";
        for (int j = 0; j < kJobs; ++j)
            jobCodes[j] = row->FieldByName("Job Code" + std::to_string(j + 1)).AsLargeInt();
    }
    // Offsets are counted from the start of this record, so one block can hold several records.
    const auto bcd = [&](int Offset, int Len) { return BcdNumFromBuf(Buf, at + Offset, std::uint8_t(Len), false); };
    Table.FieldByName("Poll Id").SetAsInteger(PollId);
    Table.FieldByName("Clerk").SetAsInteger(e);
    Table.FieldByName("EmployeeName").SetAsString(name);
    // Regular hours of all jobs come first, then the overtime hours. Job 3 has its hours at bytes
    // 6 to 8 and its overtime at 24 to 26. Without an employee row the job names stay blank
    // instead of being looked up under code 0.
    for (int j = 0; j < kJobs; ++j) {
        const std::string job = std::to_string(j + 1);
        Table.FieldByName("Job" + job)
            .SetAsString(employee ? LookupText("tEcrPrgSam1000JobCode", jobCodes[j], "Descriptor", false, "") : "");
        Table.FieldByName("Reg Job" + job).SetAsFloat(Hundredths(bcd(3 * j, 3)));
        Table.FieldByName("OT Job" + job).SetAsFloat(Hundredths(bcd(18 + 3 * j, 3)));
    }
    Table.FieldByName("Pay").SetAsFloat(Hundredths(bcd(36, 5)));
    Table.FieldByName("Tip Total").SetAsFloat(Hundredths(bcd(41, 5)));
    Table.FieldByName("InOut Counter").SetAsInteger(bcd(46, 2));
    const std::int32_t entries = timeEntries();
    for (int k = 1; k <= entries; ++k) {
        // Entry 2 starts at 53: in time at 53 and 54, out time at 55 and 56, and the break flag in
        // bit 7 of byte 57.
        const int o = 48 + 5 * (k - 1);
        const std::string entry = "Entry " + std::to_string(k);
        Table.FieldByName(entry + " In").SetAsString(twoDigits(bcd(o, 1)) + ":" + twoDigits(bcd(o + 1, 1)));
        Table.FieldByName(entry + " Out").SetAsString(twoDigits(bcd(o + 2, 1)) + ":" + twoDigits(bcd(o + 3, 1)));
        Table.FieldByName(entry + " Break").SetAsBoolean(BitFromBuf(Buf, at + o + 4, 7));
        Table.FieldByName(entry + " Job").SetAsFloat(double(Buf[std::size_t(at + o + 4)] / 4));
    }
    Table.FieldByName("ReportType").SetAsFloat(GetIntOpt(1) != 0 ? 1 : 0);
    // Moves on by the same length GetPrgRecSize reports; the two must agree or the next record is
    // misread.
    Pos = std::int16_t(at + 48 + 5 * entries);
}

// ---------------------------------------------------------------------------
// Group by employee

namespace {
constexpr int kEmployeeGroupSlots = 30;
constexpr int kSlotBytes = 9;
} // namespace

std::vector<TTypedRule> tEcrRptSam1000GrpEmp::PolledRules(const std::string &Column)
{
    // Offsets are within one slot. "Group#3 Total" is cut after its first space and matched as
    // "Total"; "Group#3" alone is a looked-up name and gets no rules.
    static const TRecordField slot[] = {{0, 4, TRecordCodec::BcdSigned, "Count", 2, TRecordScale::Truncate},
                                        {4, 5, TRecordCodec::BcdSigned, "Total", 2, TRecordScale::Truncate}};
    if (!Column.starts_with("Group#"))
        return {};
    const std::size_t space = Column.find(' ');
    return space == std::string::npos ? std::vector<TTypedRule>() : LayoutRules({slot}, Column.substr(space + 1));
}

// Thirty slots of nine bytes make 270 bytes a record.
std::int16_t tEcrRptSam1000GrpEmp::GetPrgRecSize() { return kEmployeeGroupSlots * kSlotBytes; }
std::int16_t tEcrRptSam1000GrpEmp::GetMaxRecsInBlk() { return 4; }

void tEcrRptSam1000GrpEmp::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    const std::int32_t e = NumberInPoll(Index);
    // Without a row for the employee the group names are left blank, yet counts and totals are
    // still taken from the poll.
    std::int64_t groups[kEmployeeGroupSlots] = {};
    bool allocated = false;
    if (db::Table *row = LookupRow("tEcrPrgSam1000EmployeeGroup", e)) {
        allocated = true;
        for (int k = 0; k < kEmployeeGroupSlots; ++k)
            groups[k] = row->FieldByName("Group" + std::to_string(k + 1)).AsLargeInt();
    }
    Table.FieldByName("Poll Id").SetAsInteger(PollId);
    Table.FieldByName("EmployeeID").SetAsInteger(e);
    Table.FieldByName("EmployeeName").SetAsString(LookupText(kEmployees, e, "Descriptor"));
    for (int k = 0; k < kEmployeeGroupSlots; ++k) {
        const std::string slot = "Group#" + std::to_string(k + 1);
        Table.FieldByName(slot).SetAsString(
            allocated ? LookupText("tEcrPrgSam1000Group", groups[k], "Descriptor", false, "") : "");
        // Four bytes of count are followed by five of total, so the second slot has its count at
        // byte 9 and its total at byte 13.
        Table.FieldByName(slot + " Count").SetAsFloat(Hundredths(Signed(Buf, Pos + kSlotBytes * k, 4)));
        Table.FieldByName(slot + " Total").SetAsFloat(Hundredths(Signed(Buf, Pos + kSlotBytes * k + 4, 5)));
    }
    Pos = std::int16_t(Pos + GetPrgRecSize());
}
