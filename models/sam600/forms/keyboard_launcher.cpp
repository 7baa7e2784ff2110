/*
 * Builds the launcher window for the two keyboards and runs one editing pass for each button
 * press. The button pressed picks the keyboard, and the radio group above it picks the key style.
 * The handler then reads that keyboard's 49 positions from the table against a sorted key
 * catalogue, passes them to the editor and stores them back. Nothing happens until the form has a
 * table, and a finished pass leaves that table in edit mode.
 */
#include "models/sam600/forms/keyboard_launcher.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "keyboard/forms/pep.h"
#include "keyboard/function_key.h"
#include "keyboard/key_catalogue.h"
#include "keyboard/key_records.h"
#include "keyboard/string_list.h"
#include "models/sam600/programs/composites.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/radio_group.h"

namespace {

constexpr int kKeyCodes = 200;
constexpr int kKeysPerKeyboard = 49;
// Index of "None" in the left group and also the length of styles, so a smaller index from 0 up
// picks an entry there.
constexpr int kNone = 2;

// A keyboard of raised keys and one of flat keys.
const TKeyboardSheets styles[] = {{false, 7, 7, 0, 0, 1.3, 1.3, 0.25, 0.25, 0.2, true},
                                  {false, 7, 7, 0, 0, 1.7, 1.7, 0.08, 0.08, 0.5, true}};

// Every key code under its name, sorted by name, with "Unused" (code 0) last.
TKeyCatalogue catalogue()
{
    TKeyCatalogue keys;
    for (int code = 1; code < kKeyCodes; ++code)
        AddCatalogueKey(keys, sam600::KeyName(code), code);
    // The sort has to come before code 0 is added, or "Unused" would land among the other names.
    SortByTitle(keys);
    AddCatalogueKey(keys, sam600::KeyName(0), 0);
    return keys;
}

} // namespace

TfrmEcrPrgSam600Keyboard::TfrmEcrPrgSam600Keyboard(QWidget *AOwner)
    : TFrmEcrPrgMntCtrl(AOwner, "frmEcrPrgSam600Keyboard", 420, 260)
{
    setCaption("Keyboard");
    auto *layout = new QVBoxLayout(ClientArea());
    auto *sides = new QHBoxLayout;
    rgLeft = new ui::RadioGroup(ClientArea(), "rgLeft", "  Left Keyboard  ", {"Raised", "Flat", "None"});
    rgRight = new ui::RadioGroup(ClientArea(), "rgRight", "  Right Keyboard  ", {"Raised", "Flat"});
    rgLeft->setItemIndex(0);
    rgRight->setItemIndex(0);
    btnKeyboard = ui::newButton(ClientArea(), "btnKeyboard", "View Left Keyboard");
    btnKeyboardRight = ui::newButton(ClientArea(), "btnKeyboardRight", "View Right Keyboard");
    // The lambda copies button, which ends with each turn of the loop, and hands it on so that one
    // handler can tell the sides apart.
    for (auto [group, button] : {std::pair{rgLeft, btnKeyboard}, {rgRight, btnKeyboardRight}}) {
        auto *side = new QVBoxLayout;
        side->addWidget(group);
        side->addWidget(button);
        sides->addLayout(side);
        ui::onClick(button, [this, button] { btnKeyboardClick(button); });
    }
    layout->addLayout(sides);
    QLabel *note = ui::newLabel(ClientArea(), "lblNote",
                                "NOTE:  To send and save the keyboard from the register, the Date/Time "
                                "Miscellaneous program needs to be sent/saved");
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch(1);
    PEP1 = NewFormEditor(this, RunEditor);
}

TfrmEcrPrgSam600Keyboard::~TfrmEcrPrgSam600Keyboard() = default;

void TfrmEcrPrgSam600Keyboard::btnKeyboardClick(QPushButton *Sender)
{
    if (!tblToUse)
        return;
    const bool right = Sender == btnKeyboardRight;
    const int style = (right ? rgRight : rgLeft)->ItemIndex();
    db::Table &table = *tblToUse;
    if (!table.Active())
        table.Open();
    table.CheckBrowseMode();
    const TKeyCatalogue keys = catalogue();
    // The right keyboard starts at 49 + 1 = 50 and takes 49 positions, up to 98.
    TKeyPositions positions(table, "Data", keys, right ? kKeysPerKeyboard + 1 : 1, kKeysPerKeyboard);
    if (style >= 0 && style < kNone)
        RunEditor(styles[style], positions.Functions, positions.Layout);
    positions.Store(0, false);
    table.Edit();
}
