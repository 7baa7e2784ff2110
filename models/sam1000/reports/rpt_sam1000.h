#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/class_list.h"
#include "framework/samsung.h"

class tEcrSam1000;
struct TSam1000MemoryParams;

// A SAM1000 report's row of the family's report list: besides the kit's
// columns (code, name, print form, table), its options form and the
// columns by which several of its polls are consolidated.
struct TSam1000RptInfo : TRptInfo {
    const char *OptForm = "TfmEcrRptOptSam1000";
    // The file has no header block: block 1 adds the AllPolls row and holds records too.
    bool NoHeader = false;
    // Block 1 leaves a row of the Poll Id alone, which block 2's first record fills.
    bool PollRow = false;
    TColumnList GroupList = {};
    TColumnList FieldsList = {};
    TColumnList SumList = {};
    // The number fields the class reads in code, by their bytes, counts and
    // totals at the widest the register's digit settings make them: what a
    // poll brings into their columns (PolledRules).
    TRecordLayout Read = {};
};

// Base of the SAM1000 reports. The first block of a poll is its header and
// becomes the AllPolls row; every later block holds records. Counts and
// totals are signed packed BCD whose widths follow the register's digit
// settings, which the model holds from the session's logon.
class tEcrRptSam1000 : public tEcrRptSam {
    DECLARE_OBJ_CLASS(tEcrRptSam1000);

    // The byte widths of a count and a total, set from the model's
    // "Digit Rpt Ctrs" and "Digit Rpt Totals" by SetWidths.
    std::int32_t CountBytes = 0;
    std::int32_t TotalBytes = 0;

    // The widest count and total: "Digit Rpt Ctrs" of 8 and "Digit Rpt
    // Totals" of 10 digits, the most the register is set to (SetWidths).
    static constexpr int kMostCountBytes = 8 / 2 + 1;
    static constexpr int kMostTotalBytes = 10 / 2 + 1;

    // One count and one total.
    std::int16_t GetPrgRecSize() override;
    // 1300 div the record size.
    std::int16_t GetMaxRecsInBlk() override;
    std::string GetOptFrmClass() override;
    void SetSQLGroupList() override;
    void SetSQLFieldsList() override;
    void SetSQLSumFieldsList() override;
    // The header is checked whole before the AllPolls row is added: a block
    // too short for it, or a date or time that is none, fails the poll.
    void BufToAllPoll(db::Table &Table, const TBlockBuf &Buf) override;
    // Block 1 to BufToAllPoll (and, by the class's row, a row of the Poll
    // Id, or its records when the file has no header); the records of
    // later blocks to rows (RecordsToRows).
    void BufToTbl(db::Table &Table, const TBlockBuf &Buf) override;
    // The fields of the class's row (TSam1000RptInfo::Read).
    std::vector<TTypedRule> PolledRules(const std::string &Column) override;

    // Unsigned base-256, most significant byte first.
    std::int64_t NumFromBuf(const TBlockBuf &Buf, std::int32_t Pos, std::int32_t Len);

    // The header bytes from offset 9: area, type, flags, date and time,
    // Z counter, Misc Info 1 to 3 and the 32 bytes of Misc Data 1.
    static constexpr int kHeaderBytes = 9 + 49;
    // A PLU code: 14 BCD digits; a PLU descriptor in a record.
    static constexpr int kPluCodeBytes = 7;
    static constexpr int kPluDescBytes = 16;

protected:
    tEcrRptSam1000() = default;
    const TSam1000RptInfo *Sam1000Info();
    // The owning SAM1000 model; nil for a report of no model.
    tEcrSam1000 *Model();
    // CountBytes and TotalBytes from the model's digit settings; a model
    // whose settings are not known refuses, naming the report.
    void SetWidths();
    // The register's memory settings the record size depends on (the
    // model's RequireMemoryParams), refused where they are not known.
    const TSam1000MemoryParams &MemoryParams();
    // The memory settings that make the record size, for the message of a
    // layout that does not fit a block.
    virtual std::string SizeParams();
    // Header byte 11, for the classes that read it; called once the header is stored.
    virtual void HeaderFlags(std::uint8_t) {}
    // The block's records as rows, record i at byte 9 + i x the record size,
    // the record count and the bytes used checked; a layout without records
    // fails naming SizeParams. EditFirst: the first record fills the
    // table's current row instead of a new one.
    void RecordsToRows(db::Table &Table, const TBlockBuf &Buf, bool EditFirst = false);
    // The AllPolls row of a file without header block: both dates now,
    // Z counter 0, the area given, the type from the mode option; with
    // Range the register range as Misc Data 2 and 3.
    void AllPollWithoutHeader(const char *Area, bool Range);

    // A signed count or total of Len bytes at Pos.
    std::int64_t Signed(const TBlockBuf &Buf, std::int32_t Pos, std::int32_t Len);
    // Register hundredths as a table value (exactly, through the decimal type).
    static double Hundredths(std::int64_t Units);
    // Register hundredths kept as the nearest whole number, halves to the even one.
    static std::int64_t WholeOfHundredths(std::int64_t Units);
    // The running number, from 1, of record Index of the block in hand,
    // every earlier data block holding GetMaxRecsInBlk records (RecordsBefore).
    std::int32_t NumberInPoll(std::int16_t Index);

    // A financial totalizer's row (day shift and financial reports): its
    // number, message, count (in hundredths for totalizers 1 to 41), total
    // and Type (none when below 0).
    void TotalizerToRow(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int32_t Number, int Type);
    // A PLU record's code at Pos and its descriptor: the record's when
    // DescInRecord, else the PLU program's; "Undefined" when empty or none.
    std::int64_t PluFromBuf(const TBlockBuf &Buf, std::int16_t &Pos, bool DescInRecord, std::string &Descriptor);

    // The row of program Prg keyed Key (on the primary index, or on Index
    // when given), current in the program's table; nil when the model has
    // no such program or row.
    db::Table *LookupRow(const std::string &Prg, std::int64_t Key, const std::string &Index = "");
    // Column of that row; Missing when there is none, and also when the text is
    // empty and EmptyIsMissing.
    std::string LookupText(const std::string &Prg, std::int64_t Key, const std::string &Column,
                           bool EmptyIsMissing = true, const std::string &Missing = "Undefined",
                           const std::string &Index = "");
};

// Posts the row in hand and starts the next one.
void NextRow(db::Table &Table);
