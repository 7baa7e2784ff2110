/*
 * Shows and saves the program's preferences on two pages, General and Samsung Options. The
 * constructor builds the controls and then fills them, taking the retry numbers and waiting time
 * from the history manager's queue and the rest from several groups of settings. Nothing is
 * written back until btnOKClick(), which stores the values, passes the queue its three numbers and
 * closes the dialog. The buttons for the modem properties and for clearing the history act at
 * once, so Cancel does not undo what they did.
 */
#include "shell/forms/preferences.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "comms/forms/comm_setup.h"
#include "comms/history.h"
#include "foundation/settings.h"
#include "foundation/settings_keys.h"
#include "framework/forms/merlow_edit.h"
#include "platform/core/dialogs.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/text.h"
#include "shell/effector.h"

namespace {

// Builds a number field that starts at 0. Mask and upper bound have to agree in width: "00" goes
// with 99 for the retries, "000" with 999 for the waiting time.
TMerlowEdit *retryEdit(QWidget *Parent, const char *Name, const char *Mask, const char *High)
{
    auto *edit = new TMerlowEdit(Parent, Name);
    edit->setEditMask(Mask);
    edit->setRangeLow("0");
    edit->setRangeHigh(High);
    return edit;
}

} // namespace

TfrmFiles::TfrmFiles(QWidget *Owner) : ui::Form(Owner, "frmFiles", "Preferences", 480, 330)
{
    setCentredOnScreen(true);
    auto *layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    layout->addWidget(PageControl1);

    tsGeneral = new QWidget;
    tsGeneral->setObjectName("tsGeneral");
    auto *general = new QFormLayout(tsGeneral);
    // The position in this list is what gets stored as the export format: "Poll ID" is 0 and
    // "Food-Trak" is 4. Reordering the entries or inserting one would change the meaning of
    // settings already saved, so new formats belong at the end.
    cmbExportType = ui::newComboBox(tsGeneral, "cmbExportType",
                                    {"Poll ID", "Location - (Store #, Machine #, Date and Z Counter)",
                                     "Report Type - (Report Type, Location)", "Area - (Location, Report Area)",
                                     "Food-Trak"});
    general->addRow(ui::newLabel(tsGeneral, "lblExportType", "Report File Export Type", cmbExportType), cmbExportType);
    cbAppendCommErr = ui::newCheckBox(tsGeneral, "cbAppendCommErr", "Append to CommErr log");
    general->addRow(cbAppendCommErr);
    edtInitRetry = retryEdit(tsGeneral, "edtInitRetry", "00", "99");
    edtDefRetry = retryEdit(tsGeneral, "edtDefRetry", "00", "99");
    edtWaitTime = retryEdit(tsGeneral, "edtWaitTime", "000", "999");
    general->addRow(ui::newLabel(tsGeneral, "lblInitRetry", "Initial Retries", edtInitRetry), edtInitRetry);
    general->addRow(ui::newLabel(tsGeneral, "lblDefRetry", "Deferred Retries", edtDefRetry), edtDefRetry);
    auto *wait = new QHBoxLayout;
    wait->addWidget(edtWaitTime);
    wait->addWidget(ui::newLabel(tsGeneral, "lblSec", "sec"));
    general->addRow(ui::newLabel(tsGeneral, "lblWaitTime", "Time between Attempts", edtWaitTime), wait);
    cbCalendarActive = ui::newCheckBox(tsGeneral, "cbCalendarActive", "Calendar Is Active");
    general->addRow(cbCalendarActive);
    QGroupBox *modem = ui::newGroupBox(tsGeneral, "gbModemSetup", "Modem Setup");
    auto *modemLayout = new QHBoxLayout(modem);
    btnProperties = ui::newButton(modem, "btnProperties", "&Properties");
    modemLayout->addWidget(btnProperties);
    general->addRow(modem);
    PageControl1->addTab(tsGeneral, "General");

    tsSamsung = new QWidget;
    tsSamsung->setObjectName("tsSamsung");
    auto *samsung = new QFormLayout(tsSamsung);
    cbHeaders = ui::newCheckBox(tsSamsung, "cbHeaders", "File has Column Headers");
    cbDefault = ui::newCheckBox(tsSamsung, "cbDefault", "Use Register Default for New PLUs");
    // Stored by position too, so the order of these entries has to stay as it is.
    cmbListing = ui::newComboBox(tsSamsung, "cmbListing",
                                 {"Item Listing 1: AutoNum, PLU Num, PLU Name, Price 1",
                                  "Item Listing 2: PLU Num, PLU Name, Price 1",
                                  "Item Listing 3: PLU Num, PLU Name, Price 1, Group Num"});
    samsung->addRow(cbHeaders);
    samsung->addRow(cbDefault);
    samsung->addRow(ui::newLabel(tsSamsung, "lblListing", "Listing Options", cmbListing), cmbListing);
    // A single ampersand marks the access key H, a doubled one shows as a plain "&".
    btnClearHistory = ui::newButton(tsSamsung, "btnClearHistory", "Clear &History && Pending");
    samsung->addRow(btnClearHistory);
    PageControl1->addTab(tsSamsung, "Samsung Options");

    btnOK = ui::newButton(this, "btnOK", "&OK");
    btnCancel = ui::newButton(this, "btnCancel", "&Cancel");
    ui::addButtonRow(layout, {btnOK, btnCancel});
    // Cancel only needs its modal result. OK gets none here, because btnOKClick() has to save
    // first and sets the result itself.
    setButtonModalResult(btnCancel, plat::mrCancel);
    ui::onClick(btnOK, [this] { btnOKClick(); });
    ui::onClick(btnProperties, [this] { btnPropertiesClick(); });
    ui::onClick(btnClearHistory, [this] { btnClearHistoryClick(); });

    // Becomes entry 5, after the five given above. It has to be added before the stored index is
    // applied on the next line, or a saved 5 would select nothing.
    cmbExportType->addItem(ui::toQt("DenView500 (PLU Only)"));
    cmbExportType->setCurrentIndex(static_cast<int>(OpenSettings("ExportFormat")->Read(SettingKeys::ExportFormat)));
    cbAppendCommErr->setChecked(OpenSettings("History")->Read(SettingKeys::AppendCommErr));
    tHistory &queue = HistoryManager();
    // These three come from the queue itself, so the dialog shows the numbers the queue reports,
    // not a separate reading of the settings.
    edtInitRetry->setAsInteger(queue.GetInitRetry());
    edtDefRetry->setAsInteger(queue.GetDefRetry());
    edtWaitTime->setAsInteger(queue.GetWaitTime());
    cbCalendarActive->setChecked(OpenSettings("CalendarFiles")->Read(SettingKeys::CalendarActive));
    const auto samsungSettings = OpenSettings("SamsungExport");
    // Reads by the bare key with an explicit false, so a missing value leaves the box unchecked
    // whatever default the key may carry.
    cbHeaders->setChecked(samsungSettings->ReadBool(SettingKeys::SamsungHeaders.Key, false));
    cbDefault->setChecked(samsungSettings->Read(SettingKeys::SamsungDefault));
    cmbListing->setCurrentIndex(static_cast<int>(samsungSettings->Read(SettingKeys::SamsungListingIndex)));
    // The dialog opens on the General page, so pressing OK straight away leaves the Samsung
    // settings unwritten.
    PageControl1->setCurrentWidget(tsGeneral);
}

