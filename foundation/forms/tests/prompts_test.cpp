/*
 * Runs the prompts as a user would, with recorded dialogs in place of real ones and settings under
 * a temporary root. ShowModal blocks, so the clicks are queued by a zero timer beforehand and run
 * inside the modal loop; the result and the stored name are checked after it returns.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "foundation/settings.h"
#include "foundation/settings_keys.h"
#include "platform/db/aliases.h"
#include "platform/ui/controls.h"
#include "platform/ui/held_window.h"
#include "foundation/forms/change_file.h"
#include "foundation/forms/get_string.h"
#include "foundation/forms/open_table.h"
#include "testsupport/chosen_name.h"
#include "testsupport/recording_dialogs.h"
#include "testsupport/temp_root.h"

namespace {

class Prompts : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so the temporary root is already in place
    // when the alias is made.
    Prompts() { db::EnsureDataAlias(); }
    static std::string storedName()
    {
        return OpenSettings(SettingKeys::InventoryFileName.Section)->Read(SettingKeys::InventoryFileName);
    }
    testsupport::TempRoot root_;
    testsupport::RecordingDialogs dialogs_;
};

TEST_F(Prompts, ChangeFileNameStoresTheChosenFile)
{
    TfrmChangeFile form;
    EXPECT_EQ(form.Caption(), "Change File Name");
    EXPECT_TRUE(ui::textOf(form.edtOutFile).empty());

    // An empty name is refused and the prompt stays.
    int result = -1;
    // One callback plays the whole visit: OK on an empty edit, then Browse, then OK again. Only
    // the last click may end ShowModal.
    QTimer::singleShot(0, [&] {
        form.btnOK->click();
        EXPECT_TRUE(form.isVisible());
        // The answer has no extension, so the edit has to show the added ".DTA".
        dialogs_.answerFile("C:\\Brisco\\STORE");
        form.btnBrowse->click();
        EXPECT_EQ(ui::textOf(form.edtOutFile), "C:\\Brisco\\STORE.DTA");
        form.btnOK->click();
    });
    result = form.ShowModal();
    EXPECT_EQ(result, plat::mrOk);
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Please enter a File Name"});
    EXPECT_EQ(storedName(), "C:\\Brisco\\STORE.DTA");
}

// The settings keep the inventory file's name as 8-bit text.
TEST_F(Prompts, ChangeFileNameTakesAChosenFileWindows1252CanName)
{
    TfrmChangeFile form;
    // A name already in the edit lets an untouched edit be told from a changed one.
    ui::setTextOf(form.edtOutFile, "C:\\X.DTA");
    testsupport::ExpectChosenNameKeptAsText(
        dialogs_, "STORE", ".DTA", "the settings keep the inventory file's name as 8-bit Windows-1252 text",
        [&] { form.btnBrowse->click(); }, [&] { return ui::textOf(form.edtOutFile); });
}

TEST_F(Prompts, CancelLeavesTheStoredName)
{
    TfrmChangeFile form;
    ui::setTextOf(form.edtOutFile, "C:\\X.DTA");
    QTimer::singleShot(0, [&] { form.btnCancel->click(); });
    EXPECT_EQ(form.ShowModal(), plat::mrCancel);
    // The answer when no name has been stored: the text in the edit was not written on Cancel.
    EXPECT_EQ(storedName(), "NO FILE ON RECORD");
}

TEST_F(Prompts, OpeningTablesShowsItsTwoLines)
{
    // The form's destructor is protected, so it cannot be a plain local like the other prompts.
    const ui::HeldWindow<TfrmOpenTable> wait;
    EXPECT_EQ(wait->Caption(), "Opening Tables");
    EXPECT_EQ(ui::textOf(wait->findChild<QLabel *>("Label1")), "Opening Tables.");
    EXPECT_EQ(ui::textOf(wait->findChild<QLabel *>("Label2")), "Please Wait...");
}

TEST_F(Prompts, EditAnswersItsTextAfterOkOnly)
{
    for (const bool ok : {true, false}) {
        TGetString form;
        EXPECT_EQ(form.Caption(), "Edit");
        EXPECT_EQ(ui::textOf(form.findChild<QLabel *>("Label1")), "Enter new caption:");
        QTimer::singleShot(0, [&] {
            // Checked inside the modal loop, because the focus is set as the form is shown.
            EXPECT_EQ(form.focusWidget(), form.edtString);
            ui::setTextOf(form.edtString, "Night close");
            (ok ? form.btnOK : form.btnCancel)->click();
        });
        EXPECT_EQ(form.ShowModal(), ok ? plat::mrOk : plat::mrCancel);
        // The text remains after Cancel too, so a caller has to go by the modal result and not by
        // the edit.
        EXPECT_EQ(ui::textOf(form.edtString), "Night close");
    }
}

} // namespace
