/*
 * Lets the user lay out the register's keys in the keyboard-layout editor and writes the result
 * back to the keyboard table. The catalogue, its placeholders expanded into numbered keys, goes
 * with the table's rows into the key positions; a click builds these, picks the sheet layout, runs
 * the editor and stores what it leaves. Rows that carry no key code are copied before the editor
 * runs and put back after the store, so that order must stay. A completed run leaves the table in
 * edit state on its first row.
 */
#include "models/sam6500/forms/keyboard_form.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <vector>

#include "framework/ecr_prg.h"
#include "keyboard/forms/pep.h"
#include "keyboard/function_key.h"
#include "keyboard/key_catalogue.h"
#include "keyboard/key_records.h"
#include "keyboard/string_list.h"
#include "models/sam6500/programs/function_keys.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/radio_group.h"

namespace {

// A placeholder of the catalogue and the numbered keys it stands for.
struct TPlaceholder {
    const char *Component;
    TKeySeries Keys;
};

// The three macro runs join up as 1 to 10, 11 to 15 and 16 to 40, though their key codes lie
// apart. A changed count has to keep the next run's first number in step.
const TPlaceholder placeholders[] = {
    {"fkMacro1", {"Macro ", 10, 67, 1, 2}}, {"fkNumeric", {"Numeric ", 10, 79, 0, 0}},
    {"fkMacro2", {"Macro ", 5, 92, 11, 2}}, {"fkNLU", {"NLU ", 130, 100, 1, 3}},
    {"fkMacro3", {"Macro ", 25, 230, 16, 2}},
};

// Counted from 1, so the scan for a second sheet starts at index 90; with kKeys it stops before
// index 160.
constexpr int kFirstSecondSheetRow = 91;
constexpr int kKeys = 70;
constexpr int kLegal = 1;

// The 90-key keyboard on any paper; the 160-key one on Legal and on Letter.
const TKeyboardSheets kSmall = {false, 6, 15, 0, 0, 1.3, 1.3, 0.3, 0.3, 0.3, true};
// 10 by 16 and 10 by 11 plus 10 by 5 both give 160 places, against 6 by 15, or 90, in kSmall.
const TKeyboardSheets kLargeLegal = {false, 10, 16, 0, 0, 1.7, 1.4, 0.1, 0.1, 0.2, true};
const TKeyboardSheets kLargeLetter = {true, 10, 11, 10, 5, 1.7, 1.4, 0.1, 0.1, 0.2, true};

} // namespace

TKeyCatalogue Sam6500KeyboardCatalogue()
{
    TKeyCatalogue keys;
    for (const sam6500::TFunctionKeyEntry &entry : sam6500::FunctionKeyCatalogue()) {
        const auto p = std::find_if(std::begin(placeholders), std::end(placeholders), [&](const TPlaceholder &P) {
            return std::string(P.Component) == entry.Component;
        });
        if (p == std::end(placeholders))
            AddCatalogueKey(keys, entry.Title, entry.KeyNumber);
        else
            AddKeySeries(keys, p->Keys);
    }
    // A series is added where its placeholder stood, so the titles come into order only here.
    SortByTitle(keys);
    return keys;
}

TFrmEcrPrgSam6500Keyboard::TFrmEcrPrgSam6500Keyboard(QWidget *AOwner)
    : TFrmEcrPrgMntCtrl(AOwner, "FrmEcrPrgSam6500Keyboard", 380, 220)
{
    setCaption("Keyboard Overlay");
    auto *layout = new QVBoxLayout(ClientArea());
    rgSize = new ui::RadioGroup(ClientArea(), "rgSize", "Size of Paper");
    rgSize->setItems({"2 - 8 1/2 x 11 Sheets  ( Letter )", "1 - 8 1/2 x 14 Sheet  ( Legal )"});
    rgSize->setItemIndex(0);
    layout->addWidget(rgSize);
    btn6500 = ui::newButton(ClientArea(), "btn6500", "Keyboard");
    layout->addWidget(btn6500, 0, Qt::AlignLeft);
    layout->addStretch(1);
    PEP1 = NewFormEditor(this, RunEditor);
    ui::onClick(btn6500, [this] { btn6500Click(); });
}

TFrmEcrPrgSam6500Keyboard::~TFrmEcrPrgSam6500Keyboard() = default;

void TFrmEcrPrgSam6500Keyboard::btn6500Click()
{
    if (!tblToUse)
        return;
    db::Table &table = *tblToUse;
    if (!table.Active())
        table.Open();
    table.CheckBrowseMode();
    const TKeyCatalogue keys = Sam6500KeyboardCatalogue();
    const auto unused = std::find_if(keys.begin(), keys.end(), [](const auto &K) { return K->Title == "Unused"; });
    const std::int32_t unusedCode = unused == keys.end() ? 0 : (*unused)->KeyNumber;

    TKeyPositions positions(table, "Key Code", keys);
    if (positions.Count() == 0)
        return;
    // Keys beyond the 90 of the smaller keyboard make it the larger one.
    std::int64_t secondSheet = 0;
    // One nonzero code in this range is enough for the larger layout; with 90 positions or fewer
    // the loop does not run and the sum stays 0.
    for (int i = kFirstSecondSheetRow - 1; i < std::min(positions.Count(), kFirstSecondSheetRow - 1 + kKeys); ++i)
        secondSheet += positions.StoredCode(i);

    const TKeyboardSheets &sheets = secondSheet == 0                ? kSmall
                                    : rgSize->ItemIndex() == kLegal ? kLargeLegal
                                                                    : kLargeLetter;
    // A place the register keeps no key code for (a feed key) takes nothing
    // the editor gives it: its row stays as it was.
    std::vector<db::Values> kept;
    for (table.First(); !table.Eof(); table.Next())
        if (Prg() && !Prg()->CarriesOnRow(table.FieldByName("Key Code"))) {
            db::Values row;
            for (int i = 0; i < table.FieldCount(); ++i)
                row.push_back(table.Fields(i).AsValue());
            kept.push_back(std::move(row));
        }
    RunEditor(sheets, positions.Functions, positions.Layout);
    positions.Store(unusedCode, true);
    // Rows are found again by "Number", not by position, and every field is written back over
    // whatever Store put there.
    for (const db::Values &row : kept)
        if (table.Locate("Number", {row[std::size_t(table.FieldByName("Number").Index())]})) {
            table.Edit();
            for (int i = 0; i < table.FieldCount(); ++i)
                table.Fields(i).SetValue(row[std::size_t(i)]);
            table.Post();
        }
    table.First();
    table.Edit();
}

void TFrmEcrPrgSam6500Keyboard::btnOKClick(QObject *Sender)
{
    (void)Sender;
    // Ends the edit state that a run leaves behind before the form closes; without a table the
    // form still closes with OK.
    if (tblToUse && tblToUse->Active())
        tblToUse->CheckBrowseMode();
    setModalResult(plat::mrOk);
    Close();
}
