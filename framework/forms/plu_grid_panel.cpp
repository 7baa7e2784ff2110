/*
 * Builds the extra controls of a PLU grid from a table of names, captions and places.
 * NewPluGridPanel first creates the controls and stores them in the grid's members, then the local
 * helpers put them on the top or bottom panel, and last the clicks are connected. A control's
 * position follows from the order in which it is added, not from the order in which it is created.
 */
#include "framework/forms/plu_grid_panel.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <string_view>
#include <utility>

#include "framework/forms/merlow_edit.h"
#include "framework/forms/prg_mnt_grd.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/events.h"
#include "platform/ui/flow_layout.h"

namespace {

using Decl = TPluGridPanelDecl;

// The room the description edit keeps, in characters: a whole PLU descriptor.
constexpr int kDescriptionChars = 20;
// The width a PLU grid opens at: as wide as a 1024-pixel screen leaves room
// for, so more of its columns and its panels' controls show on fewer lines.
constexpr int kGridWidth = 1000;

QWidget *panelOf(TFrmEcrPrgMntGrd &Grid, Decl::TPlace Place)
{
    return Place == Decl::Top ? Grid.pnlTop : Grid.pnlBottom;
}

void add(TFrmEcrPrgMntGrd &Grid, Decl::TPlace Place, QWidget *Control)
{
    if (Place == Decl::Top)
        Grid.AddToTopPanel(Control);
    else
        Grid.AddToBottomPanel(Control);
}

QPushButton *newButton(QWidget *Panel, const Decl::TButton &Button, Decl::THints Hints)
{
    QPushButton *b = ui::newButton(Panel, Button.Name, Button.Caption);
    if (Hints == Decl::ToolTip)
        b->setToolTip(Button.Hint);
    return b;
}

// The room of Chars characters of Sample in an edit, besides its frame and margins.
void fitChars(QLineEdit *Edit, int Chars, QChar Sample)
{
    const int frame = Edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, Edit);
    Edit->setMinimumWidth(Edit->fontMetrics().horizontalAdvance(QString(Chars, Sample)) + 2 * frame + 6);
}

void addEdits(TFrmEcrPrgMntGrd &Grid, const Decl &D, QLineEdit *Code, QLineEdit *Description)
{
    // The width follows the mask's length, so a mask of "000000" gives room for six digits; a
    // point or "$" in the mask counts as one more.
    fitChars(Code, int(std::string_view(D.CodeMask).size()), QLatin1Char('9'));
    fitChars(Description, kDescriptionChars, QLatin1Char('X'));
    QWidget *panel = panelOf(Grid, D.Edits);
    // An edit with a label goes in as one flow group, so that the two stay together when the panel
    // wraps its controls.
    for (const auto &[edit, names] : {std::pair{Code, D.Code}, std::pair{Description, D.Description}})
        add(Grid, D.Edits,
            names.Label ? ui::newFlowGroup(panel, {ui::newLabel(panel, names.Label, names.Caption, edit), edit})
                        : static_cast<QWidget *>(edit));
}

void addButtons(TFrmEcrPrgMntGrd &Grid, const Decl &D, QPushButton *Verify, QPushButton *Fill)
{
    QWidget *panel = panelOf(Grid, D.Buttons);
    const std::pair<QPushButton *, QLabel *> rows[] = {
        {Verify, D.Hints == Decl::ToolTip ? nullptr : ui::newLabel(panel, "lblVerify", D.VerifyHint)},
        {Fill, D.Hints == Decl::ToolTip ? nullptr : ui::newLabel(panel, "lblFill", D.Fill.Hint)},
    };
    // Tool-tip buttons have no label and go in bare; the others are grouped with theirs. The
    // stacked layout below can use both labels unchecked, because ToolTip has been dealt with
    // here.
    if (D.Hints != Decl::StackedLabel) {
        for (const auto &[button, hint] : rows)
            add(Grid, D.Buttons, hint ? ui::newFlowGroup(panel, {button, hint}) : static_cast<QWidget *>(button));
        return;
    }
    auto *stack = new QGridLayout;
    for (int row = 0; row < 2; ++row) {
        stack->addWidget(rows[row].first, row, 0);
        stack->addWidget(rows[row].second, row, 1);
    }
    auto *holder = new QWidget(panel);
    holder->setLayout(stack);
    add(Grid, D.Buttons, holder);
}

} // namespace

void NewPluGridPanel(TFrmEcrPrgMntGrd &Grid, const TPluGridPanelDecl &D, const TPluGridPanel &Controls,
                     const TPluGridClicks &Clicks)
{
    // Controls is const, but its members are references to the grid's own pointers, so each
    // assignment through it sets a member of the grid.
    QPushButton *listing = Controls.ListingExport = ui::newButton(Grid.pnlTop, D.ListingExport, "&Listing Export");
    TMerlowEdit *code = Controls.Code = new TMerlowEdit(panelOf(Grid, D.Edits), D.Code.Name);
    code->setEditMask(D.CodeMask);
    code->setDataType(DTDouble);
    code->setRangeLow(D.CodeLow);
    code->setRangeHigh(D.CodeHigh);
    code->setReadOnly(D.CodeReadOnly);
    ui::DBEdit *description = Controls.Description =
        new ui::DBEdit(panelOf(Grid, D.Edits), D.Description.Name, nullptr, D.DescriptionField);
    code->setEnabled(false);
    description->setEnabled(false);
    QWidget *buttons = panelOf(Grid, D.Buttons);
    QPushButton *verify = Controls.Verify = newButton(buttons, {"btnVerify", "&Verify", D.VerifyHint}, D.Hints);
    QPushButton *fill = Controls.Fill = newButton(buttons, D.Fill, D.Hints);

    // With everything on top the order is buttons, Listing Export, edits; with edits and buttons
    // both at the bottom it is edits, then buttons. Moving either call changes what the clerk
    // sees.
    if (D.Buttons == Decl::Top)
        addButtons(Grid, D, verify, fill);
    Grid.AddToTopPanel(listing);
    addEdits(Grid, D, code, description);
    if (D.Buttons == Decl::Bottom)
        addButtons(Grid, D, verify, fill);

    // Only ever widens: a grid 800 wide opens at 1000, one already 1200 wide keeps its width.
    Grid.resize(std::max(Grid.width(), kGridWidth), Grid.height());

    ui::onClick(listing, Clicks.ListingExport);
    ui::onClick(verify, Clicks.Verify);
    ui::onClick(fill, Clicks.Fill);
}
