// The macro editors, headless: steps shown as operation, number and name,
// a row's choice stored as its code, and codes no list holds kept as they
// were.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "models/sam1000/forms/macro_form.h"
#include "models/sam1000/forms/tests/forms_fixture.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

// Opens the macro detail form on seeded rows, works its combo boxes by page and row, and checks
// both what the boxes show and what the table holds afterwards. A test seeds step codes through
// open, turns pages, makes choices, presses OK and reads the result back with step. The form shows
// one page of steps at a time, so several tests leave a page before OK to prove that its choices
// survive. The form and table are shared through the fixture, and open must come before the other
// helpers.
class Sam1000MacroForm : public Sam1000Forms {
protected:
    TfrmEcrPrgSam1000Macro &open(const Row &Steps)
    {
        Row row{{"Macro Num", 1}, {"Descriptor", "LUNCH"}};
        row.insert(row.end(), Steps.begin(), Steps.end());
        return static_cast<TfrmEcrPrgSam1000Macro &>(openDetail("tEcrPrgSam1000Macro", {row}));
    }
    QComboBox *box(const char *Kind, int Row) const
    {
        // The form's boxes are named by kind and row, so "cbxStr" and 2 give "cbxStr2". The row is
        // the position on the page, not the step number.
        return control<QComboBox>((std::string(Kind) + std::to_string(Row)).c_str());
    }
    void page(int Page) { static_cast<TfrmEcrPrgSam1000Macro &>(*form_).cbxDisplayChange(Page); }
    void ok() { control<QPushButton>("btnOK")->click(); }
    int step(const char *Column) const
    {
        // Goes back to the first macro before reading, because the form may have left the table on
        // another record.
        table_->First();
        return table_->FieldByName(Column).AsInteger();
    }
};

TEST_F(Sam1000MacroForm, AStepShowsItsOperationNumberAndName)
{
    // The codes carry their number as an offset: WLU n is 867 + n, so 872 is WLU 5, and PLU n is
    // 511 + n, so 518 is PLU 7. Code 18 is the plain function CASH.
    open({{"FctnKey12", 872}, {"FctnKey13", 518}, {"FctnKey14", 18}});
    EXPECT_EQ(control<QLabel>("Label1")->text(), "Key 1");
    page(1);
    EXPECT_EQ(control<QLabel>("Label2")->text(), "Key 12");
    EXPECT_EQ(box("cbxOperation", 2)->currentText(), "WLU");
    EXPECT_EQ(box("cbxNum", 2)->currentText(), "5");
    EXPECT_EQ(box("cbxStr", 2)->currentText(), "WLU 5");
    EXPECT_EQ(box("cbxStr", 3)->currentText(), "PLU 7");
    EXPECT_EQ(box("cbxStr", 4)->currentText(), "CASH");
    EXPECT_EQ(box("cbxStr", 4)->count(), 252);
}

// A choice made on a row, the page then left or not: the step's stored code.
struct Choice {
    const char *Name;
    // Page counts from 0 and Row from 1, with ten rows to a page, so the step is Page * 10 + Row:
    // page 4, row 1 is FctnKey41.
    int Page, Row;
    int Operation;         // -1: the row's operation is left
    const char *Kind;      // "cbxStr" or "cbxNum"
    const char *Entry;
    // Where this differs from Page, the choice has to be kept when its page is left, not just when
    // OK is pressed.
    int PageAtOk;
    const char *Column;
    int Stored;
};

class Sam1000MacroChoice : public Sam1000MacroForm, public ::testing::WithParamInterface<Choice> {};

