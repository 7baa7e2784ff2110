/*
 * Builds the dialogs that ask for a block of grid cells, and the page orientation dialog. The
 * range form makes four spin boxes and ties each pair by a change signal; the forms derived from
 * it place that group in their own layout and add buttons. ColLimit and RowLimit have to be set
 * before showing, because FormShow turns them into the spin boxes' maxima. Afterwards the range
 * comes from the getters, and the choice from the modal result or from flags that FormShow clears.
 */
#include "keyboard/forms/block_forms.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/ui/controls.h"

namespace {

QSpinBox *newSpin(QWidget *parent, const char *name)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    // Only 1 can be entered until FormShow sets the real limits.
    spin->setRange(1, 1);
    return spin;
}

} // namespace

TBlockRangeForm::TBlockRangeForm(QWidget *owner, const char *name, const char *caption, const char *groupCaption)
    : ui::Form(owner, name, caption, 300, 160)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // The form itself gets no layout here: each derived constructor makes one and adds
    // rangeGroup() to it.
    group_ = ui::newGroupBox(this, "GroupBox1", groupCaption);
    auto *grid = new QGridLayout(group_);
    SpinEdit1 = newSpin(group_, "SpinEdit1");
    SpinEdit2 = newSpin(group_, "SpinEdit2");
    SpinEdit3 = newSpin(group_, "SpinEdit3");
    SpinEdit4 = newSpin(group_, "SpinEdit4");
    grid->addWidget(ui::newLabel(group_, "Label1", "Columns:"), 0, 0);
    grid->addWidget(SpinEdit1, 0, 1);
    grid->addWidget(ui::newLabel(group_, "Label2", "-"), 0, 2);
    grid->addWidget(SpinEdit2, 0, 3);
    grid->addWidget(ui::newLabel(group_, "Label3", "Rows:"), 1, 0);
    grid->addWidget(SpinEdit3, 1, 1);
    grid->addWidget(ui::newLabel(group_, "Label4", "-"), 1, 2);
    grid->addWidget(SpinEdit4, 1, 3);
    // The last of a pair never falls below the first; a spin whose minimum
    // meets its maximum holds that value (QSpinBox keeps both rules itself).
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { SpinEdit1Change(); });
    connect(SpinEdit3, &QSpinBox::valueChanged, this, [this] { SpinEdit3Change(); });
}

void TBlockRangeForm::FormShow()
{
    SpinEdit2->setMinimum(1);
    SpinEdit4->setMinimum(1);
    for (QSpinBox *spin : {SpinEdit1, SpinEdit2})
        spin->setMaximum(ColLimit);
    for (QSpinBox *spin : {SpinEdit3, SpinEdit4})
        spin->setMaximum(RowLimit);
    // SpinEdit1 must come before SpinEdit2, and SpinEdit3 before SpinEdit4. If the first column
    // was 5 and ColLimit is now 3, setMaximum cuts it to 3 and its signal raises SpinEdit2's
    // minimum to 3; setting SpinEdit1 to 1 lowers that minimum again, so SpinEdit2 can take 1 too.
    for (QSpinBox *spin : {SpinEdit1, SpinEdit2, SpinEdit3, SpinEdit4})
        spin->setValue(1);
}

// With columns 2 - 3, raising the first to 5 makes 5 the minimum of the last and so moves it to 5;
// lowering the first leaves the last where it is.
void TBlockRangeForm::SpinEdit1Change() { SpinEdit2->setMinimum(SpinEdit1->value()); }

void TBlockRangeForm::SpinEdit3Change() { SpinEdit4->setMinimum(SpinEdit3->value()); }

int TBlockRangeForm::FirstCol() const { return SpinEdit1->value(); }
int TBlockRangeForm::LastCol() const { return SpinEdit2->value(); }
int TBlockRangeForm::FirstRow() const { return SpinEdit3->value(); }
int TBlockRangeForm::LastRow() const { return SpinEdit4->value(); }

TMultiSel::TMultiSel(QWidget *owner) : TBlockRangeForm(owner, "MultiSel", "Multi Selelect", "Select Keys")
{
    auto *actions = ui::newGroupBox(this, "GroupBox2", "Select Action");
    auto *row = new QHBoxLayout(actions);
    BtnCut = ui::newButton(actions, "BtnCut", "&Cut");
    BtnCopy = ui::newButton(actions, "BtnCopy", "C&opy");
    BtnDelete = ui::newButton(actions, "BtnDelete", "&Delete");
    for (QPushButton *b : {BtnCut, BtnCopy, BtnDelete})
        row->addWidget(b);
    BitBtn1 = ui::newButton(this, "BitBtn1", "C&lose");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(rangeGroup());
    layout->addWidget(actions);
    ui::addButtonRow(layout, {BitBtn1});
    auto choose = [this](bool TMultiSel::*flag) {
        this->*flag = true;
        setModalResult(plat::mrOk);
    };
    connect(BtnCut, &QPushButton::clicked, this, [choose] { choose(&TMultiSel::Cut); });
    connect(BtnCopy, &QPushButton::clicked, this, [choose] { choose(&TMultiSel::Copy); });
    connect(BtnDelete, &QPushButton::clicked, this, [choose] { choose(&TMultiSel::Delete); });
    // Close also ends with mrOk but sets no flag, so the caller has to look at Cut, Copy and
    // Delete, not at the result alone.
    setButtonModalResult(BitBtn1, plat::mrOk);
}

void TMultiSel::FormShow()
{
    TBlockRangeForm::FormShow();
    // A form shown again would otherwise still carry the choice of the last showing.
    Cut = Copy = Delete = false;
}

TKeyFillForm::TKeyFillForm(QWidget *owner)
    : TBlockRangeForm(owner, "KeyFillForm", "Fill With Key", "Select Grid Cells To Fill With")
{
    setCentredOnScreen(true);
    BitBtn1 = ui::newButton(this, "BitBtn1", "OK");
    BitBtn2 = ui::newButton(this, "BitBtn2", "Cancel");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(rangeGroup());
    ui::addButtonRow(layout, {BitBtn1, BitBtn2});
    setButtonModalResult(BitBtn1, plat::mrOk);
    setButtonModalResult(BitBtn2, plat::mrCancel);
}

TPageSetup::TPageSetup(QWidget *owner) : ui::Form(owner, "PageSetup", "Page Orientation", 240, 120)
{
    setCentredOnScreen(true);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    auto *frame = ui::newGroupBox(this, "GroupBox1", "");
    auto *radios = new QVBoxLayout(frame);
    RBPortrait = ui::newRadioButton(frame, "RBPortrait", "Portrait");
    RBLandscape = ui::newRadioButton(frame, "RBLandscape", "Landscape");
    radios->addWidget(RBPortrait);
    radios->addWidget(RBLandscape);
    BitBtn1 = ui::newButton(this, "BitBtn1", "OK");
    BitBtn2 = ui::newButton(this, "BitBtn2", "Cancel");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    ui::addButtonRow(layout, {BitBtn1, BitBtn2});
    // Only OK sets Confirmed, so Cancel and the title bar's close button both leave it false.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        Confirmed = true;
        setModalResult(plat::mrOk);
    });
    setButtonModalResult(BitBtn2, plat::mrCancel);
}

// The radio buttons are not touched, so they show what was last set in them.
void TPageSetup::FormShow() { Confirmed = false; }
