/*
 * Checks that a command written as an Exec value reads back unchanged, and that the applications
 * and desktop folders follow HOME and the XDG settings.
 */
#include <gtest/gtest.h>

#include "installer/desktop_entry.h"
#include "installer/tests/archive_fixture.h"

using namespace installer;
using namespace installer::test;

TEST(DesktopEntry, ExecQuotesEveryArgumentAndParsesBack)
{
    EXPECT_EQ(ExecValue({"/opt/p/bin/tillhost"}), "\"/opt/p/bin/tillhost\"");
    EXPECT_EQ(ExecValue({"/a b/x"}), "\"/a b/x\"");
    // A quote gets two backslashes because the value is unescaped twice, first as a string and
    // then as a quoted argument. By the same rule one backslash becomes four.
    EXPECT_EQ(ExecValue({"a\"b"}), "\"a\\\\\"b\"");
    EXPECT_EQ(ExecValue({"$HOME"}), "\"\\\\$HOME\"");
    EXPECT_EQ(ExecValue({"100%"}), "\"100%%\"");
    EXPECT_EQ(ExecValue({"back\\slash"}), "\"back\\\\\\\\slash\"");

    const std::vector<std::vector<std::string>> commands = {
        {"/home/u/pre fix'q/bin/tillhost"},
        {"/x/tillsetup", "uninstall", "--prefix", "/tmp/a \"quoted\" $dollar %u `tick` \\ back"},
        {"/tab\there/new\nline", "", "%%", "'single'"},
    };
    for (const auto &command : commands) EXPECT_EQ(ParseExecValue(ExecValue(command)), command);
}

TEST(DesktopEntry, FoldersFollowTheXdgSettings)
{
    Workspace ws;
    EnvInForce home("HOME", ws.path("home"));
    EnvInForce data("XDG_DATA_HOME", std::nullopt);
    EnvInForce config("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_EQ(ApplicationsFolder(), ws.path("home/.local/share/applications"));
    EXPECT_EQ(DesktopFolder(), ws.path("home/Desktop"));

    EnvInForce data2("XDG_DATA_HOME", ws.path("data"));
    EnvInForce config2("XDG_CONFIG_HOME", ws.path("config"));
    // The desktop line comes after a comment and another folder's line, so the reader has to pass
    // over both, and $HOME in it must become the HOME set above.
    WriteFile(ws.path("config/user-dirs.dirs"), "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Docs\"\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
    EXPECT_EQ(ApplicationsFolder(), ws.path("data/applications"));
    EXPECT_EQ(DesktopFolder(), ws.path("home/Schreibtisch"));
}
