/*
 * Two dialogs that edit one list of set lines in place, held by reference, so the caller's list
 * must outlive them. The browser shows one set at a time and opens the editor filled from that set
 * or from defaults. The editor turns its controls into a TAutoSetEdit and, once that is accepted,
 * appends the finished line to the list. The browser relies on this: it takes the old line out
 * before an edit, puts it back when the edit is not confirmed, and counts the list again
 * afterwards. Nothing here writes a file.
 */
#include "automation/forms/auto_set_forms.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "automation/calendar_routines.h"
#include "foundation/forms/bar_list_box.h"
#include "platform/core/dialogs.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/help.h"
#include "platform/ui/text.h"

namespace {

constexpr const char *kAutoSetHelpTopic = "setup__cal_func_auto_sched_set";
constexpr unsigned kPaleGreen = 14084567;

// The colour number has red in its low byte and blue in its high one, while a style sheet wants
// red first, so the outer bytes change places: 0x0000FF becomes ff0000. The padding restores
// leading zeros that the number text drops, as 0xFF0000 turns into "ff" and then "0000ff".
TBarListBox *barList(QWidget *Parent, const char *Name)
{
    auto *list = new TBarListBox(Parent, Name);
    list->setStyleSheet(QString("QListWidget { background: #%1; }").arg(QString::number(
        (kPaleGreen & 0xFF) << 16 | (kPaleGreen & 0xFF00) | kPaleGreen >> 16, 16).rightJustified(6, '0')));
    return list;
}

QDate toQDate(plat::TDateTime Date)
{
    const plat::DateParts p = plat::DecodeDate(Date);
    return QDate(p.year, p.month, p.day);
}

plat::TDateTime fromQDate(const QDate &Date)
{
    return plat::EncodeDate(Date.year(), Date.month(), Date.day());
}

// Top to bottom, which becomes the order of the names in the set.
std::vector<std::string> itemsOf(const QListWidget *List)
{
    std::vector<std::string> items;
    for (int i = 0; i < List->count(); ++i)
        items.push_back(ui::fromQt(List->item(i)->text()));
    return items;
}

// Clearing the list also loses its selected row.
void setItems(QListWidget *List, const std::vector<std::string> &Items)
{
    List->clear();
    for (const std::string &item : Items)
        List->addItem(ui::toQt(item));
}

void error(const char *Text)
{
    plat::dialogs().MessageDlg(Text, plat::MsgDlgType::Error, plat::mbOK);
}

} // namespace

// Editor -------------------------------------------------------------------------------

