#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "framework/class_list.h"
#include "framework/samsung.h"
#include "models/sam5200/reports/records.h"

// A SAM5200 report's row of the family's class list: besides the kit's
// columns (code, name, print form, table, the numbered column), its record
// size, records a block, bytes of a block that are not records, where the
// first record starts, its record, and how its blocks become rows.
struct TSam5200RptInfo : TRptInfo {
    std::int16_t RecSize = 0;
    std::int16_t RecsInBlk = 1;
    std::int16_t AdnlBytes = 5;
    std::int16_t RecOffset = 0;
    sam5200::TRptRecord Record = {};
    // The numbered column counts across the poll's blocks (the block's
    // maximum for every earlier block, RecordsBefore), else from 1 in every block.
    bool NumberAcrossBlocks = false;
    // The block's whole records count, remainder ignored; more than the
    // maximum is still refused.
    bool WholeRecordsOnly = false;
    // A record whose "PLU Code" is 0 leaves no row.
    bool SkipCodeZero = false;
    // A record whose key already has a row of the poll leaves no row; the
    // poll's count of them goes to the log.
    bool KeepFirstOfKey = false;
    // The program whose row of the record's "PLU Code" gives "Group Number"
    // (its "Group 1"; 0 when there is none).
    const char *GroupFromPrg = nullptr;
    // The program whose table the print form gets as its descriptor table
    // (TSam5200DescForm); with it a poll without its AllPolls row also says
    // "No Data Available".
    const char *DescPrg = nullptr;
};

// What the clerk, group and PLU-by-group print forms offer besides being a
// report form: the program table they take line or group names from.
class TSam5200DescForm {
public:
    virtual ~TSam5200DescForm() = default;
    virtual db::Table &DescTbl() = 0;
};

// Base of the SAM5200 reports. A stored block is 2 bytes, the records, and
// the rest of the class's additional bytes; the first block also adds the
// poll's AllPolls row. Every record becomes a row, unless the class stores a
// block as one row.
class tEcrRptSam5200 : public tEcrRptSam {
    DECLARE_OBJ_CLASS(tEcrRptSam5200);

    // The whole records of Bytes, at most MaxRecs (a block of fewer kept,
    // NoteBlockRecords); ERecMismatch "Block Size Mismatch, got: <Bytes>
    // expecting: <RecSize x MaxRecs>" otherwise.
    std::int32_t RecsInThisBlock(std::int32_t Bytes, std::int32_t RecSize, std::int32_t MaxRecs) override;
    // Big-endian base 256, two's complement when Signed; Len 2 FF FF is 65535.
    std::int64_t BcdNumFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::uint8_t Len, bool Signed) override;
    // The class's record size; in the base 12 for area option 1, else 8.
    std::int16_t GetPrgRecSize() override;
    std::string GetOptFrmClass() override;
    void BufToTbl(db::Table &Table, const TBlockBuf &Buf) override;
    // "Poll Id", the numbered column and the class's record at Pos (plus
    // the block's 2 leading bytes where the record offset is 0).
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    // The poll's AllPolls row: dates now, type from the mode option, area from the area option.
    void BufToAllPoll(db::Table &Table, const TBlockBuf &Buf) override;
    void RptFlToTbl(const std::string &PolledFile) override;
    // With the class's descriptor program, its table opened into the form first.
    void Present(bool Print, std::int32_t APollId) override;
    std::int16_t GetBlkAdnlBytes() override;
    std::int16_t GetRecOffset() override;
    std::int16_t GetMaxRecsInBlk() override;
    // The fields of the class's record (sam5200::RptRecordRules).
    std::vector<TTypedRule> PolledRules(const std::string &Column) override;

protected:
    tEcrRptSam5200() = default;
    const TSam5200RptInfo *Sam5200Info();
    // The block's first byte of record Pos as BufToTbl hands it.
    std::int32_t RecordStart(std::int16_t Pos);
    // Called with block 1 before anything is stored.
    virtual void StartPoll() {}
    // One row for the whole block instead of one a record.
    virtual bool RowPerBlock() { return false; }
    // After a block's Records records are stored.
    virtual void AfterBlock(db::Table &, std::int32_t) {}

