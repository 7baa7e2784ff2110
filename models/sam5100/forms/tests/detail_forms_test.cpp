/*
 * Opens the family's cashier, group and descriptor forms on small in-memory rows and checks what
 * they show, what reaches the record and which messages appear. Each test goes through the
 * fixture: open() supplies the rows and the form, control() finds a control by name, table_ is the
 * record behind it and dialogs_ collects the messages. Tests that open several forms delete the
 * current one before opening the next.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "models/sam5100/forms/tests/forms_fixture.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "testsupport/typed_entry.h"

namespace {

using Sam5100DetailForms = Sam5100Forms;

// Checks the four entries against one table of expected text, length limit and read-only state.
TEST_F(Sam5100DetailForms, TheCashierFormShowsTheClerkAndEditsCodeDrawerAndDescriptor)
{
    TFrmEcrPrgMnt &form = open("tEcrPrgSam5100Cashier",
                               {{{"Clerk Num", 4}, {"Descriptor", "ANN"}, {"Secret Code", 1234}, {"Drawer Num", 2}}});
    EXPECT_EQ(form.objectName(), "FrmEcrPrgSam5100CashierFm");
    EXPECT_EQ(form.Caption(), "Cashier");
    const struct {
        const char *name, *text;
        int maxLength;
        bool readOnly;
    } edits[] = {
        {"dbeClerkNum", "4", 0, true},
        {"dbeSecretCode", "1234", 6, false},
        {"dbeDrawerNum", "2", 1, false},
        {"dbeDescriptor", "ANN", 12, false},
    };
    for (const auto &e : edits) {
        SCOPED_TRACE(e.name);
        auto *edit = control<QLineEdit>(e.name);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), e.text);
        EXPECT_EQ(edit->isReadOnly(), e.readOnly);
        // The length limit matters only where the clerk can type, so the 0 given for the read-only
        // clerk number is not compared.
        if (!e.readOnly) {
            EXPECT_EQ(edit->maxLength(), e.maxLength);
        }
    }
}

TEST_F(Sam5100DetailForms, TheGroupFormStoresItsFlagsAndWarnsOfAGroupOutsideOneToTwenty)
{
    open("tEcrPrgSam5100Groups", {{{"Group Number", 5}, {"Not Add To Grp Ttl", false}, {"KP Item", true}}});
    // Group 5 lies within the range and must open without a message, the counterpart of the two
    // cases below.
    EXPECT_TRUE(dialogs_.messages().empty());
    EXPECT_TRUE(control<QCheckBox>("dbcKPItem")->isChecked());
    // The record is checked straight after the click, without OK: the box writes its flag as it is
    // toggled.
    control<QCheckBox>("dbcNotAddToGrpTtl")->click();
    EXPECT_TRUE(table_->FieldByName("Not Add To Grp Ttl").AsBoolean());
    EXPECT_EQ(control<QCheckBox>("dbcNotAddToGrpTtl")->text(), "Not Add to Group Total");

    delete form_.data();
    // The numbers just outside either end of 1 to 20. Here the stored number is wrong, so the
    // warning comes from opening the form and not from typing.
    for (int group : {0, 21}) {
        dialogs_.clear();
        open("tEcrPrgSam5100Groups", {{{"Group Number", group}}});
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Range of Groups is 1-20"}) << group;
        delete form_.data();
    }
}

// The register numbers its 20 groups by their place: a group number
// typed outside 1 to 20 is refused as it is typed and again at OK, the
// form staying open with the number typed; Cancel leaves the row as stored.
TEST_F(Sam5100DetailForms, TheGroupFormRefusesAGroupNumberTheRegisterHasNoPlaceFor)
{
    // One number well outside the range and the nearest one beyond each end.
    for (const char *typed : {"25", "0", "21"}) {
        SCOPED_TRACE(typed);
        // Two rows, so that the count at the end can show that nothing was added or lost. The form
        // stands on the first one.
        TFrmEcrPrgMnt &form = open("tEcrPrgSam5100Groups", {{{"Group Number", 1}, {"KP Item", true}},
                                                            {{"Group Number", 2}, {"KP Item", false}}});
        // Needed for the later isVisible check, which could not hold for a form that was never
        // shown.
        form.show();
        auto *number = control<QLineEdit>("dbeGroupNumber");
        dialogs_.clear();
        enterText(*number, typed);
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Group Number must be between 1 and 20"});
        EXPECT_EQ(number->text().toStdString(), typed);
        // Emptied again so that the next check sees only the message that OK itself raises.
        dialogs_.clear();
        form.findChild<QPushButton *>("btnOK")->click();
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Group Number must be between 1 and 20"});
        EXPECT_TRUE(form.isVisible()) << "the form stays open";
        EXPECT_EQ(number->text().toStdString(), typed);
        // Cancel has to drop the refused number: the record must read 1 again, with its flag still
        // set.
        form.findChild<QPushButton *>("btnCancel")->click();
        EXPECT_EQ(table_->FieldByName("Group Number").AsInteger(), 1);
        EXPECT_TRUE(table_->FieldByName("KP Item").AsBoolean());
        EXPECT_EQ(table_->RecordCount(), 2);
        delete form_.data();
    }
}

} // namespace

namespace {

// Runs the same steps on three forms that differ in class, form name and number column, and
// expects a descriptor limit of 12 in each.
TEST_F(Sam5100DetailForms, TheDescriptorFormsEditNumberAndDescriptor)
{
    const struct {
        const char *cls, *numberColumn, *form, *caption;
    } cases[] = {
        {"tEcrPrgSam5100CashierDesc", "Clerk Num", "FrmEcrPrgSam5100CashierDescFm", "Cashier Descriptor"},
        {"tEcrPrgSam5100GroupDesc", "Group Number", "FrmEcrPrgSam5100GroupDescFm", "Group Descriptors"},
        {"tEcrPrgSam5100PLUDesc", "PLU Number", "FrmEcrPrgSam5100PLUDescFm", "PLU Descriptors"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cls);
        TFrmEcrPrgMnt &form = open(c.cls, {{{c.numberColumn, 7}, {"Descriptor", "OLD"}}});
        EXPECT_EQ(form.objectName(), c.form);
        EXPECT_EQ(control<QLineEdit>("dbeDescriptor")->text(), "OLD");
        EXPECT_EQ(control<QLineEdit>("dbeDescriptor")->maxLength(), 12);
        // Selects the old text so that the typed letters replace "OLD" instead of being added to
        // it.
        control<QLineEdit>("dbeDescriptor")->selectAll();
        QTest::keyClicks(control<QLineEdit>("dbeDescriptor"), "NEW");
        form.findChild<QPushButton *>("btnOK")->click();
        EXPECT_EQ(table_->FieldByName("Descriptor").AsString(), "NEW");
        // The number must still be 7 after OK, which shows that only the descriptor was changed.
        EXPECT_EQ(table_->FieldByName(c.numberColumn).AsInteger(), 7);
        delete form_.data();
    }
}

} // namespace
