#pragma once

// Installs the windows the data side shows while it works (framework/windows.h)
// as the program shows them: the wait window "Database Message" and the
// "Save Progress" window. Start-up installs them; test programs of forms that
// need them on screen too.
void InstallWorkWindows();
