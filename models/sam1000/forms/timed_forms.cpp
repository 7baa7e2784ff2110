/*
 * Describes eight forms purely as data and registers them in one call. Each entry of timedForms
 * ties a form class name to its titles and an array of controls; five entries also name a check
 * box and the controls it switches. Control names are the link between the arrays, so a name in a
 * switched list has to match one in the control array of the same form.
 */
#include "models/sam1000/forms/declared_forms.h"

// The forms of rows that switch something on at a time of day: the four
// time-activated programs, shift times and the period programs. Their times
// show in time edits; an "Enable" box greys the controls it switches.
namespace sam1000 {

namespace {

using K = TDtlControl;

// "True" comes first, so a position in this list is not the truth value: 0 stands for True and 1
// for False.
const char *const trueFalse[] = {"True", "False"};
const char *const ircWords[] = {"Stand Alone", "IRC All"};

// The seven days take rows 0 to 6 of column 1, beside the form's own fields in column 0. The macro
// has no trailing comma, so whoever splices it into an array adds the comma when more controls
// follow.
#define SAM1000_WEEK                                                                                           \
    {"chkSun", "Sun", K::Check, "Sunday", 0, 1}, {"chkMon", "Mon", K::Check, "Monday", 1, 1},                 \
        {"chkTue", "Tue", K::Check, "Tuesday", 2, 1}, {"chkWed", "Wed", K::Check, "Wednesday", 3, 1},         \
        {"chkThur", "Thur", K::Check, "Thursday", 4, 1}, {"chkFri", "Fri", K::Check, "Friday", 5, 1},         \
        {"chkSat", "Sat", K::Check, "Saturday", 6, 1}
// Number, time and enable box plus the week make ten controls, shared by the four time-activated
// programs; a change here reaches all of them.
#define SAM1000_ACTIVATED                                                                                      \
    {"dbeNumber", "Number", K::Display, "Level Number", 0, 0}, {"dtpTime", "Time", K::Time, "Activate Time", 1, 0}, \
        {"chkEnable", "Enable", K::Check, "Enable", 2, 0}, SAM1000_WEEK

// Serves both the keyboard level and the price level form.
const K level[] = {SAM1000_ACTIVATED};
// The extra field takes row 3 of column 0, the first one free below the enable box.
const K macro[] = {SAM1000_ACTIVATED, {"dbeRepeatEvery", "Repeat Every", K::Number, "Repeat Every", 3, 0, 3}};
const K timedStringReport[] = {SAM1000_ACTIVATED,
                          {"dbeRepeatEvery", "Repeat Every", K::Number, "Repeat Every", 3, 0, 3},
                          {"cbxIRC", "IRC", K::Choice, "IRC", 4, 0, 0, "", 0, 0, 0, ircWords}};
// The enable box is left out on purpose of the list it governs: once greyed, it could not be
// ticked again. The level number is only displayed and needs no switching.
const char *const levelSwitched[] = {"dtpTime", "chkSun", "chkMon", "chkTue", "chkWed", "chkThur", "chkFri", "chkSat"};
// A control added to the macro array is not switched until it is named here as well, as
// "dbeRepeatEvery" is.
const char *const macroSwitched[] = {"dtpTime", "chkSun", "chkMon", "chkTue",        "chkWed",
                                     "chkThur", "chkFri", "chkSat", "dbeRepeatEvery"};
const char *const stringSwitched[] = {"dtpTime", "chkSun", "chkMon", "chkTue",         "chkWed",
                                      "chkThur", "chkFri", "chkSat", "dbeRepeatEvery", "cbxIRC"};

const K shift[] = {
    {"dbeNumber", "Number", K::Display, "Number", 0, 0},
    {"dbeDescriptor", "Descriptor", K::Edit, "Descriptor", 1, 0},
    {"chkEnable", "Enable", K::Check, "Enable", 2, 0},
    {"dtpStart", "Start", K::Time, "Start Time", 3, 0},
    {"dtpEnd", "End", K::Time, "End Time", 4, 0},
};
// The descriptor is greyed along with the two times, unlike the number, which is display only.
const char *const shiftSwitched[] = {"dbeDescriptor", "dtpStart", "dtpEnd"};

// These periods have no number field, and their entry in timedForms names no switch, so the
// "Enabled" box is an ordinary field here.
const K kpPeriod[] = {
    {"dtpStart", "Start", K::Time, "Start Time", 0, 0},
    {"dtpEnd", "End", K::Time, "End Time", 1, 0},
    {"chkEnabled", "Enabled", K::Check, "Enabled", 2, 0},
};

// "Activate" is a choice between two words here, whereas timePeriod shows a column of the same
// name as a check box.
const K prodMixPeriod[] = {
    {"dbeNumber", "Number", K::Display, "Number", 0, 0},
    {"cbxActivate", "Activate", K::Choice, "Time Period is Active", 1, 0, 0, "", 0, 0, 0, trueFalse},
    {"dtpStart", "Start", K::Time, "Start Time", 2, 0},
    {"dtpEnd", "End", K::Time, "End Time", 3, 0},
};

const K timePeriod[] = {
    {"dbeNumber", "Number", K::Display, "Number", 0, 0},
    {"chkActivate", "Activate", K::Check, "Active", 1, 0},
    {"dtpStart", "Start", K::Time, "Start Time", 2, 0},
    {"dtpEnd", "End", K::Time, "End Time", 3, 0},
};

// Entries that end after the control array leave their remaining members at their defaults, which
// means no switching box and no switched controls.
const TSam1000Form timedForms[] = {
    {"TfrmEcrPrgSam1000TAKeyboardLvl", "frmEcrPrgSam1000TAKeyboardLvl", "Time Activated Keyboard Level", true, level,
     {}, {}, "chkEnable", levelSwitched},
    {"TfrmEcrPrgSam1000TAPriceLvl", "frmEcrPrgSam1000TAPriceLvl", "Time Activated Price Level", true, level, {}, {},
     "chkEnable", levelSwitched},
    {"TfrmEcrPrgSam1000TAMacro", "frmEcrPrgSam1000TAMacro", "Time Activated Macro", true, macro, {}, {}, "chkEnable",
     macroSwitched},
    {"TfrmEcrPrgSam1000TAStringReport", "frmEcrPrgSam1000TAStringReport", "Time Activated String Report", true,
     timedStringReport, {}, {}, "chkEnable", stringSwitched},
    {"TfrmEcrPrgSam1000ShiftTime", "frmEcrPrgSam1000ShiftTime", "Shift Time", true, shift, {}, {}, "chkEnable",
     shiftSwitched},
    {"TfrmEcrPrgSam1000KPTimePeriod", "frmEcrPrgSam1000KPTimePeriod", "Kitchen Printer Time Period", true, kpPeriod},
    {"TfrmEcrPrgSam1000ProdMixTimePeriod", "frmEcrPrgSam1000ProdMixTimePeriod", "Product Mix Time Period", true,
     prodMixPeriod},
    {"TfrmEcrPrgSam1000TimePeriod", "frmEcrPrgSam1000TimePeriod", "Product Mix Time Period", true, timePeriod},
};

} // namespace

void RegisterSam1000TimedForms()
{
    // The arrays have static storage, so pointers into them stay valid for the whole run.
    RegisterDeclaredForms(timedForms);
}

} // namespace sam1000
