/*
 * Defines register models for link tests and builds raw blocks to compare with or feed to them. A
 * program class turns table rows into outgoing blocks and incoming blocks back into rows, while a
 * report class only reads blocks into rows tagged with a poll id. Both work from a fixed kRecord
 * layout that their derived classes inherit. Each register class attaches one program and one
 * report in Create, and RegisterLinkTestModels makes all of them known to the framework.
 */
#include "comms/tests/test_models.h"

#include <algorithm>

#include "framework/ecr.h"
#include "platform/db/definitions.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

IMPLEMENT_OBJ_CLASS(tLinkTestCrcPrg, tEcrPrgSam)
IMPLEMENT_OBJ_CLASS(tLinkTestCrcRpt, tEcrRptSam)
IMPLEMENT_OBJ_CLASS(tLinkTestEcr6500, tEcrSam6500V0237)
IMPLEMENT_OBJ_CLASS(tLinkTestSumPrg, tLinkTestCrcPrg)
IMPLEMENT_OBJ_CLASS(tLinkTestSumRpt, tLinkTestCrcRpt)
IMPLEMENT_OBJ_CLASS(tLinkTestEcr650, tEcrSam650)
IMPLEMENT_OBJ_CLASS(tLinkTest5200Prg, tLinkTestCrcPrg)
IMPLEMENT_OBJ_CLASS(tLinkTest5200Rpt, tLinkTestCrcRpt)
IMPLEMENT_OBJ_CLASS(tLinkTestEcr5200, tEcrSam521520)

const TRecordField tLinkTestCrcPrg::kRecord[] = {
    {0, 2, TRecordCodec::BinBE, "Number"},
    {2, 14, TRecordCodec::Text, "Name"},
    {16, 4, TRecordCodec::BinBE, "Price", 2, TRecordScale::Truncate},
};

std::string tLinkTestCrcPrg::Name = "Test Items";

const db::TableDef *tLinkTestCrcPrg::GetTableDef()
{
    // Built on the first call and kept for the life of the program, so the returned pointer stays
    // valid and callers must not free it.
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

// Call repeatedly with the same BlkNum and an unmoved table cursor: each call resumes at the row
// where the last one stopped. Len of 0 signals the end, and BlkNum then stays as it was.
void tLinkTestCrcPrg::BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table)
{
    if (BlkNum == 0)
        Table.First();
    Len = 0;
    if (Table.Eof())
        return;
    int records = 0;
    while (!Table.Eof() && records < GetMaxRecsInBlk()) {
        RecordToBuf(kRecord, Buf, SendHeader() + records * GetPrgRecSize(), GetPrgRecSize(), Table);
        Table.Next();
        ++records;
    }
    // Incremented before the header is written, so the first block carries number 1. The low byte
    // goes first: block 300 gives 44, then 1.
    ++BlkNum;
    // The CRC group's header: the block's number, the program code, four zeros.
    if (SendHeader() == 7) {
        Buf[0] = std::uint8_t(BlkNum & 0xFF);
        Buf[1] = std::uint8_t(BlkNum >> 8);
        Buf[2] = GetPrgCode();
    }
    Len = SendHeader() + records * GetPrgRecSize();
}

void tLinkTestCrcPrg::BufToTbl(db::Table &Table, const TBlockBuf &Buf)
{
    // Integer division drops a trailing partial record, and the clamp turns a block shorter than
    // its overhead into zero records.
    const std::int32_t records = std::max(0, (BlkLen - RecvOverhead()) / GetPrgRecSize());
    for (std::int32_t i = 0; i < records; ++i) {
        Table.Append();
        RecordFromBuf(kRecord, Table, Buf, RecvOffset() + i * GetPrgRecSize(), GetPrgRecSize());
        Table.Post();
    }
}

// Both values are signed, unlike the program's fields, so negative totals can be read.
const TRecordField tLinkTestCrcRpt::kRecord[] = {
    {0, 4, TRecordCodec::BinBESigned, "Count"},
    {4, 4, TRecordCodec::BinBESigned, "Amount", 2, TRecordScale::Truncate},
};

std::uint8_t tLinkTestCrcRpt::Code = 0x20;

