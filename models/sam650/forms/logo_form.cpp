/*
 * Builds the form for the logo texts as one grid of labelled database edits and posts a pending
 * change when OK is clicked. The constructor places the preamble and postamble side by side, then
 * a separating line, then the endorsements in two columns.
 */
#include "models/sam650/forms/logo_form.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <string>

#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_edit.h"

namespace {

struct TLogoLine {
    const char *Label, *Column;
    int Row, Col;
};

constexpr int kPrePost = 6, kEndorse = 10;

} // namespace

TfrmEcrPrgSam650Logo::TfrmEcrPrgSam650Logo(QWidget *AOwner) : TFrmEcrPrgMntCtrl(AOwner, "frmEcrPrgSam650Logo", 760, 520)
{
    setCaption("Logo");
    auto *panel = new QWidget(ClientArea());
    panel->setObjectName("Panel1");
    auto *grid = new QGridLayout(panel);
    int edit = 1;
    // Each logical column takes two grid columns, label and edit. The edit numbers run on over all
    // three loops, so the order of the calls fixes the object names: preamble 1 to 6, postamble 7
    // to 12, endorsement 13 to 17 and 19 to 23.
    const auto add = [&](const std::string &Label, const std::string &Column, int Row, int Col) {
        if (edit == 18)
            ++edit;   // the form has no DBEdit18
        const std::string name = "DBEdit" + std::to_string(edit++);
        auto *e = new ui::DBEdit(panel, name.c_str(), nullptr, Column);
        grid->addWidget(ui::newLabel(panel, ("lbl" + name).c_str(), Label, e), Row, 2 * Col);
        grid->addWidget(e, Row, 2 * Col + 1);
    };
    for (int n = 1; n <= kPrePost; ++n)
        add("Preamble " + std::to_string(n), "Preamble Desc " + std::to_string(n), n - 1, 0);
    for (int n = 1; n <= kPrePost; ++n)
        add("Postamble " + std::to_string(n), "Postamble Desc " + std::to_string(n), n - 1, 1);
    auto *bevel = new QFrame(panel);
    bevel->setObjectName("Bevel1");
    bevel->setFrameShape(QFrame::HLine);
    grid->addWidget(bevel, kPrePost, 0, 1, 4);
    for (int n = 1; n <= kEndorse; ++n)
        add("Endorse " + std::to_string(n), "Endorse Desc " + std::to_string(n), kPrePost + 1 + (n - 1) % 5,
            (n - 1) / 5);
    auto *layout = new QGridLayout(ClientArea());
    layout->addWidget(panel, 0, 0);
}

void TfrmEcrPrgSam650Logo::btnOKClick(QObject *)
{
    if (tblToUse && (tblToUse->State() == db::dsEdit || tblToUse->State() == db::dsInsert))
        PostPending();
    Close();
}
