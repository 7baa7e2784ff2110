/*
 * Checks what a report hands on after layout: Preview passes its pages to the installed previewer,
 * and Print tells the user when there is no printer. RecordingPreviewer and RecordingDialogs
 * collect what would have been shown. In both cases a report refused by BeforePrint must stay
 * silent.
 */
#include <gtest/gtest.h>

#include "platform/print/previewer.h"
#include "platform/print/printer.h"
#include "platform/print/tests/sample_report.h"
#include "testsupport/recording_dialogs.h"

using namespace print;

namespace {

class RecordingPreviewer : public Previewer {
public:
    // Installs itself and remembers the previewer it replaced; the destructor puts that one back,
    // so a test leaves the global setting as it found it.
    RecordingPreviewer() : previous_(setPreviewer(this)) {}
    ~RecordingPreviewer() override { setPreviewer(previous_); }
    void Preview(const Document &document) override { shown.push_back(document.lines()); }
    std::vector<std::vector<std::string>> shown;

private:
    Previewer *previous_;
};

} // namespace

TEST(PrintReport, PreviewHandsThePagesToTheInstalledPreviewer)
{
    RecordingPreviewer previewer;
    SampleReport sample;
    sample.report.Preview();
    ASSERT_EQ(previewer.shown.size(), 1u);
    EXPECT_EQ(previewer.shown[0], sample.report.Prepare().lines());

    sample.report.BeforePrint = [](Report &, bool &printReport) { printReport = false; };
    sample.report.Preview();
    EXPECT_EQ(previewer.shown.size(), 1u) << "an empty report shows no preview";
}

TEST(PrintReport, PrintingWithoutAPrinterSaysSo)
{
    // The rest relies on a machine without a printer, so this is checked first.
    EXPECT_FALSE(printer().Available());
    testsupport::RecordingDialogs dialogs;
    SampleReport sample;
    EXPECT_FALSE(sample.report.Print());
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{kNoPrinterMessage});

    // Drops the message from the first Print, so that the last check sees only what the refused
    // report says.
    dialogs.clear();
    sample.report.BeforePrint = [](Report &, bool &printReport) { printReport = false; };
    EXPECT_FALSE(sample.report.Print());
    EXPECT_TRUE(dialogs.messages().empty()) << "nothing to print, nothing to say";
}
