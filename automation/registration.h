#pragma once

// Registers the streams of scripts, scheduled events and schedules and their
// compare functions; once per process, whatever the number of calls.
void RegisterAutomationClasses();
// Program end: closes the Scripts and Sched files.
void CloseAutomationFiles();
