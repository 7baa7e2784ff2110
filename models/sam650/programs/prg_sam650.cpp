/*
 * Moves records between database tables and the register's blocks for the programs of this family.
 * On a send, the table's cursor and BlkNum carry the position from one BufFromTbl call to the
 * next, and a Len of 0 marks the end; on a receive, BufToTbl turns each block into appended rows.
 * A composite follows the chain of GetNextPrgClass through NextPart: it gathers the parts' bytes
 * into one record to send, and hands a received file on to the next part. SlotsToBuf and
 * SlotsFromBuf place numbered rows at fixed positions inside such a record.
 */
#include "models/sam650/programs/prg_sam650.h"

#include "framework/class_list.h"
#include "framework/ecr.h"
#include "framework/record_layout.h"
#include "framework/wire_codecs.h"
#include "platform/db/field.h"
#include "platform/core/waits.h"
#include "platform/db/table.h"

IMPLEMENT_ABSTRACT_OBJ_CLASS(tEcrPrgSam650, tEcrPrg)

std::int16_t tEcrPrgSam650::GetBlkAdnlBytes()
{
    return kHeadBytes + kTailBytes;
}

std::int16_t tEcrPrgSam650::BlockCountWord(std::int16_t Records)
{
    return Records;
}

// A BlkNum just below the first block means a fresh send, and only then is the table rewound, so
// the caller must not move the cursor between calls. With 57-byte records, no offset and 45 rows
// at 20 a block, the calls give 20, 20 and 5 records, then Len 0 with BlkNum unchanged. The third
// block is 2 + 57 * 5 = 287 bytes long.
void tEcrPrgSam650::BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table)
{
    if (BlkNum == GetFirstBlk() - 1)
        Table.First();
    Len = 0;
    if (Table.Eof())
        return;
    const std::int32_t start = kCountBytes + GetRecOffset();
    std::int16_t records = 0;
    while (!Table.Eof() && records < GetMaxRecsInBlk()) {
        std::int16_t pos = std::int16_t(start + GetPrgRecSize() * records);
        BufFromRec(Buf, Table, pos, records);
        Table.Next();
        ++records;
    }
    ++BlkNum;
    wire::BinToBuf(Buf, 0, kCountBytes, false, false, BlockCountWord(records));
    Len = start + GetPrgRecSize() * records;
}

void tEcrPrgSam650::BufToTbl(db::Table &Table, const TBlockBuf &Buf)
{
    if (BlkNum < GetFirstBlk() || BlkNum > GetLastBlk())
        return;
    // The number of records follows from the frame length, not from the count word: a BlkLen of
    // 1164 less 24 bytes of head and tail leaves 1140, room for 20 records of 57 bytes.
    const std::int32_t records = RecsInThisBlock(BlkLen - GetBlkAdnlBytes(), GetPrgRecSize(), GetMaxRecsInBlk());
    plat::MessagePacer pacer;
    for (std::int16_t index = 0; index < records; ++index) {
        pacer.Step();
        std::int16_t pos = std::int16_t(kHeadBytes + GetRecOffset() + GetPrgRecSize() * index);
        Table.Append();
        BufToRec(Table, Buf, pos, index);
        Table.Post();
    }
}

std::int64_t tEcrPrgSam650::BinNumFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Width, bool Signed)
{
    return Width == 8 ? wire::TwoHalfFromBuf(Buf, Pos) : wire::BinFromBuf(Buf, Pos, Width, false, Signed);
}

void tEcrPrgSam650::BinNumToBuf(TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Width, bool Signed, std::int64_t Value)
{
    if (Width == 8)
        wire::TwoHalfToBuf(Buf, Pos, Value);
    else
        wire::BinToBuf(Buf, Pos, Width, false, Signed, Value);
}

std::string tEcrPrgSam650::FamilyPrg(const std::string &Kind) const
{
    return "tEcrPrgSam650" + Kind;
}

tEcr *tEcrPrgSam650::Model() const
{
    return dynamic_cast<tEcr *>(Owner());
}

std::string tEcrPrgSam650::OwnerRomName() const
{
    tEcr *model = Model();
    return model ? model->RomName() : std::string();
}

bool tEcrPrgSam650::OwnedBy(std::initializer_list<TClass (*)()> Classes) const
{
    const tEcr *model = Model();
    if (!model)
        return false;
    // The class must be equal, so a model of a class derived from a listed one does not match.
    for (TClass (*cls)() : Classes)
        if (model->ClassType() == cls())
            return true;
    return false;
}

tEcrPrg *tEcrPrgSam650::NextPart()
{
    const TClass next = GetNextPrgClass();
    const tEcr *model = Model();
    return next && model ? model->FindPrg(next->Name) : nullptr;
}

