// The forms of the SAM600 date/time parts and the logo form, headless
// through their named controls.
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <gtest/gtest.h>
#include <memory>

#include "foundation/settings.h"
#include "models/sam600/forms/logo_form.h"
#include "models/sam600/forms/part_forms.h"
#include "models/sam600/forms/registration.h"
#include "models/sam600/model.h"
#include "models/sam650/forms/tests/forms_fixture.h"
#include "platform/core/datetime.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/radio_group.h"

namespace {

// Runs each SAM600 part form against a freshly seeded program table: open() takes a program's
// class name and its rows, the test drives the form's edits and buttons, and table_ is then read
// back to see what was stored. Messages the forms raise collect in dialogs_, so a test clears them
// before the step whose messages it wants to count.
class Sam600PartForms : public Sam650Forms {
protected:
    // Classes and forms are registered before useModel() asks for a model by its class name; keep
    // that order when adding set-up steps.
    Sam600PartForms()
    {
        RegisterSam600Classes();
        RegisterSam600Forms();
        useModel("tEcrSam600V034");
    }

    // QLineEdit emits textEdited for user input only, not for setText(), so the signal is sent by
    // hand. Without it a form that stores while the user types would see nothing.
    void type(QLineEdit *Edit, const char *Text)
    {
        Edit->setText(Text);
        emit Edit->textEdited(Text);
    }

    // Reads one column of the row with the given number. Any edit still open is ended before
    // FindKey() moves the table, and the table is left on the row found, so later reads of table_
    // start from there. A missing row fails the test with its number printed.
    double valueOf(const char *Column, int Number)
    {
        table_->CheckBrowseMode();
        EXPECT_TRUE(table_->FindKey({Number})) << Number;
        return table_->FieldByName(Column).AsFloat();
    }
};

// Each key shows its PLU; a typed code is stored at once, Cancel keeps it;
// a key without a row gets one; text that is no number is said, not stored.
TEST_F(Sam600PartForms, TheNluFormStoresTheLinkedPluAsItIsTyped)
{
    // Only code 11 names a PLU here, which makes 77 on key 2 the unknown one.
    fill("tEcrPrgSam600Plu", {{{"Number", 1}, {"PLU Code", 11}, {"Description", "TEA"}}});
    auto &f = static_cast<TFrmEcrPrgSam600NLU &>(
        open("tEcrPrgSam600NLU", {{{"Number", 1}, {"PLU Code", 11}}, {{"Number", 2}, {"PLU Code", 77}}}));
    // The list shows all 80 keys although the table has two rows. List rows count from 0 and keys
    // from 1, so row 79 is "NLU 80" and setCurrentRow(1) below means key 2.
    EXPECT_EQ(f.lstNLU->count(), 80);
    EXPECT_EQ(f.lstNLU->item(79)->text(), "NLU 80");
    EXPECT_EQ(f.edtPLUNum->text(), "11");
    EXPECT_EQ(f.edtPLUName->text(), "TEA");
    EXPECT_FALSE(f.edtPLUName->isEnabled());
    EXPECT_EQ(f.edtPLUNum->maxLength(), 14);

    f.lstNLU->setCurrentRow(1);
    EXPECT_EQ(f.edtPLUNum->text(), "77");
    EXPECT_EQ(f.edtPLUName->text(), "Unknown PLU");
    type(f.edtPLUNum, "11");
    EXPECT_EQ(f.edtPLUName->text(), "TEA");
    EXPECT_EQ(valueOf("PLU Code", 2), 11);

    // Key 5 has no row yet. The twelve-digit code creates one and is too large for a 32-bit
    // integer, so it also shows that codes keep their full value. The "12x" that follows is
    // refused and must leave that stored code alone, as the check on key 5 further down confirms.
    f.lstNLU->setCurrentRow(4);
    EXPECT_EQ(f.edtPLUNum->text(), "");
    type(f.edtPLUNum, "123456789012");
    type(f.edtPLUNum, "12x");
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"'12x' is not a valid floating point value"});
    f.btnNext->click();
    f.lstNLU->setCurrentRow(2);
    type(f.edtPLUNum, "11");
    EXPECT_EQ(f.edtPLUName->text(), "TEA");
    // Cancel comes after key 3 was typed, yet 11 stays stored, because each keystroke has already
    // reached the table.
    f.btnCancel->click();
    EXPECT_EQ(valueOf("PLU Code", 3), 11);
    EXPECT_EQ(valueOf("PLU Code", 2), 11);
    EXPECT_EQ(valueOf("PLU Code", 5), 123456789012.0);
    // Two seeded rows plus the ones made for keys 3 and 5; merely visiting a key or refusing its
    // text adds none.
    EXPECT_EQ(table_->RecordCount(), 4);
}

