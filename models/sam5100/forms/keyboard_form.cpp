/*
 * Runs the keyboard-layout editor on the program's key records and stores the result. Button1Click
 * copies each record into a key object, lets the editor work on those objects, then writes them
 * back in the same record order. The paper choice only selects the sheet layout handed to the
 * editor. OK and Cancel take no part in the storing.
 */
#include "models/sam5100/forms/keyboard_form.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "framework/table_staging.h"
#include "keyboard/button_props.h"
#include "keyboard/forms/pep.h"
#include "keyboard/function_key.h"
#include "keyboard/key_records.h"
#include "keyboard/string_list.h"
#include "models/sam5100/programs/programs.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/radio_group.h"

namespace {

// The 160 keys, 16 columns by 10 rows, split over two Letter sheets or on one Legal sheet.
const TKeyboardSheets kLetter = {true, 8, 10, 8, 10, 0.667625, 0.5525, 0.0246875, 0.0246875, 0.0925, false};
// Both layouts cover the same 16 columns: Letter as 8 and 8, Legal as 16 with nothing on a second
// sheet.
const TKeyboardSheets kLegal = {false, 16, 10, 0, 0, 0.667625, 0.5525, 0.0246875, 0.0246875, 0.0925, false};

// Overwrites the record the table stands on, so the caller must position it first. Each key is
// posted on its own; the caller's transaction binds the posts together.
void keyToRecord(db::Table &Table, const TButtonProps &Key)
{
    Table.Edit();
    Table.FieldByName("Key Code").SetAsInteger(0);
    // A cleared picture is stored cleared, so it does not come back.
    KeyToRow(Table, Key, false);
    Table.Post();
}

} // namespace

TfrmEcrPrgSam5100Keyboard::TfrmEcrPrgSam5100Keyboard(QWidget *AOwner)
    : TFrmEcrPrgMntCtrl(AOwner, "frmEcrPrgSam5100Keyboard", 460, 300),
      MyKey(CreateComponent<TFunctionKey>(nullptr))
{
    setCaption("Keyboard");
    auto *layout = new QVBoxLayout(ClientArea());
    rgSize = new ui::RadioGroup(ClientArea(), "rgSize", "Size of Paper",
                                {"2 - 8 1/2 x 11 Sheets  ( Letter )", "1 - 8 1/2 x 14 Sheet  ( Legal )"});
    rgSize->setItemIndex(0);
    layout->addWidget(rgSize);
    Panel1 = new QWidget(ClientArea());
    Panel1->setObjectName("Panel1");
    auto *panel = new QVBoxLayout(Panel1);
    Button1 = ui::newButton(Panel1, "Button1", "Keyboard");
    Label1 = ui::newLabel(Panel1, "Label1",
                          "NOTE:  This keyboard is not actually sent to the register.  It can only be used to make "
                          "overlays.  Therefore, it is not necessary to assign a function to a key.");
    Label1->setWordWrap(true);
    panel->addWidget(Button1, 0, Qt::AlignLeft);
    panel->addWidget(Label1);
    layout->addWidget(Panel1);
    layout->addStretch(1);
    PEP1 = new TPEP(this);
    PEP1->setObjectName("PEP1");
    MyKey->Title = "No Function";
    MyKey->KeyNumber = 1;
    MyKey->Pattern = 0;
    ui::onClick(Button1, [this] { Button1Click(); });
}

// Defined here, where TFunctionKey is a complete type, because the header only declares it and
// unique_ptr needs the full type to delete it.
TfrmEcrPrgSam5100Keyboard::~TfrmEcrPrgSam5100Keyboard() = default;

void TfrmEcrPrgSam5100Keyboard::Button1Click()
{
    if (!tblToUse)
        return;
    db::Table &table = *tblToUse;
    if (!table.Active())
        table.Open();
    // An edit still pending on the current record is dropped, so that the walk through the table
    // starts from stored rows.
    if (table.State() != db::dsBrowse)
        table.Cancel();
    // Every cell needs a record of its own, or the editor's last cells would
    // all land on the last record.
    RunInTransaction(table.DatabaseName(), [&] { tEcrPrgSam5100Keyboard::AddMissingKeys(table); });

    TStringList functions;
    functions.AddObject(MyKey->Title, MyKey.get());
    // Owns the key objects while the string list holds bare pointers to them; it must outlive the
    // editor and the storing below.
    std::vector<std::unique_ptr<TButtonProps>> owned;
    TStringList keys;
    // The reading order is the only link between an object and its record: the nth object goes
    // back to the nth row.
    for (table.First(); !table.Eof(); table.Next()) {
        owned.push_back(KeyFromRow(table, 0, ""));
        keys.AddObject("Button", owned.back().get());
    }

    // The first paper choice gives Letter and everything else Legal. The editor changes the
    // objects in place, so its edits reach the table only through the loop below.
    PEP1->Execute(rgSize->ItemIndex() == 0 ? kLetter : kLegal, functions, keys);

    // The layout is stored whole or not at all.
    RunInTransaction(table.DatabaseName(), [&] {
        // The reading loop left the table at its end, so it has to return to the first row before
        // the objects are paired with rows again.
        table.First();
        for (const auto &key : owned) {
            keyToRecord(table, *key);
            if (!table.Eof())
                table.Next();
        }
    });
}

// Sets the result before closing and does not call the base OK, as there is nothing left on the
// form to write.
void TfrmEcrPrgSam5100Keyboard::btnOKClick(QObject *)
{
    setModalResult(plat::mrOk);
    Close();
}

// A layout already stored by Button1Click stays stored; cancelling does not bring the former one
// back.
void TfrmEcrPrgSam5100Keyboard::btnCancelClick()
{
    Close();
}
