#pragma once

namespace shell {

// Registers every class the program streams or creates by name, and the
// windows the data side opens through its registries. Called once at start-up,
// before any object file is read.
void RegisterClasses();

} // namespace shell
