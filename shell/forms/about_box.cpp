/*
 * Fills the About box with facts gathered when it is built: the version compiled in, the kernel's
 * name and release, the machine's memory and a pre-release mark read from the running executable.
 * Each lookup has a fallback instead of an error, so the box can open even when one of them finds
 * nothing.
 */
#include "shell/forms/about_box.h"

#include <sys/utsname.h>

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "foundation/exe_attachment.h"
#include "foundation/memory_stream.h"
#include "framework/data_paths.h"
#include "platform/core/number_format.h"
#include "platform/core/paths.h"
#include "platform/ui/controls.h"

#ifndef TILLHOST_VERSION
// Used when the build defines no version.
#define TILLHOST_VERSION "0"
#endif

namespace {

// The kernel's name with its major and minor version: "Linux 6.1".
std::string systemLine()
{
    utsname name {};
    if (::uname(&name) != 0)
        return "Unknown";
    // A release that does not begin with numbers leaves the zeros; "6.1.0-13" gives 6 and 1.
    int major = 0, minor = 0;
    std::sscanf(name.release, "%d.%d", &major, &minor);
    char line[128];
    std::snprintf(line, sizeof line, "%s %d.%d", name.sysname, major, minor);
    return line;
}

// The total physical memory in kilobytes, from the kernel's MemTotal.
double memoryKb()
{
    std::ifstream in("/proc/meminfo");
    std::string key;
    double kb = 0;
    // A line such as "MemTotal: 16301234 kB" is read as key and number, and ignore() then drops
    // the unit and the line end. A line without a number after its key ends the loop, giving 0.
    while (in >> key >> kb) {
        if (key == "MemTotal:")
            return kb;
        in.ignore(256, '\n');
    }
    return 0;
}

} // namespace

bool IsPreRelease(const std::string &ExeFile)
{
    try {
        TExeAttachment attachment;
        if (ExeFile.empty())
            attachment.setUseCurrentExeOnExtract(true);
        else
            attachment.setExeFile(ExeFile);
        TMemoryStream out;
        attachment.OutStream = &out;
        attachment.Extract("PreReleaseData");
        std::istringstream lines{std::string(out.Bytes())};
        std::string first;
        std::getline(lines, first);
        // getline() removes only the line feed, so text with CR LF line ends would otherwise
        // compare as "PRERELEASE" plus a carriage return.
        if (!first.empty() && first.back() == '\r')
            first.pop_back();
        return first == "PRERELEASE";
    } catch (const std::exception &) {
        // A failed extraction counts as no mark.
        return false;
    }
}

TAboutBox::TAboutBox(QWidget *Owner) : ui::Form(Owner, "AboutBox", "About Polling", 360, 260)
{
    setCentredOnScreen(true);
    auto *layout = new QVBoxLayout(this);
    ProductName = ui::newLabel(this, "ProductName", "tillhost");
    Version = ui::newLabel(this, "Version", std::string("VERSION: ") + TILLHOST_VERSION);
    OSVersion = ui::newLabel(this, "OSVersion", systemLine());
    PhysMem = ui::newLabel(this, "PhysMem", "Memory Available to Windows: " + plat::FormatFloat("#,###", memoryKb()) + " KB");
    lblPreRelease = ui::newLabel(this, "lblPreRelease", "Pre-Release Version");
    lblPreRelease->setStyleSheet("background: yellow");
    lblPreRelease->setVisible(IsPreRelease(""));
    Contact = ui::newLabel(this, "Contact", SupportContact());
    Contact->setWordWrap(true);
    for (QLabel *label : {ProductName, Version, OSVersion, PhysMem, lblPreRelease, Contact})
        layout->addWidget(label);
    QPushButton *ok = ui::newButton(this, "OKButton", "OK");
    ui::addButtonRow(layout, {ok});
    setButtonModalResult(ok, plat::mrOk);
}

void ShowAboutBox()
{
    TAboutBox box;
    box.ShowModal();
}
