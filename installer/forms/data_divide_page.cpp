/*
 * Shows the warning and help texts of the data division and runs it when the user goes on. BDE()
 * passes a PageProgress to the setup steps, which report through it while the division runs. A
 * successful result is remembered in done_ and moves the wizard to the next page; a false one
 * leaves the page up, so the next click tries again.
 */
#include "installer/forms/data_divide_page.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <optional>

#include "foundation/forms/save_progress.h"
#include "installer/data_divide.h"
#include "installer/forms/dialog_manager.h"
#include "installer/setup_steps.h"
#include "platform/core/waits.h"
#include "platform/ui/controls.h"
#include "platform/ui/held_window.h"
#include "platform/ui/text.h"

namespace {

// Each string becomes one row of ListBox2, so long sentences are broken by hand and indented with
// spaces.
const char *const kHelp[] = {
    "DATA DIRECTORY DIVIDE HELP",
    "",
    "First Time Installing:",
    "     Nothing is divided; the install goes on.",
    "Korvel Data files stored in default location:",
    "     The files of the \"KORVEL DATA\" folder are sorted into",
    "     Korvel_CRS_DATA, Korvel_SHARP_DATA, Korvel_SAMSUNG_DATA,",
    "     Korvel_TEC_DATA and Korvel_QB_DATA under",
    "     C:\\Program Files\\MERLOW SYSTEMS.",
    "Korvel Data files stored on another drive:",
    "     The maker folders are made inside the old data folder.",
    "Run more than once without changing the alias:",
    "     What was divided before stays; files already in a maker",
    "     folder are replaced only when you agree.",
    "Run more than once with multiple aliases: ",
    "     The maker folders are made inside the old data folder",
    "     and nothing is moved from a divided folder.",
    "ERRORS:",
    "     \"The divide routine encountered an error copying the files.",
    "     Please contact support.  With ERROR CODE: n on drive x.\"",
    "     Nothing of your data was changed: the install goes on",
    "     and the divide can be run again.",
};

// The save-progress window of the page.
class PageProgress : public TDivideProgress {
public:
    explicit PageProgress(QWidget *owner) : owner_(owner) {}
    void Start(const std::string &caption) override
    {
        // The window exists from Start() to Stop(); a second Start() replaces it.
        window_.emplace(owner_);
        (*window_)->setCaption(caption);
        (*window_)->Show();
        // The division runs inside the click handler, so pending events must be handled here for
        // the window to be painted.
        plat::Application::ProcessMessages();
    }
    void Position(int percent) override
    {
        // A position reported before Start() or after Stop() is ignored.
        if (!window_) return;
        (*window_)->setProgress(percent, 100);
        plat::Application::ProcessMessages();
    }
    void Stop() override { window_.reset(); }

private:
    QWidget *owner_;
    std::optional<ui::HeldWindow<TfmSaveProgress>> window_;
};

} // namespace

TDataDivide::TDataDivide(TSetupSteps &setup) : TBaseInstallForm("DataDivide", "Korvel Data Divide", 519, 424), setup_(setup)
{
    const char *lines[] = {"Make sure all your Korvel Data files are ",
                           "backed up.  This install will divide your Korvel data",
                           "files into separte folders according to Manufacturer.  Choose",
                           "NEXT to execute the divide or CANCEL to exit the install."};
    // Addresses of the members, so that the loop can create the labels and assign them.
    QLabel **labels[] = {&Label1, &Label2, &Label3, &Label4};
    const char *names[] = {"Label1", "Label2", "Label3", "Label4"};
    for (int i = 0; i < 4; ++i) {
        *labels[i] = ui::newLabel(this, names[i], lines[i]);
        (*labels[i])->setStyleSheet("font-weight: bold;");
        Body()->addWidget(*labels[i]);
    }
    ListBox2 = new QListWidget(this);
    ListBox2->setObjectName("ListBox2");
    ListBox2->setStyleSheet("color: red; font-weight: bold;");
    ListBox2->setBackgroundRole(QPalette::Button);
    for (const char *line : kHelp) ListBox2->addItem(ui::toQt(line));
    Body()->addWidget(ListBox2, 1);
}

void TDataDivide::BDE()
{
    if (!done_) {
        // Local to this block: its destructor closes the window even when DivideData() raises
        // without calling Stop().
        PageProgress progress(this);
        done_ = setup_.DivideData(&progress);
    }
    // DialogManager is set when the page is added to a manager; without one the division still
    // runs, but no page follows.
    if (done_ && DialogManager) DialogManager->Next();
}
