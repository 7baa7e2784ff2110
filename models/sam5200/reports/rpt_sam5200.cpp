/*
 * Turns polled blocks into table rows, steered by the class's TSam5200RptInfo. RptFlToTbl leaves
 * the file to the base class; BufToTbl takes one block, adds the AllPolls row on block 1, checks
 * the size, fills records through BufToRec and settles each row in storeRecordRow. Derived classes
 * step in through StartPoll, RowPerBlock and AfterBlock. FKeptOut adds up over the blocks of one
 * poll and is logged at its end.
 */
#include "models/sam5200/reports/rpt_sam5200.h"

#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/wire_codecs.h"
#include "models/sam5200/programs/block_size.h"
#include "platform/core/datetime.h"
#include "platform/core/waits.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

IMPLEMENT_ABSTRACT_OBJ_CLASS(tEcrRptSam5200, tEcrRptSam)

namespace {

constexpr int kAreaOption = 1;
constexpr int kModeOption = 5;
// The bytes before the first record of every block.
constexpr int kLeadBytes = 2;

} // namespace

// Null stays null through the cast, so callers test for a class without a row and fall back to
// their own defaults.
const TSam5200RptInfo *tEcrRptSam5200::Sam5200Info()
{
    // Every report row of the family is a TSam5200RptInfo.
    return static_cast<const TSam5200RptInfo *>(RptInfo());
}

std::int32_t tEcrRptSam5200::RecsInThisBlock(std::int32_t Bytes, std::int32_t RecSize, std::int32_t MaxRecs)
{
    // A block shorter than its additional bytes. 9999 gives more records than a block of this
    // family may hold (9999 / 12 = 833 against 86), so it ends in the size error below.
    if (Bytes < 0)
        Bytes = 9999;
    const std::int32_t records = RecSize == 0 ? 0 : Bytes / RecSize;
    const TSam5200RptInfo *info = Sam5200Info();
    const bool whole = info && info->WholeRecordsOnly;
    if (records <= MaxRecs && (whole || records * RecSize == Bytes)) {
        NoteBlockRecords(records, MaxRecs);
        return records;
    }
    // The product is taken in 64 bits so that it cannot overflow.
    throw sam5200::BlockSizeMismatch(Bytes, std::int64_t(RecSize) * MaxRecs);
}

std::int64_t tEcrRptSam5200::BcdNumFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool Signed)
{
    CheckBufRange(Pos, Len);
    // Matters when Signed is set, where FF FF would otherwise read as -1. The range check has to
    // come first, as this line indexes the buffer directly.
    if (Len == 2 && Buf[Pos] == 0xFF && Buf[Pos + 1] == 0xFF)
        return 65535;
    return wire::BinFromBuf(Buf, Pos, Len, true, Signed);
}

std::int16_t tEcrRptSam5200::GetPrgRecSize()
{
    if (const TSam5200RptInfo *info = Sam5200Info())
        return info->RecSize;
    return GetIntOpt(kAreaOption) == 1 ? 12 : 8;
}

std::string tEcrRptSam5200::GetOptFrmClass() { return "TfmEcrRptOptSam5200"; }

std::int16_t tEcrRptSam5200::GetBlkAdnlBytes()
{
    const TSam5200RptInfo *info = Sam5200Info();
    return info ? info->AdnlBytes : 5;
}

std::int16_t tEcrRptSam5200::GetRecOffset()
{
    const TSam5200RptInfo *info = Sam5200Info();
    return info ? info->RecOffset : 0;
}

std::int16_t tEcrRptSam5200::GetMaxRecsInBlk()
{
    const TSam5200RptInfo *info = Sam5200Info();
    return info ? info->RecsInBlk : 1;
}

// Pos must already include GetRecOffset. Record 2 of a 12-byte report with offset 0 comes as 24
// and is read at 26; with offset 2 the position is used unchanged.
std::int32_t tEcrRptSam5200::RecordStart(std::int16_t Pos)
{
    // A record offset of 2 already counts the leading bytes.
    return GetRecOffset() == 0 ? Pos + kLeadBytes : Pos;
}

void tEcrRptSam5200::RptFlToTbl(const std::string &PolledFile)
{
    // Reset for each file, so the logged count belongs to this poll alone.
    FKeptOut = 0;
    tEcrRptSam::RptFlToTbl(PolledFile);
    if (FKeptOut > 0 && MessageLog)
        MessageLog(RptName() + ": " + std::to_string(FKeptOut) + " record(s) with a PLU code already stored were left out");
}

