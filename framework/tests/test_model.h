#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/block_buf.h"
#include "framework/pickers.h"
#include "framework/record_layout.h"
#include "framework/samsung.h"
#include "testsupport/bytes.h"
#include "testsupport/recording_dialogs.h"
#include "testsupport/temp_root.h"

namespace fwtest {

using testsupport::Bytes;
using testsupport::bytesText;
using testsupport::hex;
Bytes fileBytes(const std::string &systemPath);
void writeFileBytes(const std::string &systemPath, const Bytes &bytes);
// The bytes of obj written to an object stream, and the object read back
// from such bytes (the caller's).
Bytes streamOf(const TObject *obj);
TObject *readBytes(const Bytes &bytes);
// A short string as an object stream holds it: 0x06, its length, its bytes.
Bytes streamText(const std::string &s);

// A program of 20-byte records (Number, Name, Price), five to a block; its
// table "<set>.tTestPrg.db" has those columns, keyed on Number.
class tTestPrg : public tEcrPrgSam {
    DECLARE_OBJ_CLASS(tTestPrg);
    static const TRecordField kRecord[];
    static int DefaultRecords;

    std::string GetPrgName() override { return "Test Items"; }
    std::uint8_t GetPrgCode() override { return 7; }
    std::int16_t GetPrgRecSize() override { return 20; }
    std::int16_t GetMaxRecsInBlk() override { return 5; }
    std::int32_t GetDefltRecs() override { return DefaultRecords; }
    const db::TableDef *GetTableDef() override;
    void BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table) override;
    void BufToTbl(db::Table &Table, const TBlockBuf &Buf) override;
    std::optional<TTypedRule> SendRule(const db::Field &Field) override;

protected:
    tTestPrg() = default;
};

// A second program, received only, not maintained.
class tTestPrgB : public tTestPrg {
    DECLARE_OBJ_CLASS(tTestPrgB);
    std::string GetPrgName() override { return "Other Items"; }
    tEcrPrgCapSet GetPrgCapSet() override { return EcrPrgReceive; }

protected:
    tTestPrgB() = default;
};

// A program sent but left out of "send all".
class tTestPrgC : public tTestPrg {
    DECLARE_OBJ_CLASS(tTestPrgC);
    std::string GetPrgName() override { return "more items"; }
    tEcrPrgCapSet GetPrgCapSet() override { return EcrPrgSend | EcrPrgNotSendAll | EcrPrgMaint; }

protected:
    tTestPrgC() = default;
};

// A report of 8-byte records (Count, Amount), three to a block, in the table
// tTestRpt ("Poll Id", "Item", "Count", "Amount"); block 1 is the header.
class tTestRpt : public tEcrRptSam {
    DECLARE_OBJ_CLASS(tTestRpt);
    static const TRecordField kRecord[];

    std::string GetRptName() override { return "Test Report"; }
    std::uint8_t GetRptCode() override { return 3; }
    std::int16_t GetPrgRecSize() override { return 8; }
    std::int16_t GetMaxRecsInBlk() override { return 3; }
    std::string GetReportFormClass() override { return "TQrTestRpt"; }
    const db::TableDef *GetTableDef() override;
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;

protected:
    tTestRpt() = default;
};

// A report of the same name in other letters, with a table of its own.
class tTestRptB : public tTestRpt {
    DECLARE_OBJ_CLASS(tTestRptB);
    std::string GetRptName() override { return "TEST REPORT"; }

protected:
    tTestRptB() = default;
};

// The ROM-version class "Test ROM" of the model "Test": the three programs
// and the two reports.
class tTestEcr : public tEcrSamsung {
    DECLARE_OBJ_CLASS(tTestEcr);
    void Create(TComponent *AOwner) override;
    std::string GetModelName() override { return "Test"; }
    std::string GetRomName() override { return "Test ROM"; }
    void GetModel(tEcr *&Ecr) override { Ecr = this; }

protected:
    tTestEcr() = default;
};

// The same model with one more program: what a ROM class becomes when its
// program list grows.
class tTestEcrGrown : public tTestEcr {
    DECLARE_OBJ_CLASS(tTestEcrGrown);
    void Create(TComponent *AOwner) override;

protected:
    tTestEcrGrown() = default;
};

// A model-level class (no programs) whose default ROM suffix is "V1".
class tTestModel : public tEcrSamsung {
    DECLARE_OBJ_CLASS(tTestModel);
    void GetDefltRom(std::string &S) override { S = "V1"; }

protected:
    tTestModel() = default;
};

class tTestModelV1 : public tTestModel {
    DECLARE_OBJ_CLASS(tTestModelV1);
    void Create(TComponent *AOwner) override;
    void GetDefltRom(std::string &S) override { S.clear(); }

protected:
    tTestModelV1() = default;
};

void RegisterTestModel();
// Deletes every row of an open table.
void DeleteAllRowsOf(db::Table &table);

// Pickers with scripted answers: each pick takes the next answer, a name to
// click or "" to cancel, and records the caption and the names it showed.
class ScriptedPickers : public TPickers {
public:
    ScriptedPickers();
    ~ScriptedPickers() override;

    std::vector<std::string> answers;
    std::vector<std::string> captions;
    std::vector<std::vector<std::string>> shown;
    std::vector<std::string> many;

    bool PickModel(const std::string &Caption, const std::vector<std::string> &Names,
                   const std::function<void(int Index)> &OnClick) override;
    bool PickProgram(int Mode, const std::vector<std::string> &Names, std::string &Chosen) override;
    bool PickPrograms(int Mode, const std::vector<std::string> &Names, std::vector<std::string> &Chosen) override;
    bool PickReport(const std::vector<std::string> &Names, std::string &Chosen) override;
    void EditProgramIds(tEcr &, const std::string &) override {}
    bool MaintainMachine(tMachine &, int, const std::vector<std::string> &) override { return false; }
    tMachine *PickMachine(tMachineFile &, int) override { return nullptr; }

private:
    bool next(const std::string &caption, const std::vector<std::string> &names, std::string &chosen);
    TPickers *previous_;
};

// A test with its own system root (the data alias made in it), the test
// model registered, recorded dialogs, and the process-wide handles (program
// database, AllPolls, machine file, object database) released afterwards.
class FrameworkTest : public ::testing::Test {
protected:
    FrameworkTest();
    ~FrameworkTest() override;

    // The data folder as a system path, and a file in it.
    std::string dataPath(const std::string &name = {}) const;
    std::string progPath(const std::string &name = {}) const;
    // A transfer file of these blocks (count as given, or the number of blocks).
    void writeTransfer(const std::string &systemPath, const std::vector<Bytes> &blocks, int count = -1);
    // Fills a tTestPrg table with rows Number 1..n, Name "Item n", Price n.25.
    void fillItems(db::Table &table, int rows);

    testsupport::TempRoot root_;
    testsupport::RecordingDialogs dialogs_;
};

} // namespace fwtest
