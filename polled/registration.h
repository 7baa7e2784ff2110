#pragma once

// Installs the polled-data browser's services the data side calls by hook:
// the automatic export of a stored poll. Start-up calls it once.
void RegisterPolledClasses();
