#pragma once

#include <span>
#include <string>

#include "models/sam650/reports/reports.h"

// The SAM600 report classes. The register sends the SAM650 report blocks, so
// each kind the SAM650 has is its twin: the same records and tables, the
// SAM600 option and print forms, names taken from the SAM600 programs.
// Code, name, print form, table and record layout of each are its row of the
// family's report class list (report_classes.cpp).

// Base of the two kinds of the SAM600's own.
class tEcrRptSam600 : public tEcrRptSam650 {
    DECLARE_OBJ_CLASS(tEcrRptSam600);
    std::string GetOptFrmClass() override;   // TfmEcrRptOptSam600

protected:
    tEcrRptSam600() = default;
    std::string FamilyPrg(const std::string &Kind) const override;
};

#define SAM600_RPT_TWIN(Name, Twin)                                                                \
    class Name : public Twin {                                                                     \
        DECLARE_OBJ_CLASS(Name);                                                                   \
        std::string GetOptFrmClass() override;                                                     \
                                                                                                   \
    protected:                                                                                     \
        Name() = default;                                                                          \
        std::string FamilyPrg(const std::string &Kind) const override;

// Descriptions from the financial descriptors; line 84 is "GRANDTTL"; no
// line is computed from others.
SAM600_RPT_TWIN(tEcrRptSam600Fncl, tEcrRptSam650Fncl)
public:
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
};

SAM600_RPT_TWIN(tEcrRptSam600Time, tEcrRptSam650Time)};
SAM600_RPT_TWIN(tEcrRptSam600Plu, tEcrRptSam650Plu)};
SAM600_RPT_TWIN(tEcrRptSam600Plu024, tEcrRptSam650Plu024)};
// The firmware-2.4 PLU record with the group of the PLU program's row.
SAM600_RPT_TWIN(tEcrRptSam600PluByGroup, tEcrRptSam650PluByGroup024)};
SAM600_RPT_TWIN(tEcrRptSam600Clrk, tEcrRptSam650Clrk)};
SAM600_RPT_TWIN(tEcrRptSam600Clrk023, tEcrRptSam650Clrk023)};
SAM600_RPT_TWIN(tEcrRptSam600Grp, tEcrRptSam650Grp)};
SAM600_RPT_TWIN(tEcrRptSam600Grp023, tEcrRptSam650Grp023)};
SAM600_RPT_TWIN(tEcrRptSam600Day, tEcrRptSam650Day)};
SAM600_RPT_TWIN(tEcrRptSam600Stk, tEcrRptSam650Stk)};
SAM600_RPT_TWIN(tEcrRptSam600Stk024, tEcrRptSam650Stk024)};
// A 484-byte record per clerk gives 80 rows of clock entries.
SAM600_RPT_TWIN(tEcrRptSam600ClrkTm, tEcrRptSam650ClrkTm)
    int ClockEntries() override;
};
SAM600_RPT_TWIN(tEcrRptSam600OpnTbl, tEcrRptSam650OpnTbl)};
SAM600_RPT_TWIN(tEcrRptSam600OpnTbl023, tEcrRptSam650OpnTbl023)};

#undef SAM600_RPT_TWIN

// Count and total of each mix-and-match definition, named from the
// mix-and-match program; definition 100 is the report's totals.
class tEcrRptSam600MixMatch : public tEcrRptSam600 {
    DECLARE_OBJ_CLASS(tEcrRptSam600MixMatch);
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;

protected:
    tEcrRptSam600MixMatch() = default;
};

// The electronic journal: a 50-character line and a status each, numbered
// across the poll's blocks.
DECLARE_LISTED_CLASS(tEcrRptSam600EJ, tEcrRptSam600);

// The report rows of the family's class list.
extern const std::span<const TRptClassRow> kSam600Reports;