private:
    void storeRecordRow(db::Table &Table);
    std::int32_t FKeptOut = 0;
};

// The financial report: descriptors from the register's financial logo, and
// after a block of 84 lines two computed lines (items and amount a customer)
// with the register's lines 83 and 84 moved to 85 and 86.
class tEcrRptSam5200Financial : public tEcrRptSam5200 {
    DECLARE_OBJ_CLASS(tEcrRptSam5200Financial);

    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    // The record's amount, and the count: in hundredths on lines 1 to 3, else whole.
    std::vector<TTypedRule> PolledRules(const std::string &Column) override;

    // Line 3's count, line 25's count and amount of the block just stored, in hundredths
    // (CustCnt in units); the last computed items a customer.
    std::int64_t ItemsCnt = 0;
    std::int64_t CustCnt = 0;
    std::int64_t CustAmt = 0;
    double CustRatio = 0;

protected:
    tEcrRptSam5200Financial() = default;
    void StartPoll() override;
    void AfterBlock(db::Table &Table, std::int32_t Records) override;

private:
    // The logo's line names, read when a poll starts.
    std::vector<std::string> FDescriptors;
};

// The clerk report: one row a block (a clerk), record 0 its descriptor and
// records 1 to 70 its lines.
class tEcrRptSam5200Clerk : public tEcrRptSam5200 {
    DECLARE_OBJ_CLASS(tEcrRptSam5200Clerk);

    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    // A line's whole count (" Cnt") and split amount (" Amt").
    std::vector<TTypedRule> PolledRules(const std::string &Column) override;

protected:
    tEcrRptSam5200Clerk() = default;
    bool RowPerBlock() override { return true; }
    // The descriptor's characters; every line lies that much less 12 later.
    virtual int DescriptorWidth() { return 12; }
};

class tEcrRptSam5200MClerk : public tEcrRptSam5200Clerk {
    DECLARE_OBJ_CLASS(tEcrRptSam5200MClerk);

protected:
    tEcrRptSam5200MClerk() = default;
    int DescriptorWidth() override { return 18; }
};

// The open table report: the only SAM5200 report with consolidation lists.
class tEcrRptSam5200OpenTable : public tEcrRptSam5200 {
    DECLARE_OBJ_CLASS(tEcrRptSam5200OpenTable);

    void SetSQLGroupList() override;
    void SetSQLFieldsList() override;
    void SetSQLSumFieldsList() override;

protected:
    tEcrRptSam5200OpenTable() = default;
};

DECLARE_LISTED_CLASS(tEcrRptSam5200MOpenTable, tEcrRptSam5200OpenTable);
DECLARE_LISTED_CLASS(tEcrRptSam5200Time, tEcrRptSam5200);
DECLARE_LISTED_CLASS(tEcrRptSam5200PLU, tEcrRptSam5200);
DECLARE_LISTED_CLASS(tEcrRptSam5200MPLU, tEcrRptSam5200PLU);
DECLARE_LISTED_CLASS(tEcrRptSam5200PLUByGroup, tEcrRptSam5200PLU);
DECLARE_LISTED_CLASS(tEcrRptSam5200MPLUByGroup, tEcrRptSam5200MPLU);
DECLARE_LISTED_CLASS(tEcrRptSam5200Group, tEcrRptSam5200);
DECLARE_LISTED_CLASS(tEcrRptSam5200MGroup, tEcrRptSam5200Group);
DECLARE_LISTED_CLASS(tEcrRptSam5200Day, tEcrRptSam5200);
DECLARE_LISTED_CLASS(tEcrRptSam5200PLUStock, tEcrRptSam5200);
DECLARE_LISTED_CLASS(tEcrRptSam5200MPLUStock, tEcrRptSam5200PLUStock);

// The report rows of the family's class list.
extern const std::span<const TRptClassRow> kSam5200Reports;
