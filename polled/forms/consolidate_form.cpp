/*
 * Collects the ranges for summing one report class over many polls, and runs that sum. The ranges
 * dialog hands out its values only after OK has parsed and compared them. RunConsolidation then
 * takes them with the clicked poll, stores the sum as a temporary poll, previews it, exports it if
 * asked and removes it. A status window accompanies the run: each stage goes through one check
 * that shows its text, lets waiting messages in and reports whether the run may go on. Code after
 * such a check must not run once it has answered false.
 */
#include "polled/forms/consolidate_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/table_backup.h"
#include "framework/ecr_rpt.h"
#include "framework/poll_report.h"
#include "platform/core/dialogs.h"
#include "platform/core/string_to_number.h"
#include "platform/core/waits.h"
#include "platform/db/aliases.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/text.h"
#include "polled/poll_export.h"

namespace {

// Carries over year, month and day alone; a time of day in the value is dropped.
QDate toQDate(plat::TDateTime value)
{
    const plat::DateParts d = plat::DecodeDate(value);
    return QDate(d.year, d.month, d.day);
}

// Built from the calendar parts, so the ranges get plain dates without a time of day.
plat::TDateTime fromQDate(const QDate &date)
{
    return plat::EncodeDate(date.year(), date.month(), date.day());
}

// Accepts a text only when the number reaches to its end: "12" gives 12, "12x" is refused. Value
// is left untouched on failure. A number too long for long long comes back from strtoll as its
// limit, which the 32-bit check then refuses.
bool readInteger(const QLineEdit *Edit, std::int32_t &Value)
{
    const std::string text = ui::textOf(Edit);
    char *end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // The test for an empty text is needed: strtoll would return 0 with end at the terminator, and
    // the field would pass as 0.
    if (text.empty() || *end != '\0' || v < INT32_MIN || v > INT32_MAX)
        return false;
    Value = std::int32_t(v);
    return true;
}

QDateEdit *newDateEdit(QWidget *Parent, const char *Name)
{
    auto *edit = new QDateEdit(Parent);
    edit->setObjectName(Name);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat("M/d/yyyy");
    edit->setDate(toQDate(plat::Date()));
    return edit;
}

} // namespace

TfrmConsolidate::TfrmConsolidate(QWidget *Owner) : ui::Form(Owner, "frmConsolidate", "Consolidation Ranges", 420, 300)
{
    setCentredOnScreen(true);
    auto *layout = new QVBoxLayout(this);
    // Adds one titled group below the earlier ones, so the order of the calls is the order on the
    // screen.
    auto panel = [&](const char *name, const char *caption, std::initializer_list<std::pair<const char *, QWidget *>> rows) {
        QGroupBox *box = ui::newGroupBox(this, name, caption);
        auto *form = new QFormLayout(box);
        for (const auto &[label, control] : rows)
            form->addRow(ui::newLabel(box, "", label, control), control);
        layout->addWidget(box);
    };
    // The edits are created as children of the dialog; addRow later moves each into its group box.
    BeginDate = newDateEdit(this, "BeginDate");
    StopDate = newDateEdit(this, "StopDate");
    edtFirstStore = ui::newEdit(this, "edtFirstStore");
    edtLastStore = ui::newEdit(this, "edtLastStore");
    edtFirstMachine = ui::newEdit(this, "edtFirstMachine");
    edtLastMachine = ui::newEdit(this, "edtLastMachine");
    // The entry's text, not its index, goes into the ranges, so rewording an entry also changes
    // the value the poll selection receives.
    cbxType = ui::newComboBox(this, "cbxType", {"ALL", "X", "Z"});
    cbxArea = ui::newComboBox(this, "cbxArea", {"ALL", "AREA 1", "AREA 2", "AREA 3", "AREA 4", "AREA 5"});
    panel("pnlDate", "Date Range", {{"Start Date", BeginDate}, {"End Date", StopDate}});
    panel("pnlStore", "Store Range", {{"First Store", edtFirstStore}, {"Last Store", edtLastStore}});
    panel("pnlMachine", "Machine Range", {{"First Machine", edtFirstMachine}, {"Last Machine", edtLastMachine}});
    panel("pnlPollInfo", "Poll Info", {{"Poll Type", cbxType}, {"Poll Area", cbxArea}});
    cbxExport = ui::newCheckBox(this, "cbxExport", "Export To File");
    layout->addWidget(cbxExport);
    btnOK = ui::newButton(this, "btnOK", "OK");
    btnCancel = ui::newButton(this, "btnCancel", "Cancel");
    ui::addButtonRow(layout, {btnOK, btnCancel});
    // Only Cancel closes by itself. OK goes through btnOKClick, which sets the modal result once
    // the ranges pass.
    setButtonModalResult(btnCancel, plat::mrCancel);
    ui::onClick(btnOK, [this] { btnOKClick(); });
}