const db::TableDef *tLinkTestCrcRpt::GetTableDef()
{
    static const db::TableDef def = [] {
        db::TableDef d;
        d.Fields.Add("Poll Id", db::ftInteger);
        d.Fields.Add("Item", db::ftInteger);
        d.Fields.Add("Count", db::ftFloat);
        d.Fields.Add("Amount", db::ftCurrency);
        d.Indexes.Add("", "Poll Id;Item", db::ixPrimary | db::ixUnique);
        return d;
    }();
    return &def;
}

void tLinkTestCrcRpt::BufToTbl(db::Table &Table, const TBlockBuf &Buf)
{
    if (BlkNum == 1)
        FillAllPoll([](db::Table &) {});
    const std::int32_t records = std::max(0, (BlkLen - RecvOverhead()) / GetPrgRecSize());
    for (std::int32_t i = 0; i < records; ++i) {
        Table.Append();
        Table.FieldByName("Poll Id").SetAsInteger(PollId);
        // Records carry no item number, so it comes from position: with three records per block,
        // the first in block 2 is item 4. This holds only if every block before the last is full.
        Table.FieldByName("Item").SetAsInteger((BlkNum - 1) * GetMaxRecsInBlk() + i + 1);
        RecordFromBuf(kRecord, Table, Buf, RecvOffset() + i * GetPrgRecSize(), GetPrgRecSize());
        Table.Post();
    }
}

void tLinkTestEcr6500::Create(TComponent *AOwner)
{
    tEcrSam6500V0237::Create(AOwner);
    AddPrg(tLinkTestCrcPrg::ClassRef());
    AddRpt(tLinkTestCrcRpt::ClassRef());
}

void tLinkTestEcr650::Create(TComponent *AOwner)
{
    tEcrSam650::Create(AOwner);
    AddPrg(tLinkTestSumPrg::ClassRef());
    AddRpt(tLinkTestSumRpt::ClassRef());
}

void tLinkTestEcr5200::Create(TComponent *AOwner)
{
    tEcrSam521520::Create(AOwner);
    AddPrg(tLinkTest5200Prg::ClassRef());
    AddRpt(tLinkTest5200Rpt::ClassRef());
}

void RegisterLinkTestModels()
{
    // The static initializer runs once, so repeated calls register nothing twice.
    static const bool registered = [] {
        RegisterEcrClass(tLinkTestEcr6500::ClassRef());
        RegisterEcrClass(tLinkTestEcr650::ClassRef());
        RegisterEcrClass(tLinkTestEcr5200::ClassRef());
        for (TClass cls : {tLinkTestCrcPrg::ClassRef(), tLinkTestSumPrg::ClassRef(), tLinkTest5200Prg::ClassRef()})
            RegisterPrgClass(cls);
        for (TClass cls : {tLinkTestCrcRpt::ClassRef(), tLinkTestSumRpt::ClassRef(), tLinkTest5200Rpt::ClassRef()})
            RegisterRptClass(cls);
        return true;
    }();
    (void)registered;
}

std::vector<std::string> LinkTestItemBlocks(int Count, int Leading)
{
    std::vector<std::string> blocks;
    // Five 20-byte records per block: Count 7 gives blocks of Leading + 100 and Leading + 40
    // bytes, and Count 0 gives none.
    for (int i = 0; i < Count; i += 5) {
        std::string block(std::size_t(Leading), '\0');
        for (int n = i + 1; n <= std::min(Count, i + 5); ++n) {
            std::string name = "REG" + std::to_string(n);
            name.resize(14, '\0');
            // Braces select the character-list constructor, which keeps the zero bytes. The price
            // bytes read big-endian as n * 256. Only the low byte of n is stored, so numbers above
            // 255 would wrap.
            block += std::string{'\0', char(n)} + name + std::string{'\0', '\0', char(n), '\0'};
        }
        blocks.push_back(block);
    }
    return blocks;
}

std::vector<std::string> LinkTestTotalBlocks(int Count, int Leading)
{
    std::vector<std::string> blocks;
    // Three 8-byte records per block: Count 4 gives Leading + 24 and Leading + 8 bytes. Counts run
    // on across blocks as 1, 2, 3, 4, while the raw amount is always 256.
    for (int i = 0; i < Count; i += 3) {
        std::string block(std::size_t(Leading), '\0');
        for (int r = i; r < std::min(Count, i + 3); ++r)
            block += std::string{'\0', '\0', '\0', char(r + 1), '\0', '\0', '\1', '\0'};
        blocks.push_back(block);
    }
    return blocks;
}
