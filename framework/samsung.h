#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/ecr_rpt.h"

namespace db {
class FieldDefs;
}

// The Samsung maker: the one entry of the manufacturer pick, parent of the
// model classes, maker of the Samsung link data module.
class tEcrSamsung : public tEcr {
    DECLARE_OBJ_CLASS(tEcrSamsung);

    std::string GetMfgName() override;
    // tEcrSam650, tEcrSam5100, tEcrSam6500, tEcrSam1000, tEcrSam5200 and
    // tEcrSam600 in this order (as far as they are registered), then the
    // models of other families registered through a class list, then nil.
    int ModelsSupported(std::vector<TClass> &List, int High) override;
    std::unique_ptr<TCommDm> CreateCommDm() override;
    void GetModel(tEcr *&Ecr) override;

protected:
    tEcrSamsung() = default;
};

// The link installs the maker of the Samsung link data module (TdmCommSam).
void SetSamsungCommDmFactory(std::function<std::unique_ptr<TCommDm>()> Factory);

// The SAM5200 program names the link compares.
namespace Sam5200PrgNames {
inline constexpr const char *SystemOptions = "System Options";
inline constexpr const char *PrintOptions = "Print Options";
inline constexpr const char *PreambleLogo = "Preamble Logo";
inline constexpr const char *PostambleLogo = "Postamble Logo";
inline constexpr const char *FunctionKeys = "Function Keys";
inline constexpr const char *PLU = "PLU";
inline constexpr const char *Macro = "Macro";
inline constexpr const char *TimeDateMisc = "Time&Date/Misc";
} // namespace Sam5200PrgNames

// Bytes of a received Samsung block that are not records (framing and header).
inline constexpr int kSamsungBlockOverhead = 13;

// Program base of the SAM5100, SAM5200, SAM6500 and SAM1000 families.
class tEcrPrgSam : public tEcrPrg {
    DECLARE_OBJ_CLASS(tEcrPrgSam);

    // The base check on Bytes less the 13 bytes of framing and header.
    std::int32_t RecsInThisBlock(std::int32_t Bytes, std::int32_t RecSize, std::int32_t MaxRecs) override;
    // GetDefltRecs all-zero records through the class's own BufToTbl,
    // GetMaxRecsInBlk a block, aside from the transfer in hand (TBlocksAside).
    void CreateDeflt(db::Table &Table) override;
    // The next send block of a message program (a table of one row of
    // FieldCount texts of FieldLen bytes): block number, program code, first
    // and last index, then the rows from position 7.
    void BufFromTextFlds(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table,
                         int FieldCount, int FieldLen);
    // Stores a received message block: its records from position 9, each
    // field's bytes up to the first zero taken as they are.
    void BufToTextFlds(db::Table &Table, const TBlockBuf &Buf, int FieldCount, int FieldLen);

protected:
    tEcrPrgSam() = default;
};

// Report base of every family: the header block of a poll becomes its
// AllPolls row, the record blocks become detail rows.
class tEcrRptSam : public tEcrRpt {
    DECLARE_OBJ_CLASS(tEcrRptSam);

    // Integer option 3 := 1 and option 4 := 32 for a model of the SAM1000
    // family, else 16: the default first and last register number.
    void Create(TComponent *AOwner) override;
    // The base count on Bytes less the 13 bytes of framing and header.
    std::int32_t RecsInThisBlock(std::int32_t Bytes, std::int32_t RecSize, std::int32_t MaxRecs) override;
    std::string GetOptFrmClass() override;
    // Block 1: BufToAllPoll; later blocks: their records as rows.
    void BufToTbl(db::Table &Table, const TBlockBuf &Buf) override;

    // Fills the poll's AllPolls row from the header block (only while BlkNum <= 1).
    virtual void BufToAllPoll(db::Table &Table, const TBlockBuf &Buf);
    virtual std::int16_t GetBlkAdnlBytes();    // 0
    virtual std::int16_t GetRecOffset();       // 0
    virtual std::int16_t GetMaxRecsInBlk();    // 1
    // The running number, from 0 across the poll, of record Index of the
    // block in hand; records start in block 2 (RecordsBefore).
    virtual std::int32_t RecordIndex(std::int16_t Index);
    // A class with a row in its family's class list: "Poll Id", the number
    // column, the layout's fields and the descriptor looked up (RptInfo).
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    // The fields Name + " Count" (integer) unless Flags has bit 1 or 4, and
    // Name + " Total" (money) unless Flags has bit 2 or 8.
    void DefCountTotalFlds(db::FieldDefs &Defs, const std::string &Name, unsigned Flags);
    // Reads a signed count and total at Pos into Name + " Count" and
    // Name + " Total", divided by their divisors (decimal divisors exactly).
    // Bits 1 and 2 of Flags skip a value that is in the block but not in the
    // table; bits 4 and 8 mark a value that is not in the block.
    void CountTotalFromBuf(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, const std::string &Name,
                           unsigned Flags, std::uint8_t CountLen, std::uint8_t TotalLen, std::int32_t CountDivisor,
                           std::int32_t TotalDivisor);

protected:
    tEcrRptSam() = default;
    std::unique_ptr<TEcrRptForm> CreateRptForm(const TReportFormFactory &Factory) override;
    // The open table of the owning model's program ClassName, kept for the
    // report's life and opened again when something closed it meanwhile;
    // nil without the model or the program.
    db::Table *ProgramTable(const std::string &ClassName);

private:
    std::map<std::string, std::pair<tEcrPrg *, db::Table *>> FProgramTables;
};
