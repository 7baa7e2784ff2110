#pragma once

#include <string>
#include <vector>

class tEcrPrg;

namespace testsupport {
class RecordingDialogs;
}

namespace familytest {

// What a clerk can type into the number column of a program whose register
// numbers the records by their place (NumberPlaces): each form Prg names is
// opened headless on the program's table, as Maintain opens it, and every
// edit and grid cell bound to that column that is not read-only takes one
// number above the greatest place and one below the least, typed as a clerk
// types it (the edit then left; where nothing refused it, the form's OK).
// Each must be refused with a message (Dialogs records them), the stored
// number kept. Returns a line for each that took it or refused it without a
// word; empty for a program without places.
std::vector<std::string> NumberEntryProblems(tEcrPrg &Prg, testsupport::RecordingDialogs &Dialogs);

} // namespace familytest