// The five values up to their limit; OK writes all five (making the rows
// an empty table lacks), the first value over the limit stops OK. Cancel
// stores nothing and checks nothing.
TEST_F(Sam600PartForms, TareAndAgeLimitsAreCheckedBeforeAnythingIsStored)
{
    // Each case pairs a value that is accepted with one just or clearly beyond the limit: 9.999
    // passes and 10 fails for tare, 99 passes and 100 fails for age. The edit and column names are
    // kept as data so both forms run through the same steps.
    const struct {
        const char *cls, *edit, *column;
        const char *good, *bad;
        double stored;
        const char *message;
    } cases[] = {
        {"tEcrPrgSam600TareWt", "edtTare", "Tare Weight", "9.999", "10", 9.999,
         "Tare Weight can not be greater than 9.999"},
        {"tEcrPrgSam600TareWt", "edtTare", "Tare Weight", "2.5", "10.01", 2.5,
         "Tare Weight can not be greater than 9.999"},
        {"tEcrPrgSam600AgeVerification", "edtAge", "Age", "99", "100", 99, "Age Limit can not be greater than 99"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + c.bad);
        const std::string last = std::string(c.edit) + "5";
        // The QPointer turns null when the form is destroyed, which is how the test sees that
        // Cancel really freed it.
        QPointer<TFrmEcrPrgMntCtrl> cancelled = &static_cast<TFrmEcrPrgMntCtrl &>(open(c.cls, {}));
        control<QLineEdit>(last.c_str())->setText(c.bad);
        dialogs_.clear();
        cancelled->btnCancel->click();
        // A deleteLater() waits for an event loop, and none runs here, so the deferred deletes are
        // delivered explicitly before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(cancelled.isNull());
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{});
        EXPECT_EQ(table_->RecordCount(), 0);

        auto &f = open(c.cls, {});
        auto *fifth = control<QLineEdit>(last.c_str());
        ASSERT_NE(fifth, nullptr);
        EXPECT_EQ(fifth->text(), "0");
        EXPECT_EQ(fifth->maxLength(), 5);
        // Only the last of the five edits is bad. The first four hold a valid 0, so a form that
        // stored each value as it checked it would leave four rows behind; the count of 0 proves
        // the checks finish first.
        fifth->setText(c.bad);
        static_cast<TFrmEcrPrgMntCtrl &>(f).btnOK->click();
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(table_->RecordCount(), 0);

        fifth->setText(c.good);
        control<QLineEdit>((std::string(c.edit) + "2").c_str())->setText("1");
        static_cast<TFrmEcrPrgMntCtrl &>(f).btnOK->click();
        // The messages were not cleared after the refusal, so a size of 1 means the second OK
        // added none.
        EXPECT_EQ(dialogs_.messages().size(), 1u);
        EXPECT_EQ(table_->RecordCount(), 5);
        EXPECT_DOUBLE_EQ(valueOf(c.column, 5), c.stored);
        EXPECT_DOUBLE_EQ(valueOf(c.column, 2), 1);
        // Value 1 was never touched and still gets a row, holding the 0 its edit showed.
        EXPECT_DOUBLE_EQ(valueOf(c.column, 1), 0);
        // The form is deleted at the end of the case, before the next one opens its own.
        delete form_.data();
    }
    // With one row present, a refused OK must not create the four missing ones either. Age is read
    // as a whole number, so 1.5 fails as text before any limit applies.
    auto &f = open("tEcrPrgSam600AgeVerification", {{{"Number", 3}, {"Age", 21}}});
    EXPECT_EQ(control<QLineEdit>("edtAge3")->text(), "21");
    control<QLineEdit>("edtAge1")->setText("1.5");
    dialogs_.clear();
    static_cast<TFrmEcrPrgMntCtrl &>(f).btnOK->click();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"'1.5' is not a valid integer value"});
    EXPECT_EQ(table_->RecordCount(), 1);
}

