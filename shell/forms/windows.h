#pragma once

class QWidget;

namespace shell {

class TdmEffector;

// Installs the windows of the GUI: the wait and progress windows the data
// side shows, and the windows the dispatcher opens (owned by Owner where they
// take one).
void InstallWindows(TdmEffector &Effector, QWidget *Owner);

} // namespace shell
