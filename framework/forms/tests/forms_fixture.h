#pragma once

#include <gtest/gtest.h>

#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/samsung.h"
#include "platform/core/clock.h"
#include "testsupport/recording_dialogs.h"
#include "testsupport/recording_previewer.h"
#include "testsupport/temp_root.h"

namespace fftest {

// "Test Items": a program whose table "<set>.tFormsPrg.db" holds Number
// (integer key), Name A14, Price (money), Active (logical), Added (date),
// Opened (time), Stamp (timestamp), Code (bytes 4), Qty (short), DtModified
// (timestamp), with the secondary indexes "ByName" (Name, case-insensitive)
// and "ByPrice" (Price; Number). A new table gets DefaultRows rows: Number n,
// Name "Item n", Price n + 0.25, Active for odd n, DtModified 1/1/2000 + n.
// Its maintenance form is the base grid, its detail form "TFrmTestDetail"
// and its listing "TFrmTestItemsQr".
class tFormsPrg : public tEcrPrg {
    DECLARE_OBJ_CLASS(tFormsPrg);
    static int DefaultRows;

    std::string GetPrgName() override { return "Test Items"; }
    std::string GetFormClass() override { return "TFrmEcrPrgMntGrd"; }
    std::string GetDetailForm() override { return "TFrmTestDetail"; }
    std::string GetGrdRptForm() override { return "TFrmTestItemsQr"; }
    const db::TableDef *GetTableDef() override;
    void CreateDeflt(db::Table &Table) override;

protected:
    tFormsPrg() = default;
};

// The same table under the name "PLU", without detail or listing form.
class tFormsPlu : public tFormsPrg {
    DECLARE_OBJ_CLASS(tFormsPlu);
    std::string GetPrgName() override { return "PLU"; }
    std::string GetDetailForm() override { return {}; }
    std::string GetGrdRptForm() override { return {}; }

protected:
    tFormsPlu() = default;
};

// A report of the test model: "Test Report", table tFormsRpt ("Poll Id",
// "Item", "Description", "Amount"), the Samsung options form.
class tFormsRpt : public tEcrRptSam {
    DECLARE_OBJ_CLASS(tFormsRpt);
    std::string GetRptName() override { return "Test Report"; }
    std::string GetReportFormClass() override { return "TQrFormsRpt"; }
    const db::TableDef *GetTableDef() override;

protected:
    tFormsRpt() = default;
};

// The model "Forms Test" of the model pick, a family of its own.
class tFormsModel : public tEcrSamsung {
    DECLARE_OBJ_CLASS(tFormsModel);
    std::string GetModelName() override { return "Forms Test"; }
    int ModelsSupported(std::vector<TClass> &List, int High) override;
    void GetModel(tEcr *&Ecr) override { SelectModel(Ecr, 2); }

protected:
    tFormsModel() = default;
};

// Its ROM-version class "FT 1": the two programs and the report.
class tFormsEcr : public tFormsModel {
    DECLARE_OBJ_CLASS(tFormsEcr);
    void Create(TComponent *AOwner) override;
    std::string GetRomName() override { return "FT 1"; }
    void GetModel(tEcr *&Ecr) override { Ecr = this; }

protected:
    tFormsEcr() = default;
};

using testsupport::RecordingPreviewer;

// A test with its own system root and data alias, the framework's and the
// test model's classes registered, the framework's forms registered,
// recorded dialogs and a manual clock at 3/4/2005 10:30; the process-wide
// handles are released afterwards.
class FormsTest : public ::testing::Test {
protected:
    FormsTest();
    ~FormsTest() override;

    std::unique_ptr<tEcr> newModel();
    // The text of a file under the data directory ("Program Exports\x.txt").
    std::string dataFile(const std::string &relative) const;
    bool dataFileExists(const std::string &relative) const;

    testsupport::TempRoot root_;
    testsupport::RecordingDialogs dialogs_;
    plat::ManualClock clock_;
    plat::Clock *previousClock_;
};

// Runs act once the next modal loop (or the current one) is running.
inline void whenShown(std::function<void()> act)
{
    QTimer::singleShot(0, std::move(act));
}

} // namespace fftest
