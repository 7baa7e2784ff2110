/*
 * Builds a tabbed form of text lines from a small table of pages, giving each page a group box
 * with one database edit per line. The edits are bound by column name, so the constructor holds no
 * code to load or store them.
 */
#include "models/sam600/forms/logo_form.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/db_edit.h"

namespace {

constexpr int kLineWidth = 50;

struct TLogoPage {
    const char *Name, *Title, *Caption, *Column;
    int Lines;
};

const TLogoPage pages[] = {
    {"tsPreamble", "Preamble", " Preamble Message Line 1 - 6 ", "Preamble Desc ", 6},
    {"tsPostamble", "PostAmble", " Postamble Message Line 1 - 6 ", "Postamble Desc ", 6},
    {"tsEndorsement", "Endorsement", " Endorsement Message Line 1 - 10 ", "Endorse Desc ", 10},
};

} // namespace

TFrmEcrPrgSam600LogoFM::TFrmEcrPrgSam600LogoFM(QWidget *AOwner)
    : TFrmEcrPrgMntCtrl(AOwner, "FrmEcrPrgSam600LogoFM", 520, 380)
{
    auto *tabs = new QTabWidget(ClientArea());
    tabs->setObjectName("PageControl1");
    // Runs on across the pages while n restarts, giving DBEdit1 to 6, 7 to 12 and 13 to 22.
    int edit = 1;
    for (const TLogoPage &p : pages) {
        auto *page = new QWidget(tabs);
        page->setObjectName(p.Name);
        auto *pageLayout = new QVBoxLayout(page);
        // Skipping two characters drops the "ts", so "tsPreamble" gives "gbPreamble".
        QGroupBox *box = ui::newGroupBox(page, (std::string("gb") + (p.Name + 2)).c_str(), p.Caption);
        pageLayout->addWidget(box);
        pageLayout->addStretch(1);
        auto *lines = new QVBoxLayout(box);
        for (int n = 1; n <= p.Lines; ++n, ++edit) {
            auto *e = new ui::DBEdit(box, ("DBEdit" + std::to_string(edit)).c_str(), nullptr,
                                     p.Column + std::to_string(n));
            e->setMaxLength(kLineWidth);
            lines->addWidget(e);
        }
        tabs->addTab(page, p.Title);
    }
    tabs->setCurrentIndex(0);
    auto *layout = new QVBoxLayout(ClientArea());
    layout->addWidget(tabs);
}