void TfrmFiles::btnOKClick()
{
    // The Samsung values are written only if that page is in front when OK is pressed; the General
    // values are written in either case.
    const bool samsungShowing = PageControl1->currentWidget() == tsSamsung;
    // Each number is read from its field once, so the settings and the queue receive the same
    // value.
    const std::int32_t initRetry = static_cast<std::int32_t>(edtInitRetry->AsInteger());
    const std::int32_t defRetry = static_cast<std::int32_t>(edtDefRetry->AsInteger());
    const std::int32_t waitTime = static_cast<std::int32_t>(edtWaitTime->AsInteger());
    {
        // The block releases this settings object before the queue is addressed.
        const auto history = OpenSettings("History");
        history->Write(SettingKeys::InitRetry, initRetry);
        history->Write(SettingKeys::DefRetry, defRetry);
        history->Write(SettingKeys::WaitTime, waitTime);
        history->Write(SettingKeys::AppendCommErr, cbAppendCommErr->isChecked());
    }
    tHistory &queue = HistoryManager();
    // The queue has to be told as well as the settings, since the constructor fills these fields
    // from the queue the next time the dialog opens.
    queue.SetInitRetry(initRetry);
    queue.SetDefRetry(defRetry);
    queue.SetWaitTime(waitTime);
    OpenSettings("ExportFormat")->Write(SettingKeys::ExportFormat, cmbExportType->currentIndex());
    OpenSettings("CalendarFiles")->Write(SettingKeys::CalendarActive, cbCalendarActive->isChecked());
    if (samsungShowing) {
        const auto samsung = OpenSettings("SamsungExport");
        samsung->Write(SettingKeys::SamsungListingIndex, cmbListing->currentIndex());
        samsung->Write(SettingKeys::SamsungHeaders, cbHeaders->isChecked());
        samsung->Write(SettingKeys::SamsungDefault, cbDefault->isChecked());
    }
    // Set last: if one of the writes throws, the dialog does not end with an OK result.
    setModalResult(plat::mrOk);
}

void TfrmFiles::btnPropertiesClick()
{
    // Modal and local, so the device window is gone again when this method returns.
    TfmDialingDevice device(this);
    device.ShowModal();
}

void TfrmFiles::btnClearHistoryClick()
{
    plat::Dialogs &d = plat::dialogs();
    // Anything but Yes, including closing the message, leaves without touching the files.
    if (d.MessageDlg("This will clear your History and Pending files. Are you sure you want to do this?",
                     plat::MsgDlgType::Warning, plat::mbYesNo) != plat::mrYes)
        return;
    // A second, separate Yes is required, because the clearing below cannot be taken back by the
    // dialog's Cancel.
    if (d.MessageDlg("This process is IRREVERSIBLE. Are you sure you want to do delete these files?",
                     plat::MsgDlgType::Warning, plat::mbYesNo) != plat::mrYes)
        return;
    HistoryManager().ClearHistoryAndPending();
    // Reached only when the clearing returned without an exception.
    d.ShowMessage("Your History && Pending files have been cleared");
}