TfrmAutoSchedule::TfrmAutoSchedule(std::vector<std::string> &AutoSets, QWidget *Owner)
    : ui::Form(Owner, "frmAutoSchedule", "Auto Schedule options", 520, 420), FAutoSets(AutoSets)
{
    // Widgets are created with the form or one of its boxes as parent, which deletes them with it,
    // so there is no clean-up by hand.
    auto *layout = new QVBoxLayout(this);
    auto *lists = new QHBoxLayout;
    lstAllSchedules = barList(this, "lstAllSchedules");
    lstSchedulesInSet = barList(this, "lstSchedulesInSet");
    btnAddSchedule = ui::newButton(this, "btnAddSchedule", ">");
    btnRemoveSchedule = ui::newButton(this, "btnRemoveSchedule", "<");
    btnClearSchedules = ui::newButton(this, "btnClearSchedules", "Clear");
    auto *left = new QVBoxLayout;
    left->addWidget(ui::newLabel(this, "Label1", "Available schedules:", lstAllSchedules));
    left->addWidget(lstAllSchedules);
    auto *middle = new QVBoxLayout;
    for (QPushButton *b : {btnAddSchedule, btnRemoveSchedule, btnClearSchedules})
        middle->addWidget(b);
    auto *right = new QVBoxLayout;
    right->addWidget(ui::newLabel(this, "Label2", "Current set:", lstSchedulesInSet));
    right->addWidget(lstSchedulesInSet);
    lists->addLayout(left);
    lists->addLayout(middle);
    lists->addLayout(right);
    layout->addLayout(lists);
    cbxStartDate = new QDateEdit(this);
    cbxStartDate->setObjectName("cbxStartDate");
    cbxEndDate = new QDateEdit(this);
    cbxEndDate->setObjectName("cbxEndDate");
    for (QDateEdit *d : {cbxStartDate, cbxEndDate})
        d->setDisplayFormat("M/d/yyyy");
    auto *dates = new QHBoxLayout;
    dates->addWidget(ui::newLabel(this, "Label3", "Starting date", cbxStartDate));
    dates->addWidget(cbxStartDate);
    dates->addWidget(ui::newLabel(this, "Label4", "Ending date", cbxEndDate));
    dates->addWidget(cbxEndDate);
    layout->addLayout(dates);
    auto *modeBox = ui::newGroupBox(this, "gbxMode", "");
    auto *modes = new QHBoxLayout(modeBox);
    rgpDaily = ui::newRadioButton(modeBox, "rgpDaily", "Daily");
    rgpWeekly = ui::newRadioButton(modeBox, "rgpWeekly", "Weekly");
    rgpMonthly = ui::newRadioButton(modeBox, "rgpMonthly", "Monthly");
    for (QRadioButton *r : {rgpDaily, rgpWeekly, rgpMonthly})
        modes->addWidget(r);
    layout->addWidget(modeBox);
    // The variants sit in a box of their own because Qt makes radio buttons exclusive among those
    // with the same parent; in one box with the modes, choosing a variant would clear the mode.
    auto *variantBox = ui::newGroupBox(this, "gbxDaily", "");
    auto *variants = new QHBoxLayout(variantBox);
    rgpEveryday = ui::newRadioButton(variantBox, "rgpEveryday", "Everyday");
    rgpWeekdays = ui::newRadioButton(variantBox, "rgpWeekdays", "Weekday");
    rgpEveryNDays = ui::newRadioButton(variantBox, "rgpEveryNDays", "Every");
    spnNumDays = new QSpinBox(variantBox);
    spnNumDays->setObjectName("spnNumDays");
    // Starts at 2, since an interval of a single day is what the Everyday button stands for.
    spnNumDays->setRange(2, 99);
    spnNumDays->setValue(3);
    for (QWidget *w : std::initializer_list<QWidget *>{rgpEveryday, rgpWeekdays, rgpEveryNDays, spnNumDays})
        variants->addWidget(w);
    variants->addWidget(ui::newLabel(variantBox, "lblDays", "days"));
    layout->addWidget(variantBox);
    auto *rules = new QHBoxLayout;
    spnNumWeeks = new QSpinBox(this);
    spnNumWeeks->setObjectName("spnNumWeeks");
    spnNumWeeks->setRange(2, 52);
    spnNumWeeks->setValue(2);
    spnDayOfMonth = new QSpinBox(this);
    spnDayOfMonth->setObjectName("spnDayOfMonth");
    spnDayOfMonth->setRange(1, 31);
    spnDayOfMonth->setValue(1);
    rules->addWidget(spnNumWeeks);
    rules->addWidget(spnDayOfMonth);
    layout->addLayout(rules);
    auto *days = new QHBoxLayout;
    // Sunday first, the order of the weekday mask in a set line; the same index is used for the
    // Days of a TAutoSetEdit.
    const char *names[] = {"cbxSunday", "cbxMonday", "cbxTuesday", "cbxWednesday", "cbxThursday", "cbxFriday", "cbxSaturday"};
    const char *captions[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    for (std::size_t i = 0; i < 7; ++i) {
        cbxDays[i] = ui::newCheckBox(this, names[i], captions[i]);
        days->addWidget(cbxDays[i]);
    }
    layout->addLayout(days);
    btnOK = ui::newButton(this, "btnOK", "OK");
    btnCancel = ui::newButton(this, "btnCancel", "Cancel");
    btnHelp = ui::newButton(this, "btnHelp", "Help");
    ui::addButtonRow(layout, {btnOK, btnCancel, btnHelp});

    ui::onClick(btnAddSchedule, [this] { btnAddScheduleClick(); });
    ui::onClick(btnRemoveSchedule, [this] { btnRemoveScheduleClick(); });
    ui::onClick(btnClearSchedules, [this] { lstSchedulesInSet->clear(); });
    for (QRadioButton *r : {rgpDaily, rgpWeekly, rgpMonthly})
        ui::onClick(r, [this] { modeClick(); });
    for (QRadioButton *r : {rgpEveryday, rgpWeekdays, rgpEveryNDays})
        ui::onClick(r, [this] { variantClick(); });
    ui::onClick(btnOK, [this] { btnOKClick(); });
    setButtonModalResult(btnCancel, plat::mrCancel);
    ui::onClick(btnHelp, [] { ui::showHelp(kAutoSetHelpTopic); });
    // modeClick is called directly so that the visible controls match the button from the start,
    // without counting on setChecked to run the click handler.
    rgpDaily->setChecked(true);
    modeClick();
}

TfrmAutoSchedule::~TfrmAutoSchedule() = default;

// The order matters: modeClick clears the day boxes and goes back to the Weekday variant, so the
// variant and the days are set after it. A mode other than 2 or 3 shows as Daily.
void TfrmAutoSchedule::Prefill(const std::vector<std::string> &Names, const TAutoSetEdit &Edit)
{
    setItems(lstAllSchedules, Names);
    setItems(lstSchedulesInSet, Edit.Set);
    cbxStartDate->setDate(toQDate(Edit.Start));
    cbxEndDate->setDate(toQDate(Edit.End));
    (Edit.Mode == 2 ? rgpWeekly : Edit.Mode == 3 ? rgpMonthly : rgpDaily)->setChecked(true);
    modeClick();
    if (Edit.Mode == 1) {
        (Edit.Variant == TAutoSetEdit::Everyday    ? rgpEveryday
         : Edit.Variant == TAutoSetEdit::EveryNDays ? rgpEveryNDays
                                                     : rgpWeekdays)
            ->setChecked(true);
        variantClick();
    }
    // A spin box pulls a value outside its range to the nearest end, so a NumDays of 1 would show
    // as 2.
    spnNumDays->setValue(Edit.NumDays);
    spnNumWeeks->setValue(Edit.NumWeeks);
    spnDayOfMonth->setValue(Edit.DayOfMonth);
    for (std::size_t i = 0; i < 7; ++i)
        cbxDays[i]->setChecked(Edit.Days[i]);
}

// Reads the hidden and disabled controls as well, so the fields that do not belong to the chosen
// mode are filled too and Mode tells which ones count.
TAutoSetEdit TfrmAutoSchedule::Edit() const
{
    TAutoSetEdit edit;
    edit.Set = itemsOf(lstSchedulesInSet);
    edit.Start = fromQDate(cbxStartDate->date());
    edit.End = fromQDate(cbxEndDate->date());
    edit.Mode = rgpWeekly->isChecked() ? 2 : rgpMonthly->isChecked() ? 3 : 1;
    edit.Variant = rgpEveryday->isChecked()     ? TAutoSetEdit::Everyday
                   : rgpEveryNDays->isChecked() ? TAutoSetEdit::EveryNDays
                                                : TAutoSetEdit::Weekday;
    edit.NumDays = spnNumDays->value();
    edit.NumWeeks = spnNumWeeks->value();
    edit.DayOfMonth = spnDayOfMonth->value();
    for (std::size_t i = 0; i < 7; ++i)
        edit.Days[i] = cbxDays[i]->isChecked();
    return edit;
}

void TfrmAutoSchedule::btnAddScheduleClick()
{
    const int row = lstAllSchedules->currentRow();
    if (row < 0) {
        error("No item selected");
        return;
    }
    // AddToAutoSet works on a copy of the names, and the list box is refilled when it reports
    // true; otherwise the box and its selection stay untouched.
    std::vector<std::string> set = itemsOf(lstSchedulesInSet);
    if (AddToAutoSet(set, ui::fromQt(lstAllSchedules->item(row)->text())))
        setItems(lstSchedulesInSet, set);
}

void TfrmAutoSchedule::btnRemoveScheduleClick()
{
    const int row = lstSchedulesInSet->currentRow();
    if (row < 0) {
        error("No item selected");
        return;
    }
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete lstSchedulesInSet->takeItem(row);
}

// Shows the controls of the chosen mode and resets the days. The ticks are cleared at each call,
// also when the mode already chosen is clicked again.
void TfrmAutoSchedule::modeClick()
{
    const bool daily = rgpDaily->isChecked(), weekly = rgpWeekly->isChecked(), monthly = rgpMonthly->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{rgpEveryday, rgpWeekdays, rgpEveryNDays, spnNumDays})
        w->setVisible(daily);
    spnNumWeeks->setVisible(weekly);
    spnDayOfMonth->setVisible(monthly);
    for (QCheckBox *c : cbxDays) {
        c->setVisible(!monthly);
        c->setChecked(false);
        // An earlier Everyday or Every choice may have left the boxes disabled, and weekly mode
        // needs them enabled. For daily mode variantClick decides again below.
        c->setEnabled(true);
    }
    if (daily) {
        rgpWeekdays->setChecked(true);
        variantClick();
    }
}

