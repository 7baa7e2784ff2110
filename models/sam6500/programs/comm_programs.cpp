/*
 * Moves one register area between a block file and four tables: options, ports, devices and tare
 * weights. For sending, each part in turn writes its bytes into one shared buffer, which goes into
 * the file as a single block. For receiving, the sizes of all blocks are checked first, then the
 * four tables are emptied and refilled in one transaction. Each part reads its own stretch of the
 * block and relies on BlkLen being set before BufToTbl is called.
 */
#include <memory>
#include <string>
#include <vector>

#include "framework/block_file.h"
#include "framework/errors.h"
#include "framework/record_layout.h"
#include "framework/table_staging.h"
#include "models/sam6500/programs/programs.h"
#include "models/sam6500/programs/records.h"
#include "platform/core/datetime.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

using namespace sam6500;

namespace {

using Area = tEcrPrgSamCommOptns;
// Offsets count from the start of the area, after the send or receive header. The parts adjoin: 4
// ports of 11 bytes from 50 end at 94, where the devices begin.
constexpr int kPortsAt = 50;
constexpr int kPortBytes = 11;
constexpr int kPorts = 4;
// The first 14 devices have long records: 14 * 16 = 224 bytes from 94 end at 318, where the short
// ones begin.
constexpr int kLongDevicesAt = 94;
constexpr int kLongDeviceBytes = 16;
constexpr int kLongDevices = 14;
constexpr int kShortDevicesAt = 318;
constexpr int kShortDeviceBytes = 4;
// Long and short together, so 10 devices are short: 10 * 4 = 40 bytes from 318 end at 358, where
// the tare weights begin.
constexpr int kDevices = 24;
constexpr int kTareAt = 358;
constexpr int kTareBytes = 40;

// Whether a received block holds the whole area.
bool holdsArea(std::int32_t BlkLen)
{
    // BlkLen counts the block's overhead too. The ports, devices and tare weights post no rows
    // from a block that fails this test.
    return BlkLen >= kSamsungBlockOverhead + Area::kAreaBytes;
}

} // namespace

std::string tEcrPrgSamCommOptns::GetTableName() { return "EcrPrgSamCommOptns"; }
std::string tEcrPrgSamCommPorts::GetTableName() { return "EcrPrgSamCommPorts"; }
std::string tEcrPrgSamKpKvDevices::GetTableName() { return "EcrPrgSamKpKvDevices"; }
std::string tEcrPrgSamTareTbl::GetTableName() { return "EcrPrgSamTareTbl"; }

// The parts' records ---------------------------------------------------------------

void tEcrPrgSamCommOptns::PartToBuf(TBlockBuf &Buf, db::Table &Table)
{
    // This record is given the whole area, while the other parts write at offsets inside it;
    // parts() lists it first.
    RecordToBuf(kCommOptionsRecord, Buf, kSendHeader, kAreaBytes, Table);
}

void tEcrPrgSamCommOptns::BufToTbl(db::Table &Table, const TBlockBuf &Buf)
{
    const std::int32_t records = RecsInThisBlock(BlkLen, kAreaBytes, 1);
    for (std::int32_t i = 0; i < records; ++i)
        PostReceivedRow(Table, [] { return 1; },
                        [&] { RecordFromBuf(kCommOptionsRecord, Table, Buf, kReceiveHeader, kAreaBytes); });
}

void tEcrPrgSamCommPorts::PartToBuf(TBlockBuf &Buf, db::Table &Table)
{
    // The place follows the order of the rows, not PortNum: the second row goes to area offset 61.
    // PrgFlFromTbl therefore calls CheckNumberPlaces before this. Rows past the fourth are not
    // sent.
    for (int i = 0; i < kPorts && !Table.Eof(); ++i, Table.Next())
        RecordToBuf(kCommPortRecord, Buf, kSendHeader + kPortsAt + kPortBytes * i, kPortBytes, Table);
}

