/*
 * Builds the PLU panel on a maintenance grid from four declarations and checks where its controls
 * land, what they are called and which handlers they call. declOf makes a declaration that varies
 * only in hint style, placement and labels. NewPluGridPanel then adds the controls to a fresh grid
 * and hands them back through the caller's pointers. added reads the resulting order from the
 * layouts, so the expected lists follow what is on screen and not the order of creation.
 */
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "framework/forms/merlow_edit.h"
#include "framework/forms/plu_grid_panel.h"
#include "framework/forms/prg_mnt_grd.h"
#include "platform/ui/db_edit.h"

namespace {

using Decl = TPluGridPanelDecl;

// The names of what a panel's row holds after the base grid's own controls,
// a holder's rows read left to right, top to bottom.
std::vector<std::string> added(QWidget *Panel, const char *LastOfBase)
{
    std::vector<std::string> names;
    // Turned on at the end of the loop's pass over LastOfBase, so that control itself is left out.
    // If no widget has that name, the result is empty.
    bool after = false;
    auto *row = Panel->layout();
    for (int i = 0; i < row->count(); ++i) {
        QWidget *w = row->itemAt(i)->widget();
        // Layout items such as spacers have no widget.
        if (!w)
            continue;
        // A nameless widget with a layout is only a holder, so the names of its contents are
        // listed in its place. This lets a button stacked with its hint label read the same as the
        // two side by side.
        if (after && w->objectName().isEmpty() && w->layout())
            for (int j = 0; j < w->layout()->count(); ++j)
                names.push_back(w->layout()->itemAt(j)->widget()->objectName().toStdString());
        else if (after)
            names.push_back(w->objectName().toStdString());
        after = after || w->objectName() == LastOfBase;
    }
    return names;
}

// CodeLabel also works as a switch: null leaves both edits without a label and makes the code
// editable, while a name labels both and makes the code read-only.
Decl declOf(Decl::THints Hints, Decl::TPlace Edits, Decl::TPlace Buttons, const char *CodeLabel)
{
    return {
        .ListingExport = "btnExp",
        .Code = {"edtNum", CodeLabel, "PLU Code"},
        .CodeMask = "0000",
        .CodeLow = "0",
        .CodeHigh = "9999",
        .CodeReadOnly = CodeLabel != nullptr,
        .Description = {"edtName", CodeLabel ? "lblName" : nullptr, "Descriptor"},
        .DescriptionField = "Descriptor",
        .Edits = Edits,
        .VerifyHint = "Checks.",
        .Fill = {"btnFillIn", "&Fill blanks", "Fills."},
        .Hints = Hints,
        .Buttons = Buttons,
    };
}

TEST(PluGridPanel, EachFamilysControlsGoWhereItsPanelSaysUnderItsNamesAndAnswerItsHandlers)
{
    struct Case {
        Decl D;
        std::vector<std::string> Top, Bottom;
    };
    // The cases differ in three ways: hints as tool tips, as labels or as stacked labels; edits in
    // the top or bottom panel; and buttons likewise. In the last case everything goes to the top,
    // where the buttons come before the listing button and the edits after it, and the bottom gets
    // nothing.
    const Case cases[] = {
        {declOf(Decl::ToolTip, Decl::Bottom, Decl::Bottom, "lblNum"),
         {"btnExp"},
         {"lblNum", "edtNum", "lblName", "edtName", "btnVerify", "btnFillIn"}},
        {declOf(Decl::Label, Decl::Bottom, Decl::Bottom, "lblNum"),
         {"btnExp"},
         {"lblNum", "edtNum", "lblName", "edtName", "btnVerify", "lblVerify", "btnFillIn", "lblFill"}},
        {declOf(Decl::StackedLabel, Decl::Top, Decl::Bottom, "lblNum"),
         {"btnExp", "lblNum", "edtNum", "lblName", "edtName"},
         {"btnVerify", "lblVerify", "btnFillIn", "lblFill"}},
        {declOf(Decl::ToolTip, Decl::Top, Decl::Top, nullptr),
         {"btnVerify", "btnFillIn", "btnExp", "edtNum", "edtName"},
         {}},
    };
    for (const Case &c : cases) {
        // front() needs a Top that is not empty, which holds for each case above.
        SCOPED_TRACE(c.Top.front());
        TFrmEcrPrgMntGrd grid(nullptr);
        QPushButton *listing = nullptr, *verify = nullptr, *fill = nullptr;
        TMerlowEdit *code = nullptr;
        ui::DBEdit *description = nullptr;
        std::string clicked;
        NewPluGridPanel(grid, c.D, {listing, code, description, verify, fill},
                        {[&] { clicked += "export "; }, [&] { clicked += "verify "; }, [&] { clicked += "fill "; }});

        EXPECT_EQ(added(grid.pnlTop, "btnImport"), c.Top);
        EXPECT_EQ(added(grid.pnlBottom, "btnSearch"), c.Bottom);
        EXPECT_EQ(grid.findChild<QPushButton *>("btnExp"), listing);
        EXPECT_EQ(listing->text(), "&Listing Export");
        EXPECT_EQ(grid.findChild<QPushButton *>("btnFillIn"), fill);
        EXPECT_EQ(fill->text(), "&Fill blanks");
        EXPECT_EQ(verify->text(), "&Verify");
        // A hint is shown in one way only: as a tool tip, or as a label with the button's tool tip
        // left empty.
        const bool tips = c.D.Hints == Decl::ToolTip;
        EXPECT_EQ(verify->toolTip().toStdString(), tips ? "Checks." : "");
        EXPECT_EQ(fill->toolTip().toStdString(), tips ? "Fills." : "");
        if (!tips) {
            EXPECT_EQ(grid.findChild<QLabel *>("lblVerify")->text(), "Checks.");
            EXPECT_EQ(grid.findChild<QLabel *>("lblFill")->text(), "Fills.");
        }
        // Without this guard the last case, which has no labels, would dereference the null that
        // findChild returns.
        if (c.D.Code.Label) {
            EXPECT_EQ(grid.findChild<QLabel *>("lblNum")->text(), "PLU Code");
            EXPECT_EQ(grid.findChild<QLabel *>("lblNum")->buddy(), code);
            EXPECT_EQ(grid.findChild<QLabel *>("lblName")->buddy(), description);
        }
        EXPECT_EQ(grid.findChild<TMerlowEdit *>("edtNum"), code);
        EXPECT_EQ(code->EditMask(), "0000");
        EXPECT_EQ(code->DataType(), DTDouble);
        EXPECT_EQ(code->RangeHigh(), "9999");
        EXPECT_EQ(code->isReadOnly(), c.D.CodeReadOnly);
        EXPECT_FALSE(code->isEnabled());
        EXPECT_EQ(grid.findChild<ui::DBEdit *>("edtName"), description);
        EXPECT_EQ(description->DataField(), "Descriptor");
        EXPECT_FALSE(description->isEnabled());

        // The edits show a whole code of the mask and a descriptor of 20 characters.
        grid.show();
        // The edits are still disabled, but setText works on them all the same. The grid is shown
        // first because the layout gives the edits their real widths only then.
        code->setText("9999");
        description->setText(QString(20, QLatin1Char('X')));
        // The list's type is spelled out because the two edits are of different classes, from
        // which no common element type is deduced.
        for (QLineEdit *edit : std::initializer_list<QLineEdit *>{code, description})
            EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance(edit->text()) + 8)
                << edit->objectName().toStdString();

        // click() does nothing on a disabled button, so the text collected shows that each button
        // is enabled and calls its own handler exactly once.
        for (QPushButton *b : {listing, verify, fill})
            b->click();
        EXPECT_EQ(clicked, "export verify fill ");
    }
}

} // namespace