// Switches the boxes on or off without touching their ticks, so going to Everyday and back to
// Weekday keeps the days chosen.
void TfrmAutoSchedule::variantClick()
{
    const bool weekday = rgpWeekdays->isChecked();
    for (QCheckBox *c : cbxDays)
        c->setEnabled(weekday);
    spnNumDays->setEnabled(rgpEveryNDays->isChecked());
}

void TfrmAutoSchedule::btnOKClick()
{
    const TAutoSetEdit edit = Edit();
    // An empty text means the edit is accepted. On a refusal the dialog stays open with its input
    // and the list is not changed.
    const std::string refusal = AutoSetEditError(edit);
    if (!refusal.empty()) {
        error(refusal.c_str());
        return;
    }
    // The line goes to the end of the list, also when an existing set is being edited;
    // btnEditClick has removed the old line by then.
    FAutoSets.push_back(AutoSetLine(edit));
    setModalResult(plat::mrOk);
}

// Browser ------------------------------------------------------------------------------

TAutoBrowser::TAutoBrowser(std::vector<std::string> &AutoSets, std::vector<std::string> Names, QWidget *Owner)
    : ui::Form(Owner, "AutoBrowser", "Auto scheduled sets browser", 460, 360), FAutoSets(AutoSets),
      FNames(std::move(Names))
{
    // New and Edit open the editor through this callable, and Edit takes what it returns as the
    // modal result.
    RunEditor = [](TfrmAutoSchedule &Editor) { return Editor.ShowModal(); };
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    btnPrev = new QToolButton(this);
    btnPrev->setObjectName("btnPrev");
    btnPrev->setArrowType(Qt::LeftArrow);
    edtCurrentSet = ui::newEdit(this, "edtCurrentSet");
    edtCurrentSet->setReadOnly(true);
    btnNext = new QToolButton(this);
    btnNext->setObjectName("btnNext");
    btnNext->setArrowType(Qt::RightArrow);
    top->addWidget(btnPrev);
    top->addWidget(edtCurrentSet, 1);
    top->addWidget(btnNext);
    layout->addLayout(top);
    lstSchedulesInSet = barList(this, "lstSchedulesInSet");
    mmoDescription = new QPlainTextEdit(this);
    mmoDescription->setObjectName("mmoDescription");
    mmoDescription->setReadOnly(true);
    auto *middle = new QHBoxLayout;
    middle->addWidget(lstSchedulesInSet);
    middle->addWidget(mmoDescription, 1);
    layout->addLayout(middle);
    layout->addWidget(
        ui::newLabel(this, "lblInstruct", "Use the arrow keys to move between the sets, New to create a new set"));
    btnNew = ui::newButton(this, "btnNew", "New");
    btnEdit = ui::newButton(this, "btnEdit", "Edit");
    btnDelete = ui::newButton(this, "btnDelete", "Delete");
    btnClose = ui::newButton(this, "btnClose", "Close");
    btnHelp = ui::newButton(this, "btnHelp", "Help");
    ui::addButtonRow(layout, {btnNew, btnEdit, btnDelete, btnClose, btnHelp});
    ui::onClick(btnPrev, [this] { Move(-1); });
    ui::onClick(btnNext, [this] { Move(1); });
    ui::onClick(btnNew, [this] { btnNewClick(); });
    ui::onClick(btnEdit, [this] { btnEditClick(); });
    ui::onClick(btnDelete, [this] { btnDeleteClick(); });
    setButtonModalResult(btnClose, plat::mrOk);
    ui::onClick(btnHelp, [] { ui::showHelp(kAutoSetHelpTopic); });
    FCount = int(FAutoSets.size());
    // FCurrent counts from 1, with 0 for an empty list, so the line shown is at FCurrent - 1.
    FCurrent = FCount > 0 ? 1 : 0;
    showSet();
}

