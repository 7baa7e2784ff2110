#pragma once

#include <string>
#include <vector>

#include "platform/print/previewer.h"

namespace testsupport {

// A previewer that keeps the printed lines of what it was asked to show, in
// place of the installed one while it lives.
class RecordingPreviewer : public print::Previewer {
public:
    RecordingPreviewer() : previous_(print::setPreviewer(this)) {}
    ~RecordingPreviewer() override { print::setPreviewer(previous_); }
    void Preview(const print::Document &document) override { shown.push_back(document.lines()); }
    std::vector<std::vector<std::string>> shown;

private:
    print::Previewer *previous_;
};

} // namespace testsupport