// The limits, then the schedule: typed as HHMM, an entered one is active,
// an empty one none; an empty table gets its row.
TEST_F(Sam600PartForms, TheMiscellaneousFormChecksLimitsAndActivatesAnEnteredSchedule)
{
    auto &f = static_cast<TFrmEcrPrgSam600Misc &>(open("tEcrPrgSam600Misc", {}));
    EXPECT_EQ(f.edtDrawerLimit->text(), "");
    // Opening the form on an empty table adds no row; that waits until something is stored.
    EXPECT_EQ(table_->RecordCount(), 0);
    // Every row has one bad value, with the others valid or at their limit, so the message shows
    // which check stopped OK. 999999.991 is refused for a fraction of a cent over, and 2460
    // because its minutes run to 60.
    const struct {
        const char *drawer, *train, *change, *schedule;
        const char *message;
    } refused[] = {
        {"1000000", "0", "0", "", "The drawer limit can not exceed $999,999.99"},
        {"999999.99", "100000", "0", "", "The train password can not exceed 99999"},
        {"999999.99", "99999", "999999.991", "", "The check change can not exceed $999,999.99"},
        {"1", "1", "1", "2460", "'2460' is not a valid time"},
        {"1", "1", "1", "12345", "'12345' is not a valid time"},
        {"abc", "1", "1", "", "'abc' is not a valid floating point value"},
        // Below what the send's unsigned bytes write.
        {"-0.01", "1", "1", "", "Drawer Limit must be between 0.00 and 42949672.95"},
        {"1", "1", "-0.5", "", "Check Change must be between 0.00 and 42949672.95"},
    };
    // One form serves all the cases, so all four edits are set each time and nothing refused
    // earlier carries over.
    for (const auto &c : refused) {
        SCOPED_TRACE(c.message);
        dialogs_.clear();
        f.edtDrawerLimit->setText(c.drawer);
        f.edtTrain->setText(c.train);
        f.edtCheckChange->setText(c.change);
        f.edtSchedule->setText(c.schedule);
        f.btnOK->click();
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(table_->RecordCount(), 0);
    }
    dialogs_.clear();
    f.edtDrawerLimit->setText("150");
    f.edtTrain->setText("1234");
    f.edtCheckChange->setText("999999.99");
    // The last two digits are the minutes, so 907 is read as 9:07.
    f.edtSchedule->setText("907");
    // Next followed by OK must store into the same row, not append a second one.
    f.btnNext->click();
    f.btnOK->click();
    EXPECT_TRUE(dialogs_.messages().empty());
    table_->First();
    ASSERT_EQ(table_->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(table_->FieldByName("Drawer Limit").AsFloat(), 150);
    EXPECT_EQ(table_->FieldByName("Train Password").AsInteger(), 1234);
    EXPECT_DOUBLE_EQ(table_->FieldByName("Check Change").AsFloat(), 999999.99);
    // A time is a fraction of a day, 547 minutes of 1440 here, so it is compared with a small
    // tolerance rather than exactly.
    EXPECT_NEAR(table_->FieldByName("Schedule").AsDateTime(), plat::EncodeTime(9, 7, 0, 0), 1e-9);
    EXPECT_TRUE(table_->FieldByName("Schedule Active").AsBoolean());
    delete form_.data();

    auto &again = static_cast<TFrmEcrPrgSam600Misc &>(
        open("tEcrPrgSam600Misc", {{{"Drawer Limit", 150.5}, {"Schedule", plat::EncodeTime(13, 5, 0, 0)},
                                    {"Schedule Active", true}, {"Train Password", 7}}}));
    EXPECT_EQ(again.edtDrawerLimit->text(), "150.5");
    EXPECT_EQ(again.edtTrain->text(), "7");
    EXPECT_EQ(again.edtCheckChange->text(), "");
    EXPECT_EQ(again.edtSchedule->text(), "1305");
    // Clearing the schedule switches its flag off, while the check change that was blank stays
    // null instead of turning into 0.
    again.edtSchedule->setText("");
    again.btnOK->click();
    table_->First();
    ASSERT_EQ(table_->RecordCount(), 1);
    EXPECT_FALSE(table_->FieldByName("Schedule Active").AsBoolean());
    EXPECT_TRUE(table_->FieldByName("Check Change").IsNull());
    EXPECT_DOUBLE_EQ(table_->FieldByName("Drawer Limit").AsFloat(), 150.5);
    closeForm();

    // Opened from the program list, on the list's copy of the program and
    // the table of its own that copy opens: Next, then OK stores.
    std::unique_ptr<tEcrPrg> listed = model_->CopyPrgByName(prg("tEcrPrgSam600Misc").PrgName());
    // table_ now follows the copy's own table, and the form is opened on the copy rather than on
    // the model's program.
    useTable(listed->OpenPrgTable());
    auto &copied = static_cast<TFrmEcrPrgSam600Misc &>(openClass(listed->GetFormClass(), listed.get()));
    copied.edtTrain->setText("8");
    copied.btnNext->click();
    copied.btnOK->click();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{});
    closeForm();
    // The order matters: the form goes first, then the data source lets go of the table, and only
    // then is the copy that opened it destroyed.
    source_.setDataSet(nullptr);
    listed.reset();
    // Reading through the model's own program shows that the 8 reached the stored data and not
    // just the copy's view of it.
    db::Table &stored = prg("tEcrPrgSam600Misc").OpenPrgTable();
    ASSERT_EQ(stored.RecordCount(), 1);
    EXPECT_EQ(stored.FieldByName("Train Password").AsInteger(), 8);
}

