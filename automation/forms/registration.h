#pragma once

// Installs the windows of scripts, schedules and the calendar behind the
// data side's hooks: the running-schedule window, the overdue prompt, the
// script and schedule lists and their maintenance windows.
void RegisterAutomationForms();
