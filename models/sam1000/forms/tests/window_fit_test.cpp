// SAM1000 windows opened as the program opens them (shown, then activated):
// lists refilled after the window was shown still show their texts whole,
// the printer type shows every model whole, and the windows taller or wider
// than a screen keep a screen's size and scroll.
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QScrollArea>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "models/sam1000/forms/macro_form.h"
#include "models/sam1000/forms/tests/forms_fixture.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "testsupport/form_fit.h"

namespace {

class Sam1000WindowFit : public Sam1000Forms {
protected:
    Sam1000WindowFit() { showOnBind_ = true; }

    // The faults of the open form once the calls its activation queued ran.
    std::vector<std::string> faults()
    {
        QCoreApplication::sendPostedEvents();
        return testsupport::FormFitFaults(*form_);
    }

    // Adds a row to a program's table behind the open form's back.
    void addRow(const char *Cls, const Row &Values)
    {
        db::Table &t = prg(Cls).OpenPrgTable();
        t.Append();
        for (const auto &[column, value] : Values)
            t.FieldByName(column).SetValue(value);
        t.Post();
    }
};

// A pick list filled from another program's table: the window is shown and
// activated with "Not Assigned" alone, a longer entry comes meanwhile, and
// the next activation shows it whole.
TEST_F(Sam1000WindowFit, PickListsFilledAtActivationShowTheirLongestEntryWhole)
{
    struct Case {
        const char *Form, *Source, *List;
    };
    for (const Case c : {Case{"tEcrPrgSam1000Employee", "tEcrPrgSam1000JobCode", "cbxDesc1"},
                         Case{"tEcrPrgSam1000Recipe", "tEcrPrgSam1000Ingredient", "cbxDescList"}}) {
        SCOPED_TRACE(c.Form);
        fill(c.Source, {});
        openDetail(c.Form, {{{"Number", 1}}});
        EXPECT_EQ(faults(), std::vector<std::string>{});
        addRow(c.Source, {{"Number", 7}, {"Descriptor", "WWWWWWWWWWWW"}});
        form_->FormActivate();
        ASSERT_EQ(control<QComboBox>(c.List)->itemText(1), "WWWWWWWWWWWW");
        EXPECT_EQ(faults(), std::vector<std::string>{});
    }
}

// A macro whose steps are all PLUs shows its rows; a row turned to a
// function then lists the function names, each whole.
TEST_F(Sam1000WindowFit, AMacroRowTurnedToAFunctionShowsEveryFunctionNameWhole)
{
    Row row{{"Macro Num", 1}, {"Descriptor", "LUNCH"}};
    int step = 0;
    for (const char *column : {"FctnKey01", "FctnKey02", "FctnKey03", "FctnKey04", "FctnKey05", "FctnKey06",
                               "FctnKey07", "FctnKey08", "FctnKey09", "FctnKey10"})
        row.emplace_back(column, TfrmEcrPrgSam1000Macro::kPluBase + ++step);
    auto &form = static_cast<TfrmEcrPrgSam1000Macro &>(openDetail("tEcrPrgSam1000Macro", {row}));
    ASSERT_EQ(form.cbxStr[0]->currentText(), "PLU 1");
    EXPECT_EQ(faults(), std::vector<std::string>{});
    form.cbxOperation[0]->setCurrentIndex(0);
    ASSERT_EQ(form.cbxStr[0]->count(), 252);
    EXPECT_EQ(faults(), std::vector<std::string>{});
}

// Every printer model shows whole as the driver records are stepped through.
TEST_F(Sam1000WindowFit, ThePrinterTypeShowsEveryModelWhole)
{
    std::vector<Row> drivers;
    int number = 0;
    for (const char *model : {"SAMSUNG SRP-100", "SAMSUNG SRP-250/270", "SAMSUNG SRP-300/350", "CITIZEN 3541"})
        drivers.push_back({{"Number", ++number}, {"Descriptor", model}});
    openDetail("tEcrPrgSam1000PrntDrvr", drivers);
    for (int shown = 1; shown <= number; ++shown) {
        SCOPED_TRACE(shown);
        ASSERT_EQ(table_->FieldByName("Number").AsInteger(), shown);
        EXPECT_EQ(faults(), std::vector<std::string>{});
        control<QPushButton>("btnNext")->click();
    }
}

// The memory, general function and recipe windows keep a size that fits a
// 1024 x 768 screen; their controls, down to the last, scroll in it.
TEST_F(Sam1000WindowFit, WindowsLargerThanAScreenFitItAndScroll)
{
    const std::map<std::string, const char *> lastControl = {
        {"TfrmEcrPrgSam1000MemAlloc", "chkZTimeKeeping5"},
        {"TfrmEcrPrgSam1000MemAlloc324", "chkZTimeKeeping5"},
        {"TfrmEcrPrgSam1000MemAllocSend", "chkZTimeKeeping5"},
        {"TfrmEcrPrgSam1000MemAllocSend324", "chkZTimeKeeping5"},
        {"TfrmEcrPrgSam1000GenFunctionOpt", "dbeValueRange5"},
        {"TfrmEcrPrgSam1000Recipe", "dbeQuantity20"},
    };
    std::map<std::string, const char *> seen;
    walkMaintainedForms([&](tEcrPrg &, const std::string &Form) {
        const auto last = lastControl.find(Form);
        if (last == lastControl.end())
            return;
        SCOPED_TRACE(Form);
        seen.insert(*last);
        EXPECT_EQ(faults(), std::vector<std::string>{});
        EXPECT_LE(form_->width(), 1024);
        EXPECT_LE(form_->height(), 768);
        auto *scroll = control<QScrollArea>("scrClient");
        ASSERT_NE(scroll, nullptr);
        EXPECT_TRUE(scroll->widget()->isAncestorOf(control<QWidget>(last->second)));
    });
    EXPECT_EQ(seen, lastControl);
}

} // namespace