// The send choice is the settings file's, shared by every SAM600 machine;
// a stored choice no item stands for is kept.
TEST_F(Sam600PartForms, TheDateFormStoresTheDateAndTheSendChoice)
{
    auto &f = static_cast<TFrmEcrPrgSam600DTFM &>(
        open("tEcrPrgSam600DtTm", {{{"Date", plat::EncodeDate(2004, 3, 5)}, {"Time", plat::EncodeTime(8, 30, 0, 0)}}}));
    EXPECT_EQ(f.rgSend->ItemIndex(), 1);
    // Qt takes a single ampersand in a button's text as a shortcut mark, so it is doubled to be
    // displayed once.
    EXPECT_EQ(f.rgSend->Items()[0], "Use Modified Date && Time for Sends");
    EXPECT_EQ(f.dtDate->date(), QDate(2004, 3, 5));
    EXPECT_EQ(f.dtTime->time(), QTime(8, 30));
    EXPECT_FALSE(f.dtSysDate->isEnabled());
    EXPECT_EQ(f.dtSysDate->date(), QDate::currentDate());
    f.rgSend->setItemIndex(0);
    f.dtDate->setDate(QDate(2006, 7, 8));
    f.dtTime->setTime(QTime(9, 15));
    f.btnOK->click();
    EXPECT_EQ(OpenSettings("DateTime600")->ReadInteger("SendType", 1), 0);
    table_->First();
    EXPECT_DOUBLE_EQ(table_->FieldByName("Date").AsDateTime(), plat::EncodeDate(2006, 7, 8));
    EXPECT_NEAR(table_->FieldByName("Time").AsDateTime(), plat::EncodeTime(9, 15, 0, 0), 1e-9);
    delete form_.data();

    // No item stands for 5, so the group shows no selection, index -1. OK must then skip the
    // write, or -1 would replace the user's 5.
    OpenSettings("DateTime600")->WriteInteger("SendType", 5);
    auto &odd = static_cast<TFrmEcrPrgSam600DTFM &>(open("tEcrPrgSam600DtTm", {}));
    EXPECT_EQ(odd.rgSend->ItemIndex(), -1);
    odd.btnOK->click();
    EXPECT_EQ(OpenSettings("DateTime600")->ReadInteger("SendType", 1), 5);
    EXPECT_EQ(table_->RecordCount(), 1);
}

// Three pages of 50-character lines bound to the logo's columns.
TEST_F(Sam600PartForms, TheLogoFormHasAPageForEachKindOfLine)
{
    auto &f = open("tEcrPrgSam600Logo", {{{"Preamble Desc 1", "WELCOME"}}});
    auto *pages = control<QTabWidget>("PageControl1");
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->count(), 3);
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(pages->tabText(1), "PostAmble");
    EXPECT_EQ(pages->widget(2)->findChild<QGroupBox *>()->title(), " Endorsement Message Line 1 - 10 ");
    EXPECT_EQ(control<QLineEdit>("DBEdit1")->text(), "WELCOME");
    // The bound edits end at DBEdit22, the tenth endorsement line.
    EXPECT_EQ(control<QLineEdit>("DBEdit23"), nullptr);
    auto *endorse10 = control<QLineEdit>("DBEdit22");
    ASSERT_NE(endorse10, nullptr);
    EXPECT_EQ(endorse10->maxLength(), 50);
    const std::string line(50, 'X');
    // One character more than the edit holds: QLineEdit cuts the text to its maxLength of 50, so
    // the Y is dropped before the column is written.
    endorse10->setText(QString::fromStdString(line + "Y"));
    emit endorse10->textEdited(endorse10->text());
    static_cast<TFrmEcrPrgMntCtrl &>(f).btnOK->click();
    table_->First();
    EXPECT_EQ(table_->FieldByName("Endorse Desc 10").AsString(), line);
    EXPECT_EQ(table_->FieldByName("Preamble Desc 1").AsString(), "WELCOME");
}

} // namespace