TEST_P(Sam1000MacroChoice, IsStoredAsTheStepsCode)
{
    const Choice &c = GetParam();
    open({});
    page(c.Page);
    // The operation is set before the entry because it decides what the row offers. Index 1 is PLU
    // and 2 is WLU; PLU with no entry chosen stores 511, the code just below PLU 1.
    if (c.Operation >= 0)
        box("cbxOperation", c.Row)->setCurrentIndex(c.Operation);
    if (c.Kind)
        box(c.Kind, c.Row)->setCurrentText(c.Entry);
    page(c.PageAtOk);
    ok();
    EXPECT_EQ(step(c.Column), c.Stored);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, Sam1000MacroChoice,
    ::testing::Values(Choice{"PluNotAssigned", 0, 1, 1, nullptr, nullptr, 0, "FctnKey01", 511},
                      Choice{"PluByName", 0, 1, 1, "cbxStr", "PLU 7", 0, "FctnKey01", 518},
                      Choice{"WluByName", 0, 1, 2, "cbxStr", "WLU 7", 0, "FctnKey01", 874},
                      Choice{"PluByNumber", 0, 1, 1, "cbxNum", "7", 0, "FctnKey01", 518},
                      Choice{"PluOnTheLastPageOkOnTheFirst", 4, 1, 1, "cbxStr", "PLU 7", 0, "FctnKey41", 518},
                      Choice{"WluNumberOkOnAnotherPage", 2, 1, 2, "cbxNum", "5", 0, "FctnKey21", 872},
                      Choice{"Cash", 4, 1, -1, "cbxStr", "CASH", 4, "FctnKey41", 18},
                      Choice{"OperationAloneThenAnotherPage", 0, 3, 1, nullptr, nullptr, 1, "FctnKey03", 511}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST_F(Sam1000MacroForm, CodesNoListHoldsAreKeptUnlessTheRowIsChanged)
{
    for (const char *rom : {"tEcrSam1000V388", "tEcrSam1000V335"}) {
        SCOPED_TRACE(rom);
        useModel(rom);
        // Code 300 is shown as a PLU and 1100 as a WLU, yet neither matches an entry, so their
        // name boxes have no selection. FctnKey11 lies on the second page.
        auto &f = open({{"FctnKey01", 252}, {"FctnKey02", 300}, {"FctnKey03", 1100}, {"FctnKey04", 7},
                        {"FctnKey11", 253}});
        const bool v324 = std::string(rom) == "tEcrSam1000V335";
        EXPECT_EQ(std::string(f.metaObject()->className()),
                  v324 ? "TfrmEcrPrgSam1000Macro324" : "TfrmEcrPrgSam1000Macro");
        EXPECT_EQ(box("cbxOperation", 1)->currentText(), "Function");
        EXPECT_EQ(box("cbxStr", 1)->currentText(), v324 ? "NEXT DOLLAR" : "");
        EXPECT_EQ(box("cbxOperation", 2)->currentText(), "PLU");
        EXPECT_EQ(box("cbxStr", 2)->currentIndex(), -1);
        EXPECT_EQ(box("cbxOperation", 3)->currentText(), "WLU");
        EXPECT_EQ(box("cbxStr", 3)->currentIndex(), -1);
        // Showing another page, coming back and pressing OK must not write the empty selections
        // over the stored codes.
        page(1);
        page(0);
        ok();
        for (const auto &[column, code] :
             {std::pair{"FctnKey01", 252}, {"FctnKey02", 300}, {"FctnKey03", 1100}, {"FctnKey04", 7},
              {"FctnKey11", 253}, {"FctnKey05", 0}})
            EXPECT_EQ(step(column), code) << column;
        delete form_.data();
    }
}

TEST_F(Sam1000MacroForm, APageShownAgainShowsTheStepsChosen)
{
    open({{"FctnKey03", 18}});
    // This "PLU" is an entry of the function list with its own code, 167. It is not the PLU
    // operation, whose codes start at 511.
    box("cbxStr", 3)->setCurrentText("PLU");
    page(1);
    page(0);
    EXPECT_EQ(box("cbxStr", 3)->currentText(), "PLU");
    ok();
    EXPECT_EQ(step("FctnKey03"), 167);
}

TEST_F(Sam1000MacroForm, TheNextButtonStoresThisMacroAndShowsTheNext)
{
    auto &f = static_cast<TfrmEcrPrgSam1000Macro &>(
        openDetail("tEcrPrgSam1000Macro", {{{"Macro Num", 1}, {"FctnKey01", 5}}, {{"Macro Num", 2}, {"FctnKey01", 871}}}));
    box("cbxStr", 1)->setCurrentText("CASH");
    page(2);
    // Next stores the CASH choice although its page is no longer shown, moves to macro 2 and
    // returns to the first page, where 871 reads as WLU 4.
    f.NextButtonClick();
    EXPECT_EQ(box("cbxStr", 1)->currentText(), "WLU 4");
    EXPECT_EQ(control<QLabel>("Label1")->text(), "Key 1");
    table_->First();
    EXPECT_EQ(table_->FieldByName("FctnKey01").AsInteger(), 18);
}

} // namespace
