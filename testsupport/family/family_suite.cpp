/*
 * Runs the checks a family of register classes shares, driven by the tables its TFamily gives:
 * class lists, round-trip rules, pinned cases and known failures. A typical test fills a program's
 * table, sends it to a transfer file, turns the blocks into what a register would answer, receives
 * them and compares snapshots of the rows. The fixture owns one machine per ROM row and lends out
 * their programs, so a program's state, such as its code, lasts through a test and has to be put
 * back. Failures go through check or CheckColumns, which excuse a listed known failure and report
 * a listed one that passes.
 */
#include "testsupport/family/family_suite.h"

#include <gtest/gtest-spi.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

#include "foundation/global_values.h"
#include "foundation/obj_registry.h"
#include "foundation/object_stream.h"
#include "framework/all_polls.h"
#include "framework/block_file.h"
#include "framework/ecr.h"
#include "framework/ecr_rpt.h"
#include "framework/forms/registration.h"
#include "framework/machine.h"
#include "framework/registration.h"
#include "framework/table_staging.h"
#include "platform/core/cp1252.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "testsupport/family/hidden_entries.h"
#include "testsupport/family/layout_check.h"
#include "testsupport/family/number_entries.h"

namespace familytest {

// Writes the cells in their order, so a column named twice keeps the later value. The caller has
// to put the table in Append or Edit first and Post afterwards; nothing here does either.
void setRow(db::Table &T, const Row &R)
{
    for (const auto &[column, value] : R)
        T.FieldByName(column).SetValue(value);
}

// Replaces the table's whole content: the old rows go and the new ones come in one transaction,
// appended in the order given. The table stays open, so callers that go on to send or reopen it
// close it themselves where they need to.
void fill(db::Table &T, const std::vector<Row> &Rows)
{
    RunInTransaction(T.DatabaseName(), [&] {
        DeleteAllRows(T);
        for (const Row &row : Rows) {
            T.Append();
            setRow(T, row);
            T.Post();
        }
    });
}

// Sets the column by an SQL update instead of through the table's field, so the value does not
// pass through the field object's setters. The table must be open on the wanted row, whose primary
// key picks the record, and it is closed when this returns. A table without a primary index gives
// an update with no where clause, which sets the column in all its rows.
void HoldAsAnotherProgram(db::Table &T, const std::string &Column, double Value)
{
    const db::IndexDef *primary = T.IndexDefs().Primary();
    std::string where;
    std::vector<db::Value> key;
    // Builds the condition and collects the key values side by side, so the question marks and the
    // values keep one order. A key of columns A and B gives: where "A" = ? and "B" = ?.
    for (const std::string &name : primary ? primary->FieldList() : std::vector<std::string>()) {
        where += (where.empty() ? " where \"" : " and \"") + name + "\" = ?";
        key.push_back(T.FieldByName(name).AsValue());
    }
    const std::string file = T.TableName() + ".DB";
    const std::string database = T.DatabaseName();
    // The key values are copied out above because the current row is no longer there to read once
    // the table is closed.
    T.Close();
    db::Query change;
    change.SetDatabaseName(database);
    change.SetSQL("update \"" + file + "\" set \"" + Column + "\" = ?" + where);
    change.Params(0).SetAsFloat(Value);
    // Parameter 0 is the new value, as the set clause comes first in the text; key value i
    // therefore goes to parameter i + 1.
    for (std::size_t i = 0; i < key.size(); ++i)
        change.Params(int(i) + 1).SetValue(key[i]);
    change.ExecSQL();
}

// Takes the current row as text by column name, so rows compare by what their values print as,
// whatever the column types are.
Snapshot snapshot(db::Table &T)
{
    Snapshot s;
    for (int i = 0; i < T.FieldCount(); ++i)
        s[T.Fields(i).FieldName()] = T.Fields(i).AsValue().asString();
    return s;
}

// Walks the table in its current order and leaves it at the end, not on the row it stood on.
// Callers compare the result by position, so two snapshots match only when the rows also stand in
// the same order.
std::vector<Snapshot> snapshots(db::Table &T)
{
    std::vector<Snapshot> rows;
    for (T.First(); !T.Eof(); T.Next())
        rows.push_back(snapshot(T));
    return rows;
}

// Reads in binary so that no byte is translated. A file that cannot be opened gives an empty
// string, not an error, so a missing file looks the same as an empty one.
std::string fileBytes(const std::string &SystemPath)
{
    std::ifstream in(plat::hostPath(SystemPath), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Classes are registered before anything is created from them, first the framework's and then the
// family's. The data alias and the work directory are set up before the machines are made.
FamilySuite::FamilySuite()
{
    RegisterFrameworkClasses();
    family().Register();
    db::EnsureDataAlias();
    plat::ForceDirectories("C:\\Work", 0700);
    for (const TRomRow &rom : family().List->Roms) {
        // One machine is added per ROM row, in list order; the machine test walks both lists with
        // one index and depends on this.
        machines_.emplace_back(static_cast<tEcr *>(CreateComponent(rom.Class(), nullptr)));
        if (family().LoggedOn)
            family().LoggedOn(*machines_.back());
    }
}

FamilySuite::~FamilySuite()
{
    // The programs and machines go before the databases are closed, since tables are opened
    // through the programs.
    ownPrograms_.clear();
    machines_.clear();
    CloseMachineFile();
    FreeAllPolls();
    CloseProgDatabase();
    CloseObjectDatabase();
}

// Looks first among the programs of the ROM machines, then among those made earlier by this
// function, and creates the class by itself if neither has it. Repeated calls in one test give the
// same object, so a code or block number set on it is still there for the next caller. The fixture
// keeps ownership.
tEcrPrg &FamilySuite::prg(const std::string &ClassName)
{
    for (const auto &m : machines_)
        if (tEcrPrg *p = m->FindPrg(ClassName))
            return *p;
    for (const auto &p : ownPrograms_)
        if (p->ClassName() == ClassName)
            return *p;
    ownPrograms_.emplace_back(static_cast<tEcrPrg *>(CreateComponent(FindStreamableClass(ClassName), nullptr)));
    return *ownPrograms_.back();
}

// Gives the classes in the order of the family's list. Tests count their seeds along this order,
// so moving a row in the list changes the generated values of the classes after it.
std::vector<std::pair<std::string, const TPrgInfo *>> FamilySuite::programRows() const
{
    std::vector<std::pair<std::string, const TPrgInfo *>> rows;
    for (const TPrgClassRow &r : family().List->Prgs)
        rows.emplace_back(r.Class()->Name, r.Info);
    return rows;
}

// Has to run before a test opens a program's forms. A family without forms of its own registers
// none, not even the framework's.
void FamilySuite::registerForms()
{
    if (family().RegisterForms) {
        RegisterFrameworkForms();
        family().RegisterForms();
    }
}

// Runs Check for one class and judges it by the known-failure list. An unlisted check reports its
// failures as usual; a listed one has them caught, and the test fails only if there were none. An
// ASSERT or FAIL inside Check leaves that function alone, so the test goes on to the next class.
void FamilySuite::check(const char *CheckName, const std::string &ClassName, const std::function<void()> &Check)
{
    const auto &known = family().ExpectedFailures;
    // Entries that name a column are left out here, because they excuse that column alone and are
    // handled by CheckColumns.
    const bool expected = std::any_of(known.begin(), known.end(), [&](const TExpectedFailure &f) {
        return CheckName == std::string(f.Check) && ClassName == f.Class && !f.Column;
    });
    // An exception is turned into a test failure here, so a listed check that throws counts as
    // failing just as one with a failed EXPECT does, and an unlisted one does not stop the classes
    // after it.
    auto run = [&] {
        try {
            Check();
        } catch (const std::exception &e) {
            ADD_FAILURE() << ClassName << ": " << e.what();
        }
    };
    if (!expected) {
        SCOPED_TRACE(ClassName);
        run();
        return;
    }
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        // The reporter takes in failures only while it is in scope and only from this thread. The
        // inner block ends it before the verdict below, whose own failure must reach the real test
        // result.
        run();
    }
    bool failed = false;
    for (int i = 0; i < results.size(); ++i)
        failed = failed || results.GetTestPartResult(i).failed();
    if (!failed)
        ADD_FAILURE() << CheckName << " of " << ClassName
                      << " is listed as a known failure but passes: take it off the list";
}

// Problems has an entry for each column that was checked: empty if it passed, the message if it
// did not. Say A passed and B failed: listing B silences it, listing A fails because it passes,
// and listing C fails because no such column was checked. A caller must therefore enter passing
// columns too.
void CheckColumns(const std::vector<TExpectedFailure> &Known, const char *CheckName, const std::string &ClassName,
                  const std::map<std::string, std::optional<std::string>> &Problems)
{
    std::set<std::string> listed;
    for (const TExpectedFailure &f : Known) {
        if (CheckName != std::string(f.Check) || ClassName != f.Class || !f.Column)
            continue;
        // The reason is required even when the entry matches a column that really fails.
        if (!f.Reason || !*f.Reason)
            ADD_FAILURE() << CheckName << " of " << ClassName << ", column \"" << f.Column
                          << "\", is listed as a known failure without a reason";
        bool named = false;
        // The listed column is a pattern and may match several columns; each match is judged by
        // itself, so a pattern covering one failing and one passing column is still reported for
        // the passing one.
        for (const auto &[column, problem] : Problems) {
            if (!ColumnMatches(f.Column, column))
                continue;
            named = true;
            listed.insert(column);
            if (!problem)
                ADD_FAILURE() << CheckName << " of " << ClassName << ", column " << column
                              << ", is listed as a known failure but passes: take it off the list";
        }
        if (!named)
            ADD_FAILURE() << CheckName << " of " << ClassName << " lists \"" << f.Column
                          << "\" as a known failure, which names no column it checks";
    }
    // What remains are problems no entry covers. The message already names the column, so only the
    // class is put before it.
    for (const auto &[column, problem] : Problems)
        if (problem && !listed.count(column))
            ADD_FAILURE() << ClassName << " " << *problem;
}

// Visits codes 0 to the family's last one; a family without LastCode gets a single visit with code
// 0. SetCode is optional, and without it the visits differ only in the number passed.
void FamilySuite::eachCode(tEcrPrg &Prg, const std::function<void(int Code)> &Visit)
{
    const int last = family().LastCode ? family().LastCode(Prg) : 0;
    const auto setCode = [&](int Code) {
        if (family().SetCode)
            family().SetCode(Prg, Code);
    };
    try {
        for (int code = 0; code <= last; ++code) {
            setCode(code);
            Visit(code);
        }
    } catch (...) {
        // The program object is shared with the rest of the test, so its code goes back to 0 even
        // when a visit throws; the exception then goes on to the caller.
        setCode(0);
        throw;
    }
    setCode(0);
}

// Plays the register between a send and a receive: each code's file is read back, its blocks are
// changed into the form a register sends, and the result is stored as that code's receive file.
// All codes are sent before the receive begins, so none of them is read from rows the receive has
// already replaced.
void FamilySuite::sendAndReceive(tEcrPrg &Prg)
{
    eachCode(Prg, [&](int Code) {
        const std::string sent = file("send" + std::to_string(Code));
        Prg.PrgFlFromTbl(sent, true);
        TBlockFileData data = ReadBlockFile(sent);
        // Blocks are numbered from 1 for the family's function, while the vector counts from 0.
        for (std::size_t i = 0; i < data.Blocks.size(); ++i)
            data.Blocks[i] = family().ReceivedBlock(Bytes(data.Blocks[i].begin(), data.Blocks[i].end()), int(i + 1));
        WriteBlockFile(file("recv" + std::to_string(Code)), data);
    });
    // All codes are received between one begin and one commit, so they form a single receive. If a
    // file fails, the exception leaves before the commit.
    Prg.BeginReceive();
    eachCode(Prg, [&](int Code) { Prg.PrgFlToTbl(file("recv" + std::to_string(Code))); });
    Prg.CommitReceive();
}

// Joins the files of all codes in code order without a separator, which is enough to compare one
// send with another.
std::string FamilySuite::sentBytes(tEcrPrg &Prg)
{
    std::string bytes;
    eachCode(Prg, [&](int Code) {
        const std::string sent = file("sent" + std::to_string(Code));
        Prg.PrgFlFromTbl(sent, true);
        bytes += fileBytes(sent);
    });
    return bytes;
}

// Hands a single block straight to the program's table conversion, without a transfer file, and
// returns the rows it leaves. The table is emptied first, so the rows returned come from this
// block alone. Records is the bare record data; the family's function wraps it as the register
// would send it.
std::vector<Snapshot> FamilySuite::receive(tEcrPrg &Prg, const Bytes &Records, int BlkNum, int Code)
{
    db::Table &t = Prg.OpenPrgTable();
    DeleteAllRows(t);
    TBlockBuf buf{};
    const std::string block = family().ReceivedBlock(Records, BlkNum);
    std::copy(block.begin(), block.end(), buf.begin());
    // A transfer of its own, whose blocks before block BlkNum came full.
    Prg.StartTransfer();
    Prg.BlkNum = BlkNum;
    // The length is that of the wrapped block, not of Records, since the buffer itself is of fixed
    // size and does not tell how much of it is filled.
    Prg.BlkLen = std::int32_t(block.size());
    if (family().SetCode)
        family().SetCode(Prg, Code);
    Prg.BufToTbl(t, buf);
    std::vector<Snapshot> rows = snapshots(t);
    t.Close();
    if (family().SetCode)
        family().SetCode(Prg, 0);
    return rows;
}

namespace {

// Returns the first rule for the class, or null if the family has none; callers test for null
// before using it.
const TRoundTripRule *ruleOf(const TFamily &F, const std::string &ClassName)
{
    for (const TRoundTripRule &r : F.RoundTrips)
        if (ClassName == r.Class)
            return &r;
    return nullptr;
}

// Both directions and a fixed record size are needed. The tests skip other classes before counting
// up their seed, so such a class does not shift the generated values of the rest.
bool travels(const TPrgInfo &Info)
{
    return (Info.Caps & EcrPrgSend) && (Info.Caps & EcrPrgReceive) && Info.RecSize > 0;
}

// The rows a test may give a program: Wanted, but no more than the
// register has places for.
int placedRows(tEcrPrg &Prg, int Wanted)
{
    // With places 1 to 5 and 7 rows wanted this gives min(7, 5 - 1 + 1) = 5. A program without
    // numbered places, or without a greatest one, gets the number wanted.
    const std::optional<TNumberPlaces> places = Prg.NumberPlaces();
    if (!places || !places->Greatest)
        return Wanted;
    return int(std::min<std::int64_t>(Wanted, *places->Greatest - places->Least + 1));
}

// Rows of the class's table: the layout's columns generated (the first row
// at the lowest values, the second at the highest), the number column
// counted from the first place, then the rule's columns.
std::vector<Row> makeRows(tEcrPrg &Prg, const TPrgInfo &Info, const TRoundTripRule *Rule, int Count, unsigned Seed)
{
    // The tests call this inside check, or under a handler of their own, so the exception becomes
    // a failure of that class alone.
    if (!Info.Table)
        throw std::runtime_error("the class's row has no table");
    TRowMaker maker(Seed);
    const db::TableDef &def = Info.Table();
    const std::optional<TNumberPlaces> places = Prg.NumberPlaces();
    std::vector<Row> rows;
    for (int n = 1; n <= Count; ++n) {
        const TRowMaker::Edge edge = n == 1   ? TRowMaker::Edge::Lowest
                                     : n == 2 ? TRowMaker::Edge::Highest
                                              : TRowMaker::Edge::Random;
        Row row;
        // Row n gets the place Least + n - 1, so rows from a least place of 1 are numbered 1, 2, 3
        // without a gap. The caller limits the count by placedRows to stay within the last place.
        if (places)
            row.push_back({places->Column, db::Value(places->Least + n - 1)});
        for (const TRecordField &f : Info.Layout) {
            // A field with a count of 0 still makes one column; a count of 3 makes three, with
            // indexes 0 to 2.
            for (int i = 0; i < std::max(1, int(f.Count)); ++i) {
                const std::string column = FieldColumn(f, i);
                const db::FieldDef *d = def.Fields.Find(column);
                // A column the table definition lacks is generated as an integer of size 0 instead
                // of stopping here.
                row.push_back({column, maker.value(f, d ? d->DataType : db::ftInteger, d ? d->Size : 0, edge)});
            }
        }
        if (Rule && Rule->Make)
            for (auto &[column, value] : Rule->Make(maker, n)) {
                // The rule has the last word: its value replaces the generated one of the same
                // name, compared with exact case, and a column not generated above is added to the
                // row.
                const auto it = std::find_if(row.begin(), row.end(), [&](const auto &c) { return c.first == column; });
                if (it != row.end())
                    it->second = value;
                else
                    row.push_back({column, value});
            }
        rows.push_back(std::move(row));
    }
    return rows;
}

// A rule's own count comes first. A numbered program gets enough rows for three blocks: with 10
// records in a block, 21 rows make blocks of 10, 10 and 1, unless the register has fewer places.
// Without a number column two rows do, one at the lowest and one at the highest values.
int roundTripRows(tEcrPrg &Prg, const TPrgInfo &Info, const TRoundTripRule *Rule)
{
    if (Rule && Rule->Rows > 0)
        return Rule->Rows;
    return Info.NumberColumn ? placedRows(Prg, 2 * Info.RecsInBlk + 1) : 2;
}

} // namespace

// Gives other tests the same kind of rows as the round trip uses, with the class's rule applied,
// so that they start from rows the program is able to send.
std::vector<Row> FamilySuite::sentRows(tEcrPrg &Prg, const TPrgInfo &Info, unsigned Seed)
{
    const TRoundTripRule *rule = ruleOf(family(), Prg.ClassName());
    return makeRows(Prg, Info, rule, roundTripRows(Prg, Info, rule), Seed);
}

// GoogleTest reports a parameterized suite that is never instantiated as a failure; this lets a
// program link these tests without instantiating them for a family.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(FamilySuite);

// ---------------------------------------------------------------------------

TEST_P(FamilySuite, EveryLayoutFitsItsRecordAndItsTable)
{
    // The columns that travel, by table file, for classes that share one.
    std::map<std::string, std::vector<std::string>> byFile;
    std::map<std::string, std::string> fileOf;
    for (const auto &[cls, info] : programRows()) {
        // An object is made just to ask for its table name and is freed at the end of the turn.
        std::unique_ptr<TComponent> obj(CreateComponent(FindStreamableClass(cls), nullptr));
        const std::string table = dynamic_cast<tEcrPrg &>(*obj).TableName();
        fileOf[cls] = table;
        // Classes with the same table add to one list. If one class carries column X and another
        // Y, both are checked against X and Y, so a column is not held against the class that
        // leaves it to the other.
        std::vector<std::string> &cols = byFile[table];
        for (const std::string &c : LayoutColumns(info->Layout))
            cols.push_back(c);
        for (const char *c : info->CodedColumns)
            cols.push_back(c);
        if (info->NumberColumn)
            cols.push_back(info->NumberColumn);
    }
    // A second pass is needed because a table's list is complete only after all classes have been
    // through the first.
    for (const auto &[cls, info] : programRows()) {
        // The bindings are captured by copies of their own, since before C++20 a lambda cannot
        // capture a structured binding.
        check("Layout", cls, [&, info = info, cls = cls] {
            const TLayoutCheck c{info->Layout, info->Table ? &info->Table() : nullptr, info->RecSize,
                                 info->NumberColumn, info->CodedColumns, info->LocalColumns,
                                 info->UncarriedColumns, byFile[fileOf[cls]], info->RecSize > 0};
            for (const std::string &problem : LayoutProblems(c))
                ADD_FAILURE() << cls << ": " << problem;
        });
    }
    for (const TRptClassRow &r : family().List->Rpts) {
        check("Layout", r.Class()->Name, [&] {
            // For a report the record size is computed from its layout, so it is no independent
            // figure to hold the layout against. No number, coded, local or uncarried columns are
            // passed.
            const TLayoutCheck c{r.Info->Layout, r.Info->Table ? &r.Info->Table() : nullptr, RecordSize(r.Info->Layout),
                                 nullptr, {}, {}, {}, {}, false};
            for (const std::string &problem : LayoutProblems(c))
                ADD_FAILURE() << r.Class()->Name << ": " << problem;
        });
    }
}

// Each number column keeps the least and the greatest value its field
// holds: a field of the layout as its codec and bytes write it and as a
// receive reads it (two BCD bytes FF FF as 65535), a column the class writes
// in code as its send rule has it, held against the column's type in the
// class's table definition.
TEST_P(FamilySuite, EveryNumberColumnKeepsWhatItsFieldHolds)
{
    for (const auto &[cls, info] : programRows()) {
        if (!info->Table)
            continue;
        check("ColumnRange", cls, [&, info = info, cls = cls] {
            const db::TableDef &def = info->Table();
            std::map<std::string, std::optional<std::string>> problems;
            // A column missing from the definition, or one without a rule, gets no entry in
            // problems and so counts as not checked; a known failure listed for it is then
            // reported as naming no column.
            const auto hold = [&](const std::string &Column, const std::optional<TTypedRule> &Rule) {
                const db::FieldDef *column = def.Fields.Find(Column);
                if (!column || !Rule)
                    return;
                // Taking the reference enters the column even if it passes, which CheckColumns
                // needs to tell a pass from a column never checked. The key is the table
                // definition's spelling, and the first problem found is kept.
                std::optional<std::string> &problem = problems[column->Name];
                if (!problem)
                    problem = ColumnRangeProblem(*column, *Rule);
            };
            for (const std::string &column : LayoutColumns(info->Layout)) {
                // The rule for writing and the rules for reading are both held, as a field can
                // read a value that its write rule would not give.
                hold(column, LayoutRule(info->Layout, column));
                for (const TTypedRule &read : LayoutRules({info->Layout}, column))
                    hold(column, read);
            }
            tEcrPrg &p = prg(cls);
            db::Table &t = p.OpenPrgTable();
            // All fields of the open table are offered, not just coded ones; where the class has
            // no send rule for a field, hold passes over it.
            for (int i = 0; i < t.FieldCount(); ++i)
                hold(t.Fields(i).FieldName(), p.SendRule(t.Fields(i)));
            t.Close();
            CheckColumns(family().ExpectedFailures, "ColumnRange", cls, problems);
        });
    }
}

// Each number column of a report's table keeps what a poll brings into it:
// every rule the class gives for the column (PolledRules: the field of its
// layout, the fields it reads in code) held against the column's type. A
// column whose field no column type of the table engine keeps whole is the
// family's known failure, with its reason.
TEST_P(FamilySuite, EveryReportColumnKeepsWhatAPollBringsIntoIt)
{
    for (const TRptClassRow &r : family().List->Rpts) {
        if (!r.Info->Table)
            continue;
        const std::string cls = r.Class()->Name;
        check("ColumnRange", cls, [&] {
            // The report is created for this check alone and freed with it; prg finds programs,
            // not reports.
            std::unique_ptr<TComponent> made(CreateComponent(r.Class(), nullptr));
            tEcrRpt &rpt = dynamic_cast<tEcrRpt &>(*made);
            std::map<std::string, std::optional<std::string>> problems;
            // The definition is copied because its name is cut below: "new;old" becomes "new", and
            // a name without a semicolon stays whole.
            for (db::FieldDef column : r.Info->Table().Fields) {
                // A column renamed from an earlier table's is named "new;old".
                column.Name = column.Name.substr(0, column.Name.find(';'));
                const std::vector<TTypedRule> rules = rpt.PolledRules(column.Name);
                if (rules.empty())
                    continue;
                std::optional<std::string> &problem = problems[column.Name];
                for (const TTypedRule &rule : rules)
                    if (!problem)
                        problem = ColumnRangeProblem(column, rule);
            }
            CheckColumns(family().ExpectedFailures, "ColumnRange", cls, problems);
        });
    }
}

// Every column a program's form hides as it is typed (a password's echo)
// is a secret of the program's layout, by its name or its field: a send
// refused for its value names the column alone, in the Communicate window,
// CommError.txt and the communication log. The forms each maintained
// program names open headless, as Maintain opens them.
TEST_P(FamilySuite, EveryColumnAFormHidesIsASecretOfItsLayout)
{
    // The forms have to be registered before HiddenEntries opens them below.
    registerForms();
    for (const auto &[cls, info] : programRows()) {
        if (!(info->Caps & EcrPrgMaint))
            continue;
        check("HiddenSecret", cls, [&, info = info, cls = cls] {
            std::map<std::string, std::optional<std::string>> problems;
            for (const THiddenEntry &entry : HiddenEntries(prg(cls))) {
                if (entry.Column.empty()) {
                    // This failure has no column to be listed under, so only a known failure of
                    // the whole check can excuse it, not one for a column.
                    ADD_FAILURE() << cls << ": " << entry.Form << " hides " << entry.Control
                                  << ", which no column is bound to: nothing tells whether its value is a secret";
                    continue;
                }
                std::optional<std::string> &problem = problems[entry.Column];
                if (!problem && !SecretInLayout(info->Layout, entry.Column))
                    problem = "column " + entry.Column + ": " + entry.Form + " hides it (" + entry.Control +
                              "), but the layout does not keep it secret, so a refused send would name its value";
            }
            CheckColumns(family().ExpectedFailures, "HiddenSecret", cls, problems);
        });
    }
}

// Compares rows before and after a full send and receive through all codes. It shows that the two
// directions agree with each other; the pinned cases show that the bytes themselves are the
// expected ones.
TEST_P(FamilySuite, GeneratedRowsComeBackThroughTheTransferFileAndTheRegistersBlocks)
{
    unsigned seed = 1;
    for (const auto &[cls, info] : programRows()) {
        if (!travels(*info))
            continue;
        ++seed;
        check("RoundTrip", cls, [&, info = info, cls = cls] {
            const TRoundTripRule *rule = ruleOf(family(), cls);
            // Values for coded columns cannot be generated from the layout, so a class with such
            // columns must have a rule that makes them; otherwise they would go through the test
            // without a value.
            if (!info->CodedColumns.empty() && !(rule && rule->Make))
                FAIL() << cls << " converts columns in code but the family gives no round-trip rule for them";
            tEcrPrg &p = prg(cls);
            db::Table &t = p.OpenPrgTable();
            fill(t, makeRows(p, *info, rule, roundTripRows(p, *info, rule), seed));
            // The expected rows are read back from the table and not taken from the generated
            // cells, so they already have the form in which the columns store them.
            const std::vector<Snapshot> sent = snapshots(t);
            t.Close();

            sendAndReceive(p);

            db::Table &back = p.OpenPrgTable();
            const std::vector<Snapshot> received = snapshots(back);
            back.Close();
            // Must be an ASSERT: the loop below indexes the received rows by the positions of the
            // sent ones.
            ASSERT_EQ(received.size(), sent.size());
            for (std::size_t i = 0; i < sent.size(); ++i) {
                Snapshot expected = sent[i];
                // The rule changes a copy of the sent row into what should return, for values that
                // do not come back as they were stored.
                if (rule && rule->ComesBack)
                    rule->ComesBack(expected);
                for (const auto &[column, value] : expected) {
                    if (rule && std::count(rule->NotCompared.begin(), rule->NotCompared.end(), column))
                        continue;
                    EXPECT_EQ(received[i].at(column), value) << "row " << i + 1 << " " << column;
                }
            }
        });
    }
}

// A register that numbers a program's records by their place takes each row
// at the place its number names or not at all: a row beyond the last place,
// and a place left without its row before later ones (unless the records
// carry a key of their own), refuse the send by program, row and column
// before any block is written.
TEST_P(FamilySuite, NoRowGoesToAnotherPlace)
{
    unsigned seed = 300;
    for (const auto &[cls, info] : programRows()) {
        if (!travels(*info))
            continue;
        ++seed;
        check("Places", cls, [&, info = info, cls = cls] {
            tEcrPrg &p = prg(cls);
            const std::optional<TNumberPlaces> places = p.NumberPlaces();
            // A program whose records are not numbered by place has nothing to check here.
            if (!places)
                return;
            if (family().SetCode)
                family().SetCode(p, 0);
            const TRoundTripRule *rule = ruleOf(family(), cls);
            const std::vector<Row> rows = makeRows(p, *info, rule, placedRows(p, 3), seed);
            // Returns a changed copy and leaves the shared rows as they are, so each case differs
            // from the sendable rows in one number only. The column is found without regard to
            // case.
            const auto renumbered = [&](std::size_t At, std::int64_t Number) {
                std::vector<Row> changed = rows;
                for (auto &[column, value] : changed[At])
                    if (plat::sameTextNoCase(column, places->Column))
                        value = db::Value(Number);
                return changed;
            };
            struct TCase {
                const char *what;
                std::vector<Row> rows;
                std::int64_t row;   // 0: sent
            };
            std::vector<TCase> cases;
            // With places 1 to 5 the three rows become 1, 2 and 6, and the refusal must name row
            // 3.
            if (places->Greatest)
                cases.push_back({"a row beyond the last place", renumbered(rows.size() - 1, *places->Greatest + 1),
                                 std::int64_t(rows.size())});
            // With a least place of 1 the rows become 0, 2 and 3, and the refusal must name row 1.
            cases.push_back({"a row before the first place", renumbered(0, places->Least - 1), 1});
            // Taking out the middle one of rows 1, 2 and 3 leaves 1 and 3; the refusal must name
            // row 2, the first after the gap. Where only the order counts, the expected row is 0
            // and the send has to go through.
            if (rows.size() >= 3) {
                std::vector<Row> gap = rows;
                gap.erase(gap.begin() + 1);
                cases.push_back({"a place left without its row", gap, places->OrderOnly ? 0 : 2});
            }
            for (const TCase &c : cases) {
                SCOPED_TRACE(c.what);
                fill(p.OpenPrgTable(), c.rows);
                const std::string before = "\x01\x02\x03";
                // Known bytes are put in the file first, so that finding them unchanged after a
                // refusal proves the send wrote nothing. The temporary stream closes at the end of
                // this statement, before the send opens the file.
                std::ofstream(plat::hostPath(file("send")), std::ios::binary) << before;
                try {
                    p.PrgFlFromTbl(file("send"), true);
                    EXPECT_EQ(c.row, 0) << cls << ": sent, but the register would take a row under another number";
                } catch (const EPrgConvertError &e) {
                    EXPECT_EQ(e.Row, c.row) << e.what();
                    EXPECT_TRUE(plat::sameTextNoCase(e.Column, places->Column)) << e.what();
                    EXPECT_EQ(fileBytes(file("send")), before);
                }
            }
        });
    }
}

// Every edit and grid cell of a program's forms on the number a register
// gives by place refuses a number that is no place of the register, or is
// read-only.
TEST_P(FamilySuite, EveryNumberAFormTakesIsAPlaceOfTheRegister)
{
    registerForms();
    for (const auto &[cls, info] : programRows()) {
        if (!(info->Caps & EcrPrgMaint))
            continue;
        // The problems found are not kept by column, so a known failure here is listed for the
        // class as a whole.
        check("PlaceEntry", cls, [&, cls = cls] {
            for (const std::string &problem : NumberEntryProblems(prg(cls), dialogs_))
                ADD_FAILURE() << cls << ": " << problem;
        });
    }
}

// The expected bytes come from the family's table, not from the class's own receive. A mistake
// made alike in both directions passes the round trip but shows here.
TEST_P(FamilySuite, SendsThePinnedBytes)
{
    for (const TSendCase &c : family().Sends) {
        check("Send", c.Class, [&] {
            tEcrPrg &p = prg(c.Class);
            fill(p.OpenPrgTable(), c.Rows);
            p.PrgFlFromTbl(file("send"), true);
            EXPECT_EQ(fileBytes(file("send")), testsupport::transferFileBytes(c.Blocks));
        });
    }
}

TEST_P(FamilySuite, StoresThePinnedReceivedBytes)
{
    // Each case brings its own block number and code, so a block from the middle of a transfer can
    // be pinned without those before it. Only the columns a case lists are compared.
    for (const TReceiveCase &c : family().Receives) {
        check("Receive", c.Class, [&] {
            const std::vector<Snapshot> rows = receive(prg(c.Class), c.Records, c.BlkNum, c.Code);
            ASSERT_EQ(rows.size(), c.Rows.size());
            for (std::size_t i = 0; i < rows.size(); ++i)
                for (const auto &[column, value] : c.Rows[i])
                    EXPECT_EQ(rows[i].at(column), value.asString()) << "row " << i + 1 << " " << column;
        });
    }
}

TEST_P(FamilySuite, AReceiveWhoseThirdBlockFailsChangesNothing)
{
    // This seed and the 1000 added further down give the table other rows than the ones sent, so a
    // block that was stored and kept would show as a change.
    unsigned seed = 100;
    for (const auto &[cls, info] : programRows()) {
        if (!travels(*info))
            continue;
        ++seed;
        check("FailedReceive", cls, [&, info = info, cls = cls] {
            const TRoundTripRule *rule = ruleOf(family(), cls);
            tEcrPrg &p = prg(cls);
            if (family().SetCode)
                family().SetCode(p, 0);
            // A class may size its records at run time.
            const int recsInBlk = p.MaxRecsInBlk(), recSize = p.GetPrgRecSize();
            // Two full blocks and one record more make three blocks, for example 21 rows at 10
            // records a block.
            fill(p.OpenPrgTable(), makeRows(p, *info, rule, placedRows(p, 2 * recsInBlk + 1), seed));
            p.PrgFlFromTbl(file("send"), true);
            TBlockFileData data = ReadBlockFile(file("send"));
            // A register of fewer places than three blocks hold gets its first block again.
            ASSERT_FALSE(data.Blocks.empty());
            // The receive must have two good blocks before the bad one, or the test would not show
            // that rows already taken in are undone.
            while (data.Blocks.size() < 3)
                data.Blocks.push_back(data.Blocks.front());
            ASSERT_EQ(data.Blocks.size(), 3u);
            // The third block holds more records than a block takes.
            for (std::size_t i = 0; i < 3; ++i) {
                Bytes records(data.Blocks[i].begin(), data.Blocks[i].end());
                // The third block already holds at least one record, so adding a full block's
                // worth passes the limit whatever its size: at 10 records a block, 1 becomes 11.
                if (i == 2)
                    records.resize(records.size() + std::size_t(recsInBlk * recSize));
                data.Blocks[i] = family().ReceivedBlock(records, int(i + 1));
            }
            WriteBlockFile(file("recv"), data);

            db::Table &t = p.OpenPrgTable();
            fill(t, makeRows(p, *info, rule, placedRows(p, 2), seed + 1000));
            const std::vector<Snapshot> before = snapshots(t);
            t.Close();
            // Any exception will do here, as the point is that the table is unchanged afterwards;
            // the short-block test asks for a particular type.
            EXPECT_ANY_THROW(p.PrgFlToTbl(file("recv")));
            db::Table &after = p.OpenPrgTable();
            EXPECT_EQ(snapshots(after), before);
            after.Close();
        });
    }
}

// A register sends a program in full blocks but the last: a block of fewer
// records before another lost some on the way, whatever the rows carry
// (their number by place, or a key of their own). Such a receive fails and
// leaves the table as it was.
TEST_P(FamilySuite, AReceiveWhoseFirstBlockLostItsLastRecordChangesNothing)
{
    unsigned seed = 100;
    for (const auto &[cls, info] : programRows()) {
        if (!travels(*info))
            continue;
        ++seed;
        check("ShortBlock", cls, [&, info = info, cls = cls] {
            const TRoundTripRule *rule = ruleOf(family(), cls);
            tEcrPrg &p = prg(cls);
            if (family().SetCode)
                family().SetCode(p, 0);
            // A class may size its records at run time; a rule's rows are
            // the ones the program sends.
            const int recsInBlk = p.MaxRecsInBlk(), recSize = p.GetPrgRecSize();
            // A rule's count is used as it stands; otherwise the rows are meant to fill two blocks
            // and start a third, so the shortened first block has others after it.
            const int count = rule && rule->Rows > 0 ? rule->Rows : placedRows(p, 2 * recsInBlk + 1);
            fill(p.OpenPrgTable(), makeRows(p, *info, rule, count, seed));
            p.PrgFlFromTbl(file("send"), true);
            TBlockFileData data = ReadBlockFile(file("send"));
            // A program the register sends in one block has no block before another.
            if (data.Blocks.size() < 2)
                return;
            for (std::size_t i = 0; i < data.Blocks.size(); ++i) {
                Bytes records(data.Blocks[i].begin(), data.Blocks[i].end());
                // Takes one record off the end: 10 records of 20 bytes go from 200 bytes to 180.
                // The minimum keeps the subtraction from going below zero when the block is
                // shorter than a record.
                if (i == 0)
                    records.resize(records.size() - std::min(records.size(), std::size_t(recSize)));
                data.Blocks[i] = family().ReceivedBlock(records, int(i + 1));
            }
            WriteBlockFile(file("recv"), data);

            db::Table &t = p.OpenPrgTable();
            fill(t, makeRows(p, *info, rule, placedRows(p, 2), seed + 1000));
            const std::vector<Snapshot> before = snapshots(t);
            t.Close();
            // The type matters: the receive has to fail because the records do not match up, not
            // for some other reason on the way.
            EXPECT_THROW(p.PrgFlToTbl(file("recv")), ERecMismatch) << cls << ": stored a transfer one record short";
            db::Table &after = p.OpenPrgTable();
            EXPECT_EQ(snapshots(after), before);
            after.Close();
        });
    }
}

TEST_P(FamilySuite, NewTablesHoldTheirDefaultRows)
{
    for (const TDefaultCase &c : family().Defaults) {
        check("Defaults", c.Class, [&] {
            // Nothing is filled in first; the rows compared are those the table holds when the
            // program opens it.
            db::Table &t = prg(c.Class).OpenPrgTable();
            const std::vector<Snapshot> rows = snapshots(t);
            t.Close();
            // Stops the check before rows[0] is read below when the table has another number of
            // rows than the case gives.
            ASSERT_EQ(int(rows.size()), c.Rows);
            for (const auto &[column, value] : c.First)
                EXPECT_EQ(rows[0].at(column), value.asString()) << column;
        });
    }
}

namespace {

// The names of a ROM row's list whose classes are built.
std::vector<std::string> builtNames(TColumnList Names)
{
    // Keeps the list's order and any repeated names, as the machine test compares both. Names
    // without a class are dropped here and reported by the registration test instead, so one
    // missing class does not fail two tests.
    std::vector<std::string> out;
    for (const char *name : Names)
        if (RomRowClass(name))
            out.push_back(name);
    return out;
}

} // namespace

TEST_P(FamilySuite, EveryClassTheRomVersionsNameIsBuilt)
{
    // The set joins the names of all ROM rows, so a class that several versions share is checked
    // once.
    std::set<std::string> names;
    for (const TRomRow &rom : family().List->Roms) {
        names.insert(rom.Prgs.begin(), rom.Prgs.end());
        names.insert(rom.Rpts.begin(), rom.Rpts.end());
    }
    for (const std::string &name : names)
        check("Registered", name, [&] { EXPECT_TRUE(RomRowClass(name.c_str())) << name << " is not registered"; });
}

TEST_P(FamilySuite, EveryRomVersionsMachineIsStoredAndReadBackWithItsProgramsAndReports)
{
    std::size_t index = 0;
    for (const TRomRow &rom : family().List->Roms) {
        // The index moves on outside the check, so a check that ends early does not shift the
        // machines of the ROM rows after it.
        tEcr &model = *machines_[index++];
        check("Machine", rom.Class()->Name, [&] {
            EXPECT_EQ(model.RomName(), rom.RomName);
            std::vector<std::string> prgs, rpts;
            // Programs and reports are counted from 1, up to and including the count.
            for (int i = 1; i <= model.PrgCount(); ++i)
                prgs.push_back(model.Prg(i)->ClassName());
            for (int i = 1; i <= model.RptCount(); ++i)
                rpts.push_back(model.Rpt(i)->ClassName());
            const std::vector<std::string> listedPrgs = builtNames(rom.Prgs);
            const std::vector<std::string> listedRpts = builtNames(rom.Rpts);
            // A sorted machine does not keep the order of its ROM row, so only the content is
            // compared; the multiset still notices a class that is missing or there twice.
            if (rom.Sorted) {
                EXPECT_EQ(std::multiset<std::string>(prgs.begin(), prgs.end()),
                          std::multiset<std::string>(listedPrgs.begin(), listedPrgs.end()));
                EXPECT_EQ(std::multiset<std::string>(rpts.begin(), rpts.end()),
                          std::multiset<std::string>(listedRpts.begin(), listedRpts.end()));
            } else {
                EXPECT_EQ(prgs, listedPrgs);
                EXPECT_EQ(rpts, listedRpts);
            }

            auto machine = std::make_unique<tMachine>();
            machine->MachineId = "M1";
            // The stored machine gets a new register object, because the model belongs to the
            // fixture and stays in use there.
            machine->SetEcr(static_cast<tEcr *>(CreateComponent(rom.Class(), nullptr)));
            std::unique_ptr<tMachine> back(CloneAs(machine.get()));
            // Must be an ASSERT, since the lines below go through this pointer.
            ASSERT_NE(back->GetEcr(), nullptr);
            EXPECT_EQ(back->GetEcr()->ClassName(), rom.Class()->Name);
            std::vector<std::string> backPrgs, backRpts;
            for (int i = 1; i <= back->GetEcr()->PrgCount(); ++i)
                backPrgs.push_back(back->GetEcr()->Prg(i)->ClassName());
            for (int i = 1; i <= back->GetEcr()->RptCount(); ++i)
                backRpts.push_back(back->GetEcr()->Rpt(i)->ClassName());
            // Compared with the model's lists and not with the ROM row's, so the order must also
            // hold for a sorted machine after it is read back.
            EXPECT_EQ(backPrgs, prgs);
            EXPECT_EQ(backRpts, rpts);
        });
    }
}

} // namespace familytest
