/*
 * Gives the SAM5100 programs their number and text formats and moves records between tables and
 * blocks. A program whose row has a MaxNumForInc above 0 travels as several transfers of 100 rows,
 * and CodeNum picks the rows, the record numbers and whether a store replaces what the table
 * holds. Programs with a separate descriptor program have their descriptors copied in before
 * maintenance and back out after it.
 */
#include "models/sam5100/programs/prg_sam5100.h"

#include <algorithm>

#include "framework/class_list.h"
#include "framework/ecr.h"
#include "framework/table_staging.h"
#include "models/sam5100/programs/descriptor_sync.h"
#include "models/sam5100/sam5100_format.h"
#include "platform/core/waits.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

IMPLEMENT_ABSTRACT_OBJ_CLASS(tEcrPrgSam5100, tEcrPrgSam)

namespace {

// A descriptor typed into a SAM5100 table, which the text codec writes, is
// held to the characters the register can show.
void attachSam5100EntryChecks(db::DataSet &Table)
{
    if (db::Field *field = Table.FindField("Descriptor"))
        field->OnSetText = [](db::Field &Sender, std::string_view Text) {
            // The check comes before the store, so a refused text leaves the field as it was.
            CheckSam5100Text(Text);
            Sender.SetAsString(Text);
        };
}

} // namespace

db::Table *tEcrPrgSam5100::CreateTblObj()
{
    db::Table *table = tEcrPrgSam::CreateTblObj();
    table->AfterOpen = attachSam5100EntryChecks;
    return table;
}

std::int64_t tEcrPrgSam5100::BcdNumFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool Signed)
{
    return Sam5100NumFromBuf(Buf, Pos, Len, Signed);
}

void tEcrPrgSam5100::BcdNumToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool, std::int64_t Value)
{
    Sam5100NumToBuf(Buf, Pos, Len, Value);
}

void tEcrPrgSam5100::StrFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, std::string &S)
{
    S = Sam5100StrFromBuf(Buf, Pos, Len);
}

void tEcrPrgSam5100::StrToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, const std::string &S)
{
    Sam5100StrToBuf(Buf, Pos, Len, S);
}

std::uint8_t tEcrPrgSam5100::GetPrgCode2() { return PrgInfo() ? PrgInfo()->Code[1] : 0; }
std::uint8_t tEcrPrgSam5100::GetPrgCode3() { return PrgInfo() ? PrgInfo()->Code[2] : 0; }
std::uint8_t tEcrPrgSam5100::WhichCodeIncs() { return PrgInfo() ? PrgInfo()->WhichCodeIncs : 0; }
std::uint8_t tEcrPrgSam5100::MaxNumForInc() { return PrgInfo() ? PrgInfo()->MaxNumForInc : 0; }
bool tEcrPrgSam5100::GetMoreThanOne() { return MaxNumForInc() > 0; }

std::uint8_t tEcrPrgSam5100::LastCodeWithRecords()
{
    if (!GetMoreThanOne())
        return 0;
    db::Table &table = OpenPrgTable();
    const std::int32_t rows = table.RecordCount();
    table.Close();
    // Rows 1 to 100 belong to code 0 and row 101 starts code 1, hence the minus 1: 250 rows give
    // 249 / 100 = 2. An empty table gives 0.
    return std::uint8_t(std::clamp<std::int32_t>((rows - 1) / kRecsPerCode, 0, MaxNumForInc()));
}

std::int32_t tEcrPrgSam5100::RecordNumber(std::int16_t Index)
{
    const std::int32_t number = tEcrPrgSam::RecordNumber(Index);
    // With CodeNum 2, record 5 of the transfer is number 205.
    return GetMoreThanOne() ? number + CodeNum * kRecsPerCode : number;
}

std::optional<TNumberPlaces> tEcrPrgSam5100::NumberPlaces()
{
    std::optional<TNumberPlaces> places = tEcrPrgSam::NumberPlaces();
    // A MaxNumForInc of 9 makes ten transfers, codes 0 to 9, and so 1000 places.
    if (places && GetMoreThanOne())
        places->Greatest = (MaxNumForInc() + 1) * kRecsPerCode;
    return places;
}

void tEcrPrgSam5100::BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table)
{
    // Later blocks go on from the table's current row, so the cursor must not be moved between
    // calls.
    if (GetMoreThanOne() && CodeNum == 0 && BlkNum == 0)
        Table.First();
    Len = 0;
    if (Table.Eof())
        return;
    std::int16_t records = 0;
    while (!Table.Eof() && records < GetMaxRecsInBlk()) {
        std::int16_t pos = std::int16_t(GetPrgRecSize() * records);
        BufFromRec(Buf, Table, pos, records);
        Table.Next();
        ++records;
    }
    ++BlkNum;
    Len = GetPrgRecSize() * records;
}

