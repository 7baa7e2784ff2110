#include <fstream>
#include <gtest/gtest.h>

#include "platform/ui/help.h"
#include "testsupport/recording_dialogs.h"
#include "testsupport/temp_root.h"

namespace {

struct HelpFolder : ::testing::Test {
    testsupport::TempRoot root;
    testsupport::RecordingDialogs dialogs;
    std::vector<std::string> opened;

    void SetUp() override
    {
        ui::setHelpFolder(root.path());
        for (const char *page : {"Contents.html", "communicate__script.HTML", "Setup__Machines.htm"})
            std::ofstream(root.host(page)) << "<html></html>";
        ui::setHelpOpener([this](const std::string &page) {
            opened.push_back(page);
            return true;
        });
    }
    void TearDown() override
    {
        ui::setHelpOpener(nullptr);
        ui::setHelpFolder({});
    }
};

TEST_F(HelpFolder, TopicsMapToPagesWithoutRegardToCase)
{
    EXPECT_EQ(ui::helpPage("Communicate__Script"), root.host("communicate__script.HTML"));
    EXPECT_EQ(ui::helpPage("Setup__Machines"), root.host("Setup__Machines.htm"));
    EXPECT_EQ(ui::helpPage(""), root.host("Contents.html"));
    EXPECT_EQ(ui::helpPage("../Contents"), "");
    EXPECT_TRUE(ui::showHelp("Communicate__Script"));
    EXPECT_TRUE(ui::showHelp(""));
    EXPECT_EQ(opened, (std::vector<std::string>{root.host("communicate__script.HTML"), root.host("Contents.html")}));
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(HelpFolder, MissingPageSaysSo)
{
    EXPECT_FALSE(ui::showHelp("setup__calendar_index"));
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Help topic \"setup__calendar_index\" is not available."});
}

} // namespace