TAutoBrowser::~TAutoBrowser() = default;

// Redraws everything from FCurrent and FCount, so both must fit the list before the call; each
// handler that changes the list counts it again first.
void TAutoBrowser::showSet()
{
    edtCurrentSet->setText(ui::toQt("Set " + std::to_string(FCurrent) + " of " + std::to_string(FCount)));
    lstSchedulesInSet->clear();
    mmoDescription->clear();
    if (FCurrent > 0) {
        // Lists the names that are still schedules, in the order of FNames rather than of the
        // set's key; names without a schedule are not shown.
        for (int position : AutoSetScheduleIndexes(FAutoSets, FCurrent - 1, FNames))
            lstSchedulesInSet->addItem(ui::toQt(FNames[std::size_t(position)]));
        for (const std::string &line : AutoSetDescription(FAutoSets[std::size_t(FCurrent - 1)]))
            mmoDescription->appendPlainText(ui::toQt(line));
    }
    btnPrev->setEnabled(FCurrent > 1);
    // Also right for an empty list, where both are 0 and the button is disabled.
    btnNext->setEnabled(FCurrent != FCount);
    btnDelete->setEnabled(FCount > 0);
}

void TAutoBrowser::Move(int Step)
{
    // The lower end drops to 0 for an empty list, because clamp needs a low end no greater than
    // the high one. On set 3 of 3 a step forward stays at 3.
    FCurrent = std::clamp(FCurrent + Step, FCount > 0 ? 1 : 0, FCount);
    showSet();
}