void tEcrPrgSam5100::BufToTbl(db::Table &Table, const TBlockBuf &Buf)
{
    // Blocks outside the range from first to last carry no records to store and are passed over.
    if (BlkNum < GetFirstBlk() || BlkNum > GetLastBlk())
        return;
    const std::int32_t records = RecsInThisBlock(BlkLen - GetBlkAdnlBytes(), GetPrgRecSize(), GetMaxRecsInBlk());
    plat::MessagePacer pacer;
    for (std::int16_t index = 0; index < records; ++index) {
        pacer.Step();
        // The position is worked out afresh for each record, since BufToRec takes it by reference.
        // With 12-byte records, index 2 starts at 24 + 9 plus the record offset.
        std::int16_t pos = std::int16_t(GetPrgRecSize() * index + 9 + GetRecOffset());
        Table.Append();
        BufToRec(Table, Buf, pos, index);
        Table.Post();
    }
}

void tEcrPrgSam5100::AddTransferBlocks(TBlockBuf &Buf, db::Table &Table, std::vector<std::string> &Blocks)
{
    if (!GetMoreThanOne()) {
        tEcrPrgSam::AddTransferBlocks(Buf, Table, Blocks);
        return;
    }
    if (CodeNum == 0)
        checkAllCodes(Table);
    Table.First();
    Table.MoveBy(CodeNum * kRecsPerCode);
    // Ten records a block make ten calls. The block size has to divide 100: at 15 the division
    // gives 6, and the last ten rows of the code would be left out.
    for (int call = 0; call < kRecsPerCode / GetMaxRecsInBlk(); ++call) {
        BufFromTbl(Buf, BlkNum, BlkLen, Table);
        if (BlkLen > 0) {
            // The bytes are copied out before the buffer is cleared for the next block. Past the
            // table's end the length is 0 and no block is added.
            Blocks.emplace_back(reinterpret_cast<const char *>(Buf.data()), std::size_t(BlkLen));
            Buf.fill(0);
        }
    }
}

// Converts every row that the transfers of all codes will carry, so that a
// row that does not fit fails before the first transfer is sent. The table
// stays on the failing row.
void tEcrPrgSam5100::checkAllCodes(db::Table &Table)
{
    TBlockBuf scratch{};
    // Rows beyond the last code's hundred are not sent, so they are not checked either.
    const int rows = (MaxNumForInc() + 1) * kRecsPerCode;
    std::int16_t index = 0;
    Table.First();
    for (int row = 0; row < rows && !Table.Eof(); ++row) {
        std::int16_t pos = 0;
        BufFromRec(scratch, Table, pos, index);
        // The index runs as it does in real blocks, starting again at 0 after each full one.
        index = std::int16_t((index + 1) % GetMaxRecsInBlk());
        Table.Next();
    }
}

bool tEcrPrgSam5100::StoreReplacesRows()
{
    // Replacing at a later code would throw away the rows stored by the codes before it.
    return !GetMoreThanOne() || CodeNum == 0;
}

tEcrPrg *tEcrPrgSam5100::FindOwnerPrg(const std::string &ClassName)
{
    const tEcr *model = dynamic_cast<const tEcr *>(Owner());
    return model ? model->FindPrg(ClassName) : nullptr;
}

void tEcrPrgSam5100::MaintainWithDescriptors(const std::string &DescClass, const std::string &Key)
{
    tEcrPrg *descPrg = FindOwnerPrg(DescClass);
    // Without the descriptor program there is nothing to copy, and the plain maintenance runs.
    if (!descPrg) {
        tEcrPrgSam::Maintain();
        return;
    }
    auto syncWith = [&](void (*Sync)(db::Table &, db::Table &, const std::string &)) {
        db::Table &main = OpenPrgTable();
        try {
            db::Table &desc = descPrg->OpenPrgTable();
            try {
                // The copy runs in one transaction on the descriptor table's database. Both tables
                // are closed again whether it succeeds or throws, the descriptor table first.
                RunInTransaction(desc.DatabaseName(), [&] { Sync(main, desc, Key); });
            } catch (...) {
                desc.Close();
                throw;
            }
            desc.Close();
        } catch (...) {
            main.Close();
            throw;
        }
        main.Close();
    };
    syncWith(sam5100::CopyDescriptorsToMain);
    // Both tables are closed while the form is up. If maintenance throws, the copy back does not
    // take place.
    tEcrPrgSam::Maintain();
    syncWith(sam5100::CopyDescriptorsFromMain);
}