void tEcrRptSam5200::BufToTbl(db::Table &Table, const TBlockBuf &Buf)
{
    // Done before the record count is known, so a first block with no records still gives the poll
    // its AllPolls row.
    if (BlkNum == 1) {
        StartPoll();
        BufToAllPoll(Table, Buf);
    }
    const std::int16_t recSize = GetPrgRecSize();
    const std::int32_t records = RecsInThisBlock(BlkLen - GetBlkAdnlBytes(), recSize, GetMaxRecsInBlk());
    if (records == 0)
        return;
    const bool perBlock = RowPerBlock();
    if (perBlock)
        Table.Append();
    for (std::int32_t i = 0; i < records; ++i) {
        // Lets waiting window messages run between records. With one row a block, the appended row
        // stays open across these calls.
        plat::Application::ProcessMessages();
        // Fits 16 bits: the farthest start in the family is the M PLU report's last record, 49 x
        // 38 = 1862.
        std::int16_t pos = std::int16_t(i * recSize + GetRecOffset());
        if (!perBlock)
            Table.Append();
        BufToRec(Table, Buf, pos, std::int16_t(i));
        if (!perBlock)
            storeRecordRow(Table);
    }
    if (perBlock)
        Table.Post();
    AfterBlock(Table, records);
}

// Ends the row that BufToTbl appended, either posted or cancelled. The code is tested before
// posting, so a skipped record never reaches the table.
void tEcrRptSam5200::storeRecordRow(db::Table &Table)
{
    const TSam5200RptInfo *info = Sam5200Info();
    if (info && info->SkipCodeZero && Table.FieldByName("PLU Code").AsFloat() == 0) {
        Table.Cancel();
        return;
    }
    if (!info || !info->KeepFirstOfKey) {
        Table.Post();
        return;
    }
    try {
        Table.Post();
    } catch (const db::EDBEngineError &error) {
        // Only a repeated key is forgiven; another database error goes on to the caller and ends
        // the transfer.
        if (error.ErrorCode() != db::err::kKeyViolation)
            throw;
        Table.Cancel();
        ++FKeptOut;
    }
}

void tEcrRptSam5200::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index)
{
    const TSam5200RptInfo *info = Sam5200Info();
    Table.FieldByName("Poll Id").SetAsInteger(PollId);
    if (!info)
        return;
    if (info->NumberColumn) {
        // For the group report, index 4 of block 3 gets 2 x 20 + 4 + 1 = 45.
        const std::int32_t before = info->NumberAcrossBlocks ? RecordsBefore(1, GetMaxRecsInBlk()) : 0;
        Table.FieldByName(info->NumberColumn).SetAsInteger(before + Index + 1);
    }
    sam5200::RptRecordFromBuf(info->Record, Table, Buf, RecordStart(Pos), BlkNum, Index);
    // Has to follow the record, which fills the "PLU Code" looked up here. A code without a
    // program row is still stored, under group 0.
    if (info->GroupFromPrg) {
        db::Table *plus = ProgramTable(info->GroupFromPrg);
        const db::Value code(static_cast<long long>(Table.FieldByName("PLU Code").AsFloat()));
        const bool found = plus && plus->FindKey({code});
        Table.FieldByName("Group Number").SetAsInteger(found ? plus->FieldByName("Group 1").AsInteger() : 0);
    }
}

std::vector<TTypedRule> tEcrRptSam5200::PolledRules(const std::string &Column)
{
    const TSam5200RptInfo *info = Sam5200Info();
    return info ? sam5200::RptRecordRules(info->Record, Column) : std::vector<TTypedRule>();
}

void tEcrRptSam5200::BufToAllPoll(db::Table &, const TBlockBuf &)
{
    FillAllPoll([&](db::Table &allPolls) {
        // Taken once, so both dates of the row are the same moment.
        const plat::TDateTime now = plat::Now();
        allPolls.FieldByName("Poll Date").SetAsDateTime(now);
        allPolls.FieldByName("Ecr Date").SetAsDateTime(now);
        allPolls.FieldByName("Poll Type").SetAsString(GetIntOpt(kModeOption) == 0 ? "X" : "Z");
        allPolls.FieldByName("Polled Area").SetAsString(GetIntOpt(kAreaOption) == 0 ? "AREA 1" : "AREA 2");
        allPolls.FieldByName("Z Counter").SetAsInteger(0);
    });
}

void tEcrRptSam5200::Present(bool Print, std::int32_t APollId)
{
    const TSam5200RptInfo *info = Sam5200Info();
    if (!info || !info->DescPrg) {
        tEcrRptSam::Present(Print, APollId);
        return;
    }
    std::unique_ptr<TEcrRptForm> form = MakeRptForm();
    if (!form)
        return;
    const tEcr *model = dynamic_cast<const tEcr *>(Owner());
    tEcrPrg *prg = model ? model->FindPrg(info->DescPrg) : nullptr;
    auto *desc = dynamic_cast<TSam5200DescForm *>(form.get());
    if (prg && desc) {
        // The program's table is opened and closed again before the form opens it by name. If the
        // program or the form's descriptor side is not there, the report is still shown, without
        // this table.
        prg->OpenPrgTable().Close();
        db::Table &table = desc->DescTbl();
        table.SetDatabaseName(prg->DataBaseName());
        table.SetTableName(prg->GetProgramID() + "." + prg->TableName());
        table.Open();
    }
    PresentPoll(*form, Print, APollId, true);
}