// The editor's result is not needed, since the list itself tells whether a line was added. Either
// way the last set is shown: the new one after OK, the one that was last before after Cancel, and
// 0 when there is none.
void TAutoBrowser::btnNewClick()
{
    TfrmAutoSchedule editor(FAutoSets, this);
    TAutoSetEdit edit;
    edit.Start = edit.End = plat::Date();
    editor.Prefill(FNames, edit);
    RunEditor(editor);
    FCount = int(FAutoSets.size());
    FCurrent = FCount;
    showSet();
}

// An edited set moves to the end: set 2 of 3 comes back as set 3, and the former third becomes the
// second. After Cancel the line returns to its old position and FCurrent still points to it.
void TAutoBrowser::btnEditClick()
{
    if (FCurrent == 0) {
        error("No sets available!");
        return;
    }
    const std::size_t index = std::size_t(FCurrent - 1);
    // A copy, because the erase below destroys the element and the line is needed again after
    // Cancel.
    const std::string line = FAutoSets[index];
    TfrmAutoSchedule editor(FAutoSets, this);
    // Done before the erase, so anything raised while the line is read or shown leaves the list
    // whole.
    editor.Prefill(FNames, AutoSetEditOf(line, FNames));
    FAutoSets.erase(FAutoSets.begin() + std::ptrdiff_t(index));
    if (RunEditor(editor) == plat::mrOk) {
        // The editor has just appended its line, so the size is the new set's number counted from
        // 1.
        FCurrent = int(FAutoSets.size());
    } else {
        FAutoSets.insert(FAutoSets.begin() + std::ptrdiff_t(index), line);
    }
    FCount = int(FAutoSets.size());
    showSet();
}

void TAutoBrowser::btnDeleteClick()
{
    if (FCurrent == 0)
        return;
    if (plat::dialogs().MessageDlg("Are you sure you want to delete this AutoSchedSets set?",
                                   plat::MsgDlgType::Confirmation, plat::mbYesNo) != plat::mrYes)
        return;
    FAutoSets.erase(FAutoSets.begin() + FCurrent - 1);
    FCount = int(FAutoSets.size());
    // After deleting the last of 3 sets, 2 is less than 3 and the new last set is shown. After
    // deleting an earlier one FCurrent stays, and the set that moved up into its place is shown.
    if (FCount == 0 || FCount < FCurrent)
        FCurrent = FCount;
    showSet();
}