void tEcrPrgSamCommPorts::BufToTbl(db::Table &Table, const TBlockBuf &Buf)
{
    if (!holdsArea(BlkLen))
        return;
    for (int i = 0; i < kPorts; ++i)
        PostReceivedRow(Table, [i] { return i + 1; }, [&] {
            // The number comes from the record's place in the area: the record at offset 50
            // becomes port 1.
            Table.FieldByName("PortNum").SetAsInteger(i + 1);
            RecordFromBuf(kCommPortRecord, Table, Buf, kReceiveHeader + kPortsAt + kPortBytes * i, kPortBytes);
        });
}

namespace {

// Device Index (from 0): its record, where it lies in the area and its size.
TRecordLayout deviceRecord(int Index, int &At, int &Bytes)
{
    // Index 13 is the last long record, at 94 + 16 * 13 = 302; index 14 is the first short one, at
    // 318, and index 23 lies at 354.
    if (Index < kLongDevices) {
        At = kLongDevicesAt + kLongDeviceBytes * Index;
        Bytes = kLongDeviceBytes;
        return kLongDeviceRecord;
    }
    At = kShortDevicesAt + kShortDeviceBytes * (Index - kLongDevices);
    Bytes = kShortDeviceBytes;
    return kShortDeviceRecord;
}

} // namespace

void tEcrPrgSamKpKvDevices::PartToBuf(TBlockBuf &Buf, db::Table &Table)
{
    // As with the ports, the row order decides the record, and a table with fewer than 24 rows
    // ends the loop early.
    for (int i = 0; i < kDevices && !Table.Eof(); ++i, Table.Next()) {
        int at = 0, bytes = 0;
        const TRecordLayout layout = deviceRecord(i, at, bytes);
        RecordToBuf(layout, Buf, kSendHeader + at, bytes, Table);
    }
}

void tEcrPrgSamKpKvDevices::BufToTbl(db::Table &Table, const TBlockBuf &Buf)
{
    if (!holdsArea(BlkLen))
        return;
    for (int i = 0; i < kDevices; ++i)
        PostReceivedRow(Table, [i] { return i + 1; }, [&] {
            int at = 0, bytes = 0;
            const TRecordLayout layout = deviceRecord(i, at, bytes);
            Table.FieldByName("Device Number").SetAsInteger(i + 1);
            RecordFromBuf(layout, Table, Buf, kReceiveHeader + at, bytes);
        });
}

void tEcrPrgSamTareTbl::PartToBuf(TBlockBuf &Buf, db::Table &Table)
{
    RecordToBuf(kTareRecord, Buf, kSendHeader + kTareAt, kTareBytes, Table);
}

void tEcrPrgSamTareTbl::BufToTbl(db::Table &Table, const TBlockBuf &Buf)
{
    if (!holdsArea(BlkLen))
        return;
    PostReceivedRow(Table, [] { return 1; },
                    [&] { RecordFromBuf(kTareRecord, Table, Buf, kReceiveHeader + kTareAt, kTareBytes); });
}

// The whole program ----------------------------------------------------------------

std::vector<tEcrPrgSamCommOptns *> tEcrPrgSamCommOptns::parts(std::vector<std::unique_ptr<TComponent>> &Owned)
{
    std::vector<tEcrPrgSamCommOptns *> out;
    for (TClass cls : {tEcrPrgSamCommOptns::ClassRef(), tEcrPrgSamCommPorts::ClassRef(),
                       tEcrPrgSamKpKvDevices::ClassRef(), tEcrPrgSamTareTbl::ClassRef()}) {
        // Owned keeps the parts alive, so it must outlive the pointers returned.
        Owned.emplace_back(CreateComponent(cls, Owner()));
        auto *part = static_cast<tEcrPrgSamCommOptns *>(Owned.back().get());
        // Gives each part the program ID of this object, so that all four open their tables for
        // the same program.
        part->SetProgramID(GetProgramID());
        out.push_back(part);
    }
    return out;
}

