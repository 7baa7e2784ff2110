/*
 * Builds the small sample programs, reports and register models that the framework's tests run
 * against, with helpers for object streams, raw files and transfer files. A model's Create puts
 * program and report classes into its lists, and RegisterTestModel makes those classes known
 * beforehand. The programs turn table rows into blocks and back through one record layout, and the
 * report does the same for received blocks. Scripted pickers stand in for the selection dialogs,
 * and the fixture sets up the data alias and closes the process-wide handles when a test ends.
 */
#include "framework/tests/test_model.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "foundation/global_values.h"
#include "foundation/memory_stream.h"
#include "foundation/object_stream.h"
#include "framework/all_polls.h"
#include "framework/block_file.h"
#include "framework/machine.h"
#include "framework/tests/stand_in_model.h"
#include "framework/registration.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace fwtest {

IMPLEMENT_OBJ_CLASS(tTestPrg, tEcrPrgSam)
IMPLEMENT_OBJ_CLASS(tTestPrgB, tTestPrg)
IMPLEMENT_OBJ_CLASS(tTestPrgC, tTestPrg)
IMPLEMENT_OBJ_CLASS(tTestRpt, tEcrRptSam)
IMPLEMENT_OBJ_CLASS(tTestRptB, tTestRpt)
IMPLEMENT_OBJ_CLASS(tTestEcr, tEcrSamsung)
IMPLEMENT_OBJ_CLASS(tTestEcrGrown, tTestEcr)
IMPLEMENT_OBJ_CLASS(tTestModel, tEcrSamsung)
IMPLEMENT_OBJ_CLASS(tTestModelV1, tTestModel)

Bytes streamOf(const TObject *obj)
{
    TObjectStream stream(new TMemoryStream);
    stream.WriteObject(obj);
    const std::string_view bytes = stream.Stream().Bytes();
    // Copied out while the stream still lives, because the view does not own the bytes it shows.
    return Bytes(bytes.begin(), bytes.end());
}

TObject *readBytes(const Bytes &bytes)
{
    auto *memory = new TMemoryStream;
    memory->Write(bytes.data(), bytes.size());
    TObjectStream stream(memory);
    // Writing left the position after the last byte, so reading has to start over from the front.
    stream.Rewind();
    return stream.ReadObject();
}

Bytes streamText(const std::string &s)
{
    Bytes out;
    out.push_back(0x06);
    // The length takes one byte, so s may hold at most 255 characters. "AB" gives 06 02 41 42.
    out.push_back(std::uint8_t(s.size()));
    for (const char c : s)
        out.push_back(std::uint8_t(c));
    return out;
}