// Fills a local copy and stores it in FRanges at the end, so refused input leaves the earlier
// ranges alone. Equal ends are allowed: stores 4 to 4 pass, 4 to 1 do not.
void TfrmConsolidate::btnOKClick()
{
    TConsolidateRanges r;
    r.BeginDate = fromQDate(BeginDate->date());
    r.StopDate = fromQDate(StopDate->date());
    r.PollType = ui::textOf(cbxType);
    r.PolledArea = ui::textOf(cbxArea);
    // The four reads stand before the comparisons, so these compare numbers that were really
    // parsed.
    if (!readInteger(edtFirstStore, r.FirstStore) || !readInteger(edtLastStore, r.LastStore) ||
        !readInteger(edtFirstMachine, r.FirstMachine) || !readInteger(edtLastMachine, r.LastMachine) ||
        r.LastMachine < r.FirstMachine || r.LastStore < r.FirstStore || r.StopDate < r.BeginDate) {
        plat::dialogs().ShowMessage("Options Not OK");
        return;
    }
    FRanges = r;
    setModalResult(plat::mrOk);
}

TfrmStatus::TfrmStatus(QWidget *Owner) : ui::Form(Owner, "frmStatus", "Consolidation Status", 360, 90)
{
    setCentredOnScreen(true);
    // The window frees itself on closing, so it has to be created with new and not on the stack.
    setCloseAction(ui::CloseAction::Free);
    auto *layout = new QVBoxLayout(this);
    lblStatus = ui::newLabel(this, "lblStatus", "");
    QFont large = lblStatus->font();
    large.setPixelSize(16);
    lblStatus->setFont(large);
    layout->addWidget(lblStatus, 1);
    brProgress = new QProgressBar(this);
    brProgress->setObjectName("brProgress");
    brProgress->setRange(0, 100);
    brProgress->hide();
    layout->addWidget(brProgress);
}

// The bar shows that work goes on, not how much is left: 99 goes to 100, and the next step puts it
// back to 0.
void TfrmStatus::Step()
{
    brProgress->setValue(brProgress->value() >= 100 ? 0 : brProgress->value() + 1);
}

// The messages processed here may include the window's own close, so a caller has to check for
// that before going on.
void TfrmStatus::SetStatus(const std::string &Text)
{
    ui::setTextOf(lblStatus, Text);
    plat::Application::ProcessMessages();
}

void RunConsolidation(const TPollRow &Clicked, const TConsolidateRanges &Ranges, bool Export, bool ZeroSkipRows,
                      const std::function<plat::FilePath()> &ChooseFile, TTableBackup &Backup)
{
    auto *status = new TfrmStatus;
    status->Show();
    // Each step is shown while messages are processed: the status window's
    // close, the main window's or a signal ends the consolidation there,
    // its temporary poll removed, nothing more shown or asked.
    const ui::FormWork work(*status);
    // Ended is asked twice: before the text is set, because the window may have been closed during
    // the work since the last step, and after it, because SetStatus lets messages in.
    const auto step = [&](const std::string &Text) {
        if (work.Ended())
            return false;
        status->SetStatus(Text);
        return !work.Ended();
    };
    // The window closes however the consolidation ends.
    const struct TCloseStatus {
        TfrmStatus *Status;
        ~TCloseStatus() { Status->Close(); }
    } closeStatus{status};
    if (!step("Starting Consolidation..."))
        return;
    ZeroSkip = ZeroSkipRows;
    // Done before this run stores its own temporary poll, which therefore cannot be among those
    // removed.
    RemoveLeftoverConsolidations();
    if (!step("Retrieving Report Object..."))
        return;
    const TPollReport report(Clicked.MachineId, Clicked.EcrRptClass, Clicked.EcrClass);
    if (!step("Initializing Report Table...") || !step("Retrieving Qualifing Polls..."))
        return;
    // Checked before anything is stored, so empty ranges end with a message and leave nothing to
    // clean up.
    if (QualifyingPolls(Clicked, Ranges).empty()) {
        plat::dialogs().ShowMessage("No reports of selected type in these ranges.");
        return;
    }
    if (!step("Adding Report Fields To SQL...") || !step("Adding Poll IDs To SQL...") ||
        !step("Adding Group By's To SQL...") || !step("Creating New Report Record..."))
        return;
    status->brProgress->show();
    // From here on the early returns and exceptions rely on this object's destructor to remove the
    // stored poll.
    TTemporaryPoll temporary(report.Rpt(), Clicked, Ranges, [&] {
        status->Step();
    });
    // One message for each column that failed; the preview still follows.
    for (std::size_t i = 0; i < temporary.ColumnErrors().size(); ++i)
        plat::dialogs().ShowMessage("Error writing to SQL table");
    if (!step("Finding Appropriate Descriptors...") || !step("Displaying Report..."))
        return;
    report.Rpt().Present(false, temporary.PollId());
    if (Export) {
        if (!step("Preparing To Export..."))
            return;
        // The file is asked for after the preview. An empty name skips the export but not the
        // removal below.
        const plat::FilePath file = ChooseFile();
        if (!file.Text().empty())
            ExportPoll(Backup, temporary.Row(), ReadExportFormat(), file, true);
    }
    if (!step("Deleting Temporary Report...") || !step("Closing Tables..."))
        return;
    temporary.Remove();
}
