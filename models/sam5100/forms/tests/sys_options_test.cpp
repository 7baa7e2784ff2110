/*
 * Exercises the system options form on a table holding a single row. The fixture fills the table,
 * binds a new form to it and keeps both in table_ and form_, and the checks reach the controls by
 * their object names. One test walks the columns and looks for the control of each; the other
 * works the choice lists, presses OK and reads the stored values back.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "models/sam5100/forms/sys_options.h"
#include "models/sam5100/forms/tests/forms_fixture.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

constexpr const char *kSysOptions = "tEcrPrgSam5100SysOptions";

class Sam5100SysOptions : public Sam5100Forms {
protected:
    TfrmEcrPrgSam5100SysOptions &openOptions(const Row &R)
    {
        fill(kSysOptions, {R});
        return static_cast<TfrmEcrPrgSam5100SysOptions &>(
            bind(new TfrmEcrPrgSam5100SysOptions, &prg(kSysOptions)));
    }
    void ok() const { form_->findChild<QPushButton *>("btnOK")->click(); }
};

TEST_F(Sam5100SysOptions, EveryColumnHasOneControlOnTheTwoPages)
{
    TfrmEcrPrgSam5100SysOptions &form = openOptions({});
    EXPECT_EQ(form.Caption(), "System Options");
    ASSERT_EQ(form.Notebook1->count(), 2);
    EXPECT_EQ(form.Notebook1->tabText(0), "Page One");
    EXPECT_EQ(form.Notebook1->tabText(1), "Page Two");
    int bound = 0, choices = 0;
    for (int i = 0; i < table_->FieldCount(); ++i) {
        // Control names are the column name without its blanks behind a prefix: "Allow Train" is
        // looked up as dbcAllowTrain, dbeAllowTrain and cbxAllowTrain.
        std::string name;
        for (char c : table_->Fields(i).FieldName())
            if (c != ' ')
                name += c;
        const int found = (form.findChild<QCheckBox *>(QString::fromStdString("dbc" + name)) != nullptr) +
                          (form.findChild<QLineEdit *>(QString::fromStdString("dbe" + name)) != nullptr);
        const bool choice = form.findChild<QComboBox *>(QString::fromStdString("cbx" + name)) != nullptr;
        // A column with no control gives 0 and one with two kinds of control gives 2, so both fail
        // here with the column's name.
        EXPECT_EQ(found + choice, 1) << table_->Fields(i).FieldName();
        bound += found;
        choices += choice;
    }
    EXPECT_EQ(bound, 87);
    EXPECT_EQ(choices, 6);
}

TEST_F(Sam5100SysOptions, ChoiceListsShowAndStoreTheirValues)
{
    // "Disable Level Key" stores a power of two by position: 0, 1 and 2 store 1, 2 and 4, so 3 and
    // 0 match no position. The other lists store the position itself. A value outside the list
    // shows nothing and must survive OK unchanged.
    const struct {
        const char *column;
        int stored;
        int shown;         // position shown, -1 none
        int pick;          // position chosen before OK, -1 none
        int expected;      // stored after OK
    } cases[] = {
        {"Disable Level Key", 4, 2, -1, 4},
        {"Disable Level Key", 4, 2, 1, 2},
        {"Disable Level Key", 1, 0, 2, 4},
        {"Disable Level Key", 3, -1, -1, 3},
        {"Disable Level Key", 0, -1, -1, 0},
        {"Printer Type", 6, 6, 7, 7},
        {"Perc And Tax Calc", 2, 2, 0, 0},
        {"Level Key", 9, -1, -1, 9},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + std::to_string(c.stored));
        TfrmEcrPrgSam5100SysOptions &form = openOptions({{c.column, c.stored}, {"Allow Train", false}});
        QComboBox *list = form.Choice(c.column);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->currentIndex(), c.shown);
        if (c.pick >= 0)
            list->setCurrentIndex(c.pick);
        // Changing a second column gives OK an edit to post even when the list is untouched, so
        // the rows with pick -1 do test that the old value is kept.
        form.findChild<QCheckBox *>("dbcAllowTrain")->click();
        ok();
        EXPECT_EQ(table_->State(), db::dsBrowse);
        EXPECT_EQ(table_->FieldByName(c.column).AsInteger(), c.expected);
        EXPECT_TRUE(table_->FieldByName("Allow Train").AsBoolean());
        // Ends this round's form before the next is bound; form and list must not be used after
        // it.
        delete form_.data();
    }
}

} // namespace