Bytes fileBytes(const std::string &systemPath)
{
    // A file that cannot be opened gives an empty result, the same as an empty file.
    std::ifstream in(plat::hostPath(systemPath), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFileBytes(const std::string &systemPath, const Bytes &bytes)
{
    std::ofstream out(plat::hostPath(systemPath), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
}

// Programs -------------------------------------------------------------------

const TRecordField tTestPrg::kRecord[] = {
    {0, 2, TRecordCodec::Bcd, "Number"},
    {2, 14, TRecordCodec::Text, "Name"},
    {16, 4, TRecordCodec::BcdSigned, "Price", 2, TRecordScale::Truncate},
};

// Shared by tTestPrg and the programs derived from it, so a test that changes it has to put it
// back.
int tTestPrg::DefaultRecords = 1;

const db::TableDef *tTestPrg::GetTableDef()
{
    static const db::TableDef def = [] {
        db::TableDef d;
        d.Fields.Add("Number", db::ftInteger);
        d.Fields.Add("Name", db::ftString, 14);
        d.Fields.Add("Price", db::ftCurrency);
        d.Indexes.Add("", "Number", db::ixPrimary | db::ixUnique);
        return d;
    }();
    return &def;
}

// Fills one block per call and goes on from the table's cursor, so the table must not be moved
// between calls. With 7 rows, the first call gives BlkNum 1 and Len 100, the second BlkNum 2 and
// Len 40; the third leaves BlkNum at 2 and gives Len 0, which marks the end.
void tTestPrg::BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table)
{
    if (BlkNum == 0)
        Table.First();
    Len = 0;
    if (Table.Eof())
        return;
    int records = 0;
    while (!Table.Eof() && records < GetMaxRecsInBlk()) {
        RecordToBuf(kRecord, Buf, records * GetPrgRecSize(), GetPrgRecSize(), Table);
        Table.Next();
        ++records;
    }
    ++BlkNum;
    Len = records * GetPrgRecSize();
}

std::optional<TTypedRule> tTestPrg::SendRule(const db::Field &Field)
{
    // Number, two BCD bytes, is held to 0 to 9999, and Price to -99999.99 to 99999.99. Name is
    // text and gets no number rule.
    return LayoutRule(kRecord, Field.FieldName());
}

void tTestPrg::BufToTbl(db::Table &Table, const TBlockBuf &Buf)
{
    const std::int32_t records = RecsInThisBlock(BlkLen, GetPrgRecSize(), GetMaxRecsInBlk());
    for (std::int32_t i = 0; i < records; ++i) {
        Table.Append();
        // Received records start at byte 9, while BufFromTbl packs them from 0. The third record
        // (i = 2) is read from 9 + 40 = 49.
        RecordFromBuf(kRecord, Table, Buf, 9 + i * GetPrgRecSize(), GetPrgRecSize());
        // A record that reads as number 0 is numbered from its place in the block instead; Number
        // is the unique key, so several zeros would clash.
        if (Table.FieldByName("Number").AsInteger() == 0)
            Table.FieldByName("Number").SetAsInteger(RecordNumber(std::int16_t(i)));
        Table.Post();
    }
}

// Reports --------------------------------------------------------------------

const TRecordField tTestRpt::kRecord[] = {
    {0, 4, TRecordCodec::BcdSigned, "Count"},
    {4, 4, TRecordCodec::BcdSigned, "Amount", 2, TRecordScale::Truncate},
};

const db::TableDef *tTestRpt::GetTableDef()
{
    static const db::TableDef def = [] {
        db::TableDef d;
        d.Fields.Add("Poll Id", db::ftInteger);
        d.Fields.Add("Item", db::ftInteger);
        d.Fields.Add("Count", db::ftFloat);
        d.Fields.Add("Amount", db::ftCurrency);
        // An item number may return in another poll, but not twice in the same one.
        d.Indexes.Add("", "Poll Id;Item", db::ixPrimary | db::ixUnique);
        return d;
    }();
    return &def;
}

void tTestRpt::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    Table.FieldByName("Poll Id").SetAsInteger(PollId);
    // Items count on from 1 across blocks, with block 2 the first to hold records: block 2, Index
    // 0 is item 1, and block 3, Index 1 is 3 + 1 + 1 = 5.
    Table.FieldByName("Item").SetAsInteger((BlkNum - 2) * GetMaxRecsInBlk() + Index + 1);
    RecordFromBuf(kRecord, Table, Buf, Pos, RecordSize(kRecord));
    // Pos is the caller's own, moved past this record so that the next call reads the one after
    // it.
    Pos = std::int16_t(Pos + RecordSize(kRecord));
}

// Models ---------------------------------------------------------------------

void tTestEcr::Create(TComponent *AOwner)
{
    tEcrSamsung::Create(AOwner);
    for (TClass cls : {tTestPrg::ClassRef(), tTestPrgB::ClassRef(), tTestPrgC::ClassRef()})
        AddPrg(cls);
    for (TClass cls : {tTestRpt::ClassRef(), tTestRptB::ClassRef()})
        AddRpt(cls);
}

void tTestEcrGrown::Create(TComponent *AOwner)
{
    tTestEcr::Create(AOwner);
    // tTestPrg was already added first by tTestEcr, so here the class is added a second time,
    // after the other three.
    AddPrg(tTestPrg::ClassRef());
}

void tTestModelV1::Create(TComponent *AOwner)
{
    tTestModel::Create(AOwner);
    AddPrg(tTestPrg::ClassRef());
    AddRpt(tTestRpt::ClassRef());
}

void RegisterTestModel()
{
    // The static initialiser runs once per process, so each fixture can call this freely without
    // registering the classes twice.
    static const bool registered = [] {
        RegisterFrameworkClasses();
        RegisterStandInModel();
        for (TClass cls : {tTestEcr::ClassRef(), tTestEcrGrown::ClassRef(), tTestModel::ClassRef(),
                           tTestModelV1::ClassRef()})
            RegisterEcrClass(cls);
        for (TClass cls : {tTestPrg::ClassRef(), tTestPrgB::ClassRef(), tTestPrgC::ClassRef()})
            RegisterPrgClass(cls);
        for (TClass cls : {tTestRpt::ClassRef(), tTestRptB::ClassRef()})
            RegisterRptClass(cls);
        return true;
    }();
    (void)registered;
}

void DeleteAllRowsOf(db::Table &table)
{
    table.First();
    // Deleting brings another row under the cursor, so the loop ends on an empty table and does
    // not step with Next.
    while (!table.IsEmpty())
        table.Delete();
}

// Pickers --------------------------------------------------------------------

ScriptedPickers::ScriptedPickers() : previous_(SetPickers(this)) {}

ScriptedPickers::~ScriptedPickers()
{
    // Nested pickers must go in the reverse order of their making, or a picker already destroyed
    // would be put back.
    SetPickers(previous_);
}

// The caption and names are recorded even when the pick is cancelled. With no answers left it
// returns false and leaves chosen untouched; a scripted "" is used up and also returns false.
bool ScriptedPickers::next(const std::string &caption, const std::vector<std::string> &names, std::string &chosen)
{
    captions.push_back(caption);
    shown.push_back(names);
    if (answers.empty())
        return false;
    chosen = answers.front();
    answers.erase(answers.begin());
    return !chosen.empty();
}

bool ScriptedPickers::PickModel(const std::string &Caption, const std::vector<std::string> &Names,
                                const std::function<void(int Index)> &OnClick)
{
    std::string chosen;
    if (!next(Caption, Names, chosen))
        return false;
    // An answer that is not among Names is used up and counts as a cancel, with no click. Of equal
    // names, the first is clicked.
    for (size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == chosen) {
            OnClick(int(i));
            return true;
        }
    return false;
}

bool ScriptedPickers::PickProgram(int Mode, const std::vector<std::string> &Names, std::string &Chosen)
{
    return next("Program Selector " + std::to_string(Mode), Names, Chosen);
}

bool ScriptedPickers::PickPrograms(int Mode, const std::vector<std::string> &Names, std::vector<std::string> &Chosen)
{
    std::string dummy;
    captions.push_back("Programs " + std::to_string(Mode));
    shown.push_back(Names);
    // Takes the whole of many, which stays for later calls, and uses up none of answers. An empty
    // many is still an accepted pick.
    Chosen = many;
    return true;
}

bool ScriptedPickers::PickReport(const std::vector<std::string> &Names, std::string &Chosen)
{
    return next("Report Selection", Names, Chosen);
}

// Fixture --------------------------------------------------------------------

FrameworkTest::FrameworkTest()
{
    // The members root_ and dialogs_ are built before this body, so the alias is made inside the
    // temporary root.
    RegisterTestModel();
    db::EnsureDataAlias();
}

FrameworkTest::~FrameworkTest()
{
    // Members are destroyed after this body, so the files are closed before the temporary root
    // goes.
    CloseMachineFile();
    FreeAllPolls();
    CloseProgDatabase();
    CloseObjectDatabase();
}

std::string FrameworkTest::dataPath(const std::string &name) const
{
    return plat::IncludeTrailingBackslash(db::GetAliasPath(db::kDataAlias)) + name;
}

std::string FrameworkTest::progPath(const std::string &name) const
{
    return dataPath("Program Data\\" + name);
}

void FrameworkTest::writeTransfer(const std::string &systemPath, const std::vector<Bytes> &blocks, int count)
{
    TBlockFileData data;
    // A count of 0 or more is written as given and may differ from the blocks, such as 3 for two
    // blocks; a negative one means their number.
    data.Count = count < 0 ? int(blocks.size()) : count;
    for (const Bytes &b : blocks)
        data.Blocks.push_back(bytesText(b));
    WriteBlockFile(systemPath, data);
}

void FrameworkTest::fillItems(db::Table &table, int rows)
{
    for (int n = 1; n <= rows; ++n) {
        table.Append();
        table.FieldByName("Number").SetAsInteger(n);
        table.FieldByName("Name").SetAsString("Item " + std::to_string(n));
        // A quarter is exact in binary and fits two decimals, so the truncating Price field loses
        // nothing: row 3 stays 3.25.
        table.FieldByName("Price").SetAsFloat(n + 0.25);
        table.Post();
    }
}

} // namespace fwtest
