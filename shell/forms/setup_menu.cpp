/*
 * Lays out a window of six buttons whose clicks go to TdmEffector methods through shell::Effect,
 * Schedules and Calendar by way of click methods that hold their button disabled during the call,
 * the other four directly.
 */
#include "shell/forms/setup_menu.h"

#include <QGridLayout>
#include <QPushButton>

#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "shell/effector.h"

namespace {

// Disables a button while its action runs, enabling it again on every path.
void whileDisabled(QPushButton *Button, const std::function<void()> &Action)
{
    Button->setEnabled(false);
    try {
        Action();
    } catch (...) {
        // An exception skips the enabling at the end, so it is done here before the rethrow passes
        // the failure on.
        Button->setEnabled(true);
        throw;
    }
    // Button is used again once Action has run, so it must outlive the action.
    Button->setEnabled(true);
}

} // namespace

TfmSetup::TfmSetup(QWidget *Owner) : ui::Form(Owner, "fmSetup", "Setup Menu", 360, 160)
{
    setCentredOnScreen(true);
    auto *grid = new QGridLayout(this);
    btnSchedules = ui::newButton(this, "btnSchedules", "&Schedules");
    btnMachines = ui::newButton(this, "btnMachines", "&Machines");
    btnScripts = ui::newButton(this, "btnScripts", "Sc&ripts");
    btnExports = ui::newButton(this, "btnExports", "&Exports");
    btnPreferences = ui::newButton(this, "btnPreferences", "&Preferences");
    btnCalendar = ui::newButton(this, "btnCalendar", "&Calendar");
    int index = 0;
    for (QPushButton *b : {btnSchedules, btnMachines, btnScripts, btnExports, btnPreferences, btnCalendar}) {
        // Fills rows of three in list order: btnPreferences, index 4, lands in row 4 / 3 = 1,
        // column 4 % 3 = 1.
        grid->addWidget(b, index / 3, index % 3);
        ++index;
    }
    using E = shell::TdmEffector;
    ui::onClick(btnSchedules, [this] { btnSchedulesClick(); });
    ui::onClick(btnMachines, [] { shell::Effect(&E::DoMachineMaint); });
    ui::onClick(btnScripts, [] { shell::Effect(&E::ScriptMaint); });
    ui::onClick(btnExports, [] { shell::Effect(&E::DoExports); });
    ui::onClick(btnPreferences, [] { shell::Effect(&E::DoFileNames); });
    ui::onClick(btnCalendar, [this] { btnCalendarClick(); });
    addShortCut("CloseMenu", QKeySequence("Alt+X"), [this] { Close(); });
}

void TfmSetup::btnSchedulesClick()
{
    whileDisabled(btnSchedules, [] { shell::Effect(&shell::TdmEffector::DoSchedMaint); });
}

void TfmSetup::btnCalendarClick()
{
    // The button is disabled only until Effect returns, not for work that might go on after it.
    whileDisabled(btnCalendar, [] { shell::Effect(&shell::TdmEffector::RunCalendar); });
}