void tEcrPrgSamCommOptns::PrgFlFromTbl(const std::string &FileName, bool NewFile)
{
    TBlockFileData file;
    // Without NewFile the blocks already in the file are kept and the new one is appended after
    // them.
    if (!NewFile)
        file = ReadBlockFile(FileName);
    const std::int32_t old = file.Count;
    TBlockBuf buf{};   // the area the four parts fill in turn
    // Turns false for good once the options or the tare weights have no row. The file is then
    // still written, but without a new block.
    bool whole = true;
    std::vector<std::unique_ptr<TComponent>> owned;
    for (tEcrPrgSamCommOptns *part : parts(owned)) {
        db::Table &table = part->OpenPrgTable();
        try {
            // The ports and devices go to the records their numbers name.
            part->CheckNumberPlaces(table);
            // The options and the tare weights are one row each: a part without it sends nothing.
            if (table.Eof())
                whole = whole && (dynamic_cast<tEcrPrgSamCommPorts *>(part) || dynamic_cast<tEcrPrgSamKpKvDevices *>(part));
            else
                part->PartToBuf(buf, table);
        } catch (const EPrgConvertError &) {
            // Already a conversion error, so it passes on unchanged; the last handler would wrap
            // it a second time.
            table.Close();
            throw;
        } catch (const db::EDatabaseError &) {
            // A table failed, not a value: the send may be tried again.
            table.Close();
            throw;
        } catch (const std::exception &e) {
            const auto *field = dynamic_cast<const EFieldConvertError *>(&e);
            // Read before the table is closed, while it still stands on the row that failed.
            const std::int64_t row = table.RecNo();
            table.Close();
            throw EPrgConvertError(part->PrgName(), row, field ? field->Column : std::string(), e.what());
        }
        table.Close();
    }
    BlkNum = 0;
    BlkLen = 0;
    if (whole) {
        BlkNum = 1;
        BlkLen = kSendHeader + kAreaBytes;
        // The parts write from kSendHeader onwards, so filling in the header last overwrites none
        // of their bytes.
        PutSendHeader(buf, BlkNum, 0, 0);
        file.Blocks.emplace_back(reinterpret_cast<const char *>(buf.data()), std::size_t(BlkLen));
    }
    // The count never drops below the one read: if the file said 5 and now holds 2 blocks, it
    // stays 5.
    file.Count = std::max<std::int32_t>(std::int32_t(file.Blocks.size()), old);
    WriteBlockFile(FileName, file);
    SetPendingSnt(plat::Now());
    AfterPrgFlFromTbl(FileName);
}

void tEcrPrgSamCommOptns::PrgFlToTbl(const std::string &FileName)
{
    const TBlockFileData file = ReadBlockFile(FileName);
    // The blocks are checked whole before any table changes, as one transfer.
    StartTransfer();
    for (const std::string &block : file.Blocks) {
        // Raised before the check so that BlkNum stands at the block being checked. The record
        // count returned is not needed here.
        ++BlkNum;
        RecsInThisBlock(std::int32_t(block.size()), kAreaBytes, 1);
    }
    std::vector<std::unique_ptr<TComponent>> owned;
    const std::vector<tEcrPrgSamCommOptns *> all = parts(owned);
    std::vector<db::Table *> tables;
    for (tEcrPrgSamCommOptns *part : all)
        tables.push_back(&part->OpenPrgTable());
    try {
        // All four tables change together: if one part fails on a block, the deletions in the
        // others are undone too.
        RunInTransaction(GetDataBaseName(), [&] {
            for (std::size_t p = 0; p < all.size(); ++p) {
                DeleteAllRows(*tables[p]);
                // Each part is an object with its own block counters, separate from those used for
                // the check above.
                all[p]->StartTransfer();
                for (std::size_t b = 0; b < file.Blocks.size(); ++b) {
                    // A fresh zeroed buffer for each block, so a shorter block is not followed by
                    // bytes of the one before.
                    TBlockBuf buf{};
                    std::copy(file.Blocks[b].begin(), file.Blocks[b].end(), buf.begin());
                    all[p]->BlkNum = std::int32_t(b + 1);
                    // BufToTbl takes the length from this member, not from the buffer, so it must
                    // be set before the call.
                    all[p]->BlkLen = std::int32_t(file.Blocks[b].size());
                    all[p]->BufToTbl(*tables[p], buf);
                }
            }
        });
    } catch (...) {
        for (db::Table *t : tables)
            t->Close();
        throw;
    }
    for (db::Table *t : tables)
        t->Close();
    // Reached only after the transaction has succeeded, so a failed load leaves the time of the
    // last save as it was.
    SetLastSvd(plat::Now());
    AfterPrgFlToTbl(FileName);
}
