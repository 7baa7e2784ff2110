#include <gtest/gtest.h>

#include "platform/print/report.h"
#include "testsupport/print_overlap.h"

namespace {

// Linked into a test program, fails the test that lays out a print whose
// texts print over each other or past the page's margins.
const bool kWatching = [] {
    print::setPreparedWatcher([](const print::Document &Document) {
        for (const std::string &overlap : testsupport::OverlappingTexts(Document))
            ADD_FAILURE() << "texts overlap in \"" << Document.title << "\": " << overlap;
        for (const std::string &past : testsupport::TextsPastTheMargins(Document))
            ADD_FAILURE() << "a text prints past the margin in \"" << Document.title << "\": " << past;
    });
    return true;
}();

} // namespace
