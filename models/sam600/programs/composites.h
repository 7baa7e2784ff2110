#pragma once

#include "models/sam600/programs/programs.h"

// The two composite programs of the SAM600, each kept as part programs with
// tables of their own and moved as one register program, on the SAM650
// composite machinery (see models/sam650/programs/composites.h).

// "Date/Time & Misc" (code 9): one 785-byte record behind a count word the
// register leaves 0. A send before the first receive goes out from the
// parts' tables. The parts: NLU keys, tare weights, miscellaneous, keyboard,
// age limits, date and time.
class tEcrPrgSam600DateTimeMisc : public tEcrPrgSam650DtTmMisc {
    DECLARE_OBJ_CLASS(tEcrPrgSam600DateTimeMisc);

    std::int16_t GetPrgRecSize() override;
    TClass GetNextPrgClass() override;
    void BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table) override;
    void PrgFlFromTbl(const std::string &FileName, bool NewFile) override;

protected:
    tEcrPrgSam600DateTimeMisc() = default;
    std::int16_t BlockCountWord(std::int16_t Records) override;
    // Rows 1 to PartRows with Column 0; nothing without a column.
    void NumberedDefaults(db::Table &Table, const char *Column);
};

// A part of numbered rows; a new table holds them numbered, the value
// column 0, where DefaultColumn names one.
#define SAM600_DTTM_PART(Name, Rows, DefaultColumn)                                                \
    class Name : public tEcrPrgSam600DateTimeMisc {                                                \
        DECLARE_OBJ_CLASS(Name);                                                                   \
        std::int16_t GetRecOffset() override;                                                      \
        TClass GetNextPrgClass() override;                                                         \
        void CreateDeflt(db::Table &Table) override { NumberedDefaults(Table, DefaultColumn); }     \
                                                                                                   \
    protected:                                                                                     \
        Name() = default;                                                                          \
        int PartRows() override { return Rows; }                                                   \
    }

SAM600_DTTM_PART(tEcrPrgSam600NLU, 80, "PLU Code");
SAM600_DTTM_PART(tEcrPrgSam600TareWt, 5, "Tare Weight");
SAM600_DTTM_PART(tEcrPrgSam600AgeVerification, 5, nullptr);

// Drawer limit, schedule, training password, check change.
class tEcrPrgSam600Misc : public tEcrPrgSam600DateTimeMisc {
    DECLARE_OBJ_CLASS(tEcrPrgSam600Misc);
    std::int16_t GetRecOffset() override;
    TClass GetNextPrgClass() override;

protected:
    tEcrPrgSam600Misc() = default;
    int PartRows() override { return 1; }
    void SlotToBuf(TBlockBuf &Buf, db::Table &Table, std::int32_t Pos, int Number) override;
    void SlotFromBuf(db::Table &Table, const TBlockBuf &Buf, std::int32_t Pos, int Number) override;
};

// The 98 key positions. A received key is titled from its code: an NLU
// key by its PLU's description, a function key by the machine's
// function-key program, else by the register's key catalogue; its colour
// is its code's kind.
class tEcrPrgSam600ProgramKey : public tEcrPrgSam650ProgramKey {
    DECLARE_OBJ_CLASS(tEcrPrgSam600ProgramKey);
    std::int16_t GetPrgRecSize() override;
    std::int16_t GetRecOffset() override;
    TClass GetNextPrgClass() override;
    std::string GetFormClass() override;

protected:
    tEcrPrgSam600ProgramKey() = default;
    void SlotFromBuf(db::Table &Table, const TBlockBuf &Buf, std::int32_t Pos, int Number) override;

private:
    std::string title(std::int64_t Code);
};

// The date (four-digit year) and a two-byte time. A send carries the
// computer's clock unless "SendType" of "DateTime600" says otherwise.
class tEcrPrgSam600DtTm : public tEcrPrgSam650DtTm {
    DECLARE_OBJ_CLASS(tEcrPrgSam600DtTm);
    std::int16_t GetPrgRecSize() override;
    std::int16_t GetRecOffset() override;
    TClass GetNextPrgClass() override;

protected:
    tEcrPrgSam600DtTm() = default;
    int TimeBytes() override;
    bool SendsStoredClock(db::Table &Table) override;
};

// "Descriptors" (code 7): 22 logo lines of 50 characters, 84 financial and
// 68 cashier descriptors in one 2924-byte record for every firmware.
class tEcrPrgSam600Descriptors : public tEcrPrgSam600 {
    DECLARE_OBJ_CLASS(tEcrPrgSam600Descriptors);
    std::int16_t GetPrgRecSize() override;
    TClass GetNextPrgClass() override;
    void BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table) override;
    void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index) override;
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;

protected:
    tEcrPrgSam600Descriptors() = default;
};

#define SAM600_DESCRIPTOR_PART(Name, Rows)                                                         \
    class Name : public tEcrPrgSam600Descriptors {                                                 \
        DECLARE_OBJ_CLASS(Name);                                                                   \
        std::int16_t GetRecOffset() override;                                                      \
        TClass GetNextPrgClass() override;                                                         \
                                                                                                   \
    protected:                                                                                     \
        Name() = default;                                                                          \
        int PartRows() override { return Rows; }                                                   \
    }

SAM600_DESCRIPTOR_PART(tEcrPrgSam600Logo, 1);
SAM600_DESCRIPTOR_PART(tEcrPrgSam600FnclDesc, 84);
SAM600_DESCRIPTOR_PART(tEcrPrgSam600CshrDesc, 68);

namespace sam600 {

// The register's name of key code Code (0 to 199) in its key catalogue
// ("Unused", "NLU 01", "00", "CASH", "PLU Lookup 3", "PAYMENT"); empty
// for a code it has no key for.
std::string KeyName(std::int64_t Code);

} // namespace sam600
