#pragma once

#include <string>

#include "framework/class_list.h"
#include "models/sam650/programs/prg_sam650.h"

// The two composite programs of the Sam650: "Date/Time & Misc" (code 9) and
// "Descriptors" (code 7). The composite is sent and received; each group of
// its record is a part of its own (a program of the same model with its own
// table, maintained only), placed at its GetRecOffset and reached through
// GetNextPrgClass. A part's record is a row of numbered slots (its class
// row's layout) converted by the base's SlotsToBuf / SlotsFromBuf.

// "Date/Time & Misc": one record whose length the firmware's RomName gives.
// Its own table holds a row per block received; a send before the first
// receive is refused, since the parts' tables hold nothing the register sent.
class tEcrPrgSam650DtTmMisc : public tEcrPrgSam650 {
    DECLARE_OBJ_CLASS(tEcrPrgSam650DtTmMisc);

    std::int16_t GetPrgRecSize() override;
    TClass GetNextPrgClass() override;
    void BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table) override;
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    void PrgFlFromTbl(const std::string &FileName, bool NewFile) override;

protected:
    tEcrPrgSam650DtTmMisc() = default;
    // The miscellaneous part's schedule at Pos: hour x 100 + minute, 9999
    // when not active; a received hour 99 is no schedule, a time that does
    // not exist is reported and taken as 12:00.
    void ScheduleToBuf(TBlockBuf &Buf, db::Table &Table, std::int32_t Pos);
    void ScheduleFromBuf(db::Table &Table, const TBlockBuf &Buf, std::int32_t Pos);
};

#define SAM650_DTTM_PART(Name, Base, Rows)                                                         \
    class Name : public Base {                                                                     \
        DECLARE_OBJ_CLASS(Name);                                                                   \
        std::int16_t GetRecOffset() override;                                                      \
        TClass GetNextPrgClass() override;                                                         \
                                                                                                   \
    protected:                                                                                     \
        Name() = default;                                                                          \
        int PartRows() override { return Rows; }                                                   \
    }

SAM650_DTTM_PART(tEcrPrgSam650NLU, tEcrPrgSam650DtTmMisc, 80);
SAM650_DTTM_PART(tEcrPrgSam650TareWt, tEcrPrgSam650DtTmMisc, 5);
SAM650_DTTM_PART(tEcrPrgSam650Macro, tEcrPrgSam650DtTmMisc, 10);
SAM650_DTTM_PART(tEcrPrgSam650ComOptPort1, tEcrPrgSam650DtTmMisc, 1);
SAM650_DTTM_PART(tEcrPrgSam650ComOptPort143, tEcrPrgSam650ComOptPort1, 1);
SAM650_DTTM_PART(tEcrPrgSam650ComOptPort2, tEcrPrgSam650DtTmMisc, 1);
SAM650_DTTM_PART(tEcrPrgSam650ComOptPort243, tEcrPrgSam650ComOptPort2, 1);
SAM650_DTTM_PART(tEcrPrgSam650PLULookUp, tEcrPrgSam650DtTmMisc, 5);
SAM650_DTTM_PART(tEcrPrgSam650PLULookUp43, tEcrPrgSam650PLULookUp, 5);
SAM650_DTTM_PART(tEcrPrgSam650PLULookUp45, tEcrPrgSam650PLULookUp43, 8);
SAM650_DTTM_PART(tEcrPrgSam650AgeVerification, tEcrPrgSam650DtTmMisc, 5);
SAM650_DTTM_PART(tEcrPrgSam650AgeVerification43, tEcrPrgSam650AgeVerification, 5);
SAM650_DTTM_PART(tEcrPrgSam650AgeVerification45, tEcrPrgSam650AgeVerification43, 5);

// The macros of firmware 5.6 and 655 1.7 on: another key list in its form.
DECLARE_LISTED_CLASS(tEcrPrgSam650Macro56, tEcrPrgSam650Macro);

// Drawer limit, schedule, training password, check change: the schedule
// goes as hour x 100 + minute, 9999 when it is not active.
class tEcrPrgSam650Misc : public tEcrPrgSam650DtTmMisc {
    DECLARE_OBJ_CLASS(tEcrPrgSam650Misc);
    std::int16_t GetRecOffset() override;
    TClass GetNextPrgClass() override;

protected:
    tEcrPrgSam650Misc() = default;
    int PartRows() override { return 1; }
    void SlotToBuf(TBlockBuf &Buf, db::Table &Table, std::int32_t Pos, int Number) override;
    void SlotFromBuf(db::Table &Table, const TBlockBuf &Buf, std::int32_t Pos, int Number) override;
};