void tEcrPrgSam650::AfterPrgFlToTbl(const std::string &FileName)
{
    tEcrPrg *next = NextPart();
    if (!next)
        return;
    JoinReceive(*next);
    // The part's messages go where the composite's go (the session's log when unattended).
    auto saved = std::move(next->MessageLog);
    // The part lives on after this call, so its own log is put back on both paths below; otherwise
    // a later receive of the part alone would still write to the composite's log.
    next->MessageLog = MessageLog;
    try {
        next->PrgFlToTbl(FileName);
    } catch (...) {
        next->MessageLog = std::move(saved);
        throw;
    }
    next->MessageLog = std::move(saved);
}

int tEcrPrgSam650::PartRows()
{
    return 0;
}

std::optional<TNumberPlaces> tEcrPrgSam650::NumberPlaces()
{
    std::optional<TNumberPlaces> places = tEcrPrg::NumberPlaces();
    if (places && PartRows() > 0) {
        places->Greatest = PartRows();
        places->OrderOnly = true;
    }
    return places;
}

void tEcrPrgSam650::CheckNumberPlaces(db::Table &Table)
{
    tEcrPrg::CheckNumberPlaces(Table);
    for (tEcrPrgSam650 *part = this; (part = dynamic_cast<tEcrPrgSam650 *>(part->NextPart()));) {
        if (!part->NumberPlaces())
            continue;
        db::Table &table = part->OpenPrgTable();
        try {
            // The qualified name bypasses this override. A virtual call would walk the rest of the
            // chain from each part and check the later parts again.
            part->tEcrPrg::CheckNumberPlaces(table);
        } catch (...) {
            table.Close();
            throw;
        }
        table.Close();
    }
}

// BlockWithoutRows counts only on the first call; BlkNum then moves on, so the second call on an
// empty table returns Len 0. A part that the model lacks raises an exception here, while the
// receive just ends its chain there.
void tEcrPrgSam650::CompositeBufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table,
                                        bool BlockWithoutRows)
{
    const bool first = BlkNum == GetFirstBlk() - 1;
    if (first)
        Table.First();
    Len = 0;
    if (Table.Eof() && !(first && BlockWithoutRows))
        return;
    for (tEcrPrgSam650 *part = this; part->GetNextPrgClass();) {
        const std::string name = part->GetNextPrgClass()->Name;
        part = dynamic_cast<tEcrPrgSam650 *>(part->NextPart());
        if (!part)
            throw plat::Exception("The model holds no program " + name + " of " + PrgName());
        db::Table &table = part->OpenPrgTable();
        std::int16_t pos = std::int16_t(kCountBytes + part->GetRecOffset());
        try {
            part->BufFromRec(Buf, table, pos, 0);
        } catch (const EFieldConvertError &e) {
            // RecNo has to be read before Close. The error is raised again under the part's name,
            // because the row that failed is in the part's table, not in the composite's.
            const std::int64_t row = table.RecNo();
            table.Close();
            throw EPrgConvertError(part->PrgName(), row, e.Column, e.what());
        } catch (...) {
            table.Close();
            throw;
        }
        table.Close();
    }
    if (!Table.Eof())
        Table.Next();
    ++BlkNum;
    wire::BinToBuf(Buf, 0, kCountBytes, false, false, BlockCountWord(1));
    Len = kCountBytes + GetPrgRecSize();
}

void tEcrPrgSam650::SlotsToBuf(TBlockBuf &Buf, db::Table &Table, std::int32_t Pos, int Rows)
{
    const TPrgInfo &info = *PrgInfo();
    for (int n = 1; n <= Rows; ++n) {
        const std::int32_t at = Pos + (n - 1) * info.RecSize;
        if (info.NumberColumn) {
            // A missing row writes nothing, so its slot is empty only if the buffer was zeroed
            // beforehand.
            if (!Table.FindKey({db::Value(n)}))
                continue;
        } else {
            Table.First();
            if (Table.Eof())
                continue;
        }
        RecordToBuf(info.Layout, Buf, at, info.RecSize, Table);
        SlotToBuf(Buf, Table, at, n);
    }
}

void tEcrPrgSam650::SlotsFromBuf(db::Table &Table, const TBlockBuf &Buf, std::int32_t Pos, int Rows)
{
    const TPrgInfo &info = *PrgInfo();
    for (int n = 1; n <= Rows; ++n) {
        // The caller has appended row 1 and posts the last row, as BufToTbl does around BufToRec.
        // For Rows = 3 this makes two Posts and two Appends and leaves row 3 open.
        if (n > 1) {
            Table.Post();
            Table.Append();
        }
        const std::int32_t at = Pos + (n - 1) * info.RecSize;
        if (info.NumberColumn)
            Table.FieldByName(info.NumberColumn).SetAsInteger(n);
        RecordFromBuf(info.Layout, Table, Buf, at, info.RecSize);
        SlotFromBuf(Table, Buf, at, n);
    }
}

void tEcrPrgSam650::SlotToBuf(TBlockBuf &, db::Table &, std::int32_t, int) {}
void tEcrPrgSam650::SlotFromBuf(db::Table &, const TBlockBuf &, std::int32_t, int) {}