class tEcrPrgSam650Misc43 : public tEcrPrgSam650Misc {
    DECLARE_OBJ_CLASS(tEcrPrgSam650Misc43);
    TClass GetNextPrgClass() override;

protected:
    tEcrPrgSam650Misc43() = default;
};

// The 98 key positions: a received key gets the colour of its code's kind
// and the editor's plain font; a new table holds 98 unused white keys.
class tEcrPrgSam650ProgramKey : public tEcrPrgSam650DtTmMisc {
    DECLARE_OBJ_CLASS(tEcrPrgSam650ProgramKey);
    std::int16_t GetRecOffset() override;
    TClass GetNextPrgClass() override;
    std::string GetFormClass() override;
    void CreateDeflt(db::Table &Table) override;

protected:
    tEcrPrgSam650ProgramKey() = default;
    int PartRows() override { return 98; }
    void SlotFromBuf(db::Table &Table, const TBlockBuf &Buf, std::int32_t Pos, int Number) override;
};

class tEcrPrgSam650ProgramKey43 : public tEcrPrgSam650ProgramKey {
    DECLARE_OBJ_CLASS(tEcrPrgSam650ProgramKey43);
    std::int16_t GetRecOffset() override;
    TClass GetNextPrgClass() override;

protected:
    tEcrPrgSam650ProgramKey43() = default;
};

// The register's date and time: the computer's clock, or the stored ones
// when "Computer" is 1. The date goes as year x 10000 + month x 100 + day; a
// received number of 1 000 000 or more holds a four-digit year, a smaller
// one YYMMDD (years below 90 in 2000 on).
class tEcrPrgSam650DtTm : public tEcrPrgSam650DtTmMisc {
    DECLARE_OBJ_CLASS(tEcrPrgSam650DtTm);
    std::int16_t GetRecOffset() override;
    TClass GetNextPrgClass() override;
    void CreateDeflt(db::Table &Table) override;

protected:
    tEcrPrgSam650DtTm() = default;
    int PartRows() override { return 1; }
    // The bytes of the time number after the date's four.
    virtual int TimeBytes();
    // Whether a send carries the row's date and time, not the computer's clock.
    virtual bool SendsStoredClock(db::Table &Table);
    void SlotToBuf(TBlockBuf &Buf, db::Table &Table, std::int32_t Pos, int Number) override;
    void SlotFromBuf(db::Table &Table, const TBlockBuf &Buf, std::int32_t Pos, int Number) override;
};

class tEcrPrgSam650DtTm43 : public tEcrPrgSam650DtTm {
    DECLARE_OBJ_CLASS(tEcrPrgSam650DtTm43);
    std::int16_t GetRecOffset() override;

protected:
    tEcrPrgSam650DtTm43() = default;
};

class tEcrPrgSam650DtTm45 : public tEcrPrgSam650DtTm43 {
    DECLARE_OBJ_CLASS(tEcrPrgSam650DtTm45);
    std::int16_t GetRecOffset() override;

protected:
    tEcrPrgSam650DtTm45() = default;
};

// "Descriptors": the logo, the financial and the cashier descriptors in one
// record laid out by the owning firmware. A send before the first receive
// builds its one block from the parts' tables.
class tEcrPrgSam650Descriptors : public tEcrPrgSam650 {
    DECLARE_OBJ_CLASS(tEcrPrgSam650Descriptors);

    std::int16_t GetPrgRecSize() override;
    TClass GetNextPrgClass() override;
    void BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table) override;
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;

    // The record of the owning firmware: its size, the logo line width, the
    // financial descriptors (count, offset) and the cashier descriptors.
    struct TLayout {
        std::int16_t RecSize, LogoWidth, Fncl, FnclAt, Cshr, CshrAt;
    };
    TLayout Layout() const;

protected:
    tEcrPrgSam650Descriptors() = default;
};

#define SAM650_DESCRIPTOR_PART(Name)                                                               \
    class Name : public tEcrPrgSam650Descriptors {                                                 \
        DECLARE_OBJ_CLASS(Name);                                                                   \
        std::int16_t GetRecOffset() override;                                                      \
        TClass GetNextPrgClass() override;                                                         \
                                                                                                   \
    protected:                                                                                     \
        Name() = default;                                                                          \
        int PartRows() override;                                                                   \
    }

SAM650_DESCRIPTOR_PART(tEcrPrgSam650Logo);
SAM650_DESCRIPTOR_PART(tEcrPrgSam655Logo);
SAM650_DESCRIPTOR_PART(tEcrPrgSam650FnclDesc);
SAM650_DESCRIPTOR_PART(tEcrPrgSam650CshrDesc);
