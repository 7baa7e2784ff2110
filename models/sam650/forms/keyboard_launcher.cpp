/*
 * Builds the catalogue of register key codes and runs one edit of the keyboard table against it. A
 * click on the button opens the table if need be, rebuilds FCatalogue, makes a TKeyPositions from
 * table and catalogue, hands its functions and layout to RunEditor and then stores the positions.
 * The catalogue has to be built first, because the positions take it as an argument. The two
 * concrete forms at the end differ just in form name and sheet geometry.
 */
#include "models/sam650/forms/keyboard_launcher.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <string>

#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "keyboard/forms/pep.h"
#include "keyboard/function_key.h"
#include "keyboard/key_records.h"
#include "keyboard/string_list.h"
#include "models/sam650/programs/function_keys.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"

namespace {

// A function key's code is its number plus this.
constexpr int kFunctionCodeBase = 92;
// The NLU keys take codes 1 to 80, so the numeric keys can start at 81.
constexpr int kNluKeys = 80;
// This is 90 + kFunctionCodeBase: eight look-up keys fill 182 to 189, right below "Inactive" at 98
// + 92 = 190. A ninth would collide with it.
constexpr int kFirstLookupCode = 182;

// The keys that are no programmable function key, by key number.
const sam650::TFunctionKeyRow fixedKeys[] = {
    {7, "@/For", 0},          {23, "Clear (Esc)", 0},       {24, "Clerk #", 0},       {32, "F/S Shift", 0},
    {35, "Function LookUp 1", 0}, {36, "Function LookUp 2", 0}, {38, "PLU", 0},        {39, "Price Level 1", 0},
    {40, "Price Level 2", 0}, {41, "Price Level 3", 0},     {42, "Price Level 4", 0}, {43, "Price Level 5", 0},
    {44, "Macro  1", 0},      {45, "Macro  2", 0},          {46, "Macro  3", 0},      {47, "Macro  4", 0},
    {48, "Macro  5", 0},      {49, "Macro  6", 0},          {50, "Macro  7", 0},      {51, "Macro  8", 0},
    {52, "Macro  9", 0},      {53, "Macro 10", 0},          {61, "Page Down", 0},     {62, "Page Up", 0},
    {66, "Paper Feed", 0},    {67, "PLU Price Inq", 0},     {80, "Tax Shift 1", 0},   {81, "Tax Shift 2", 0},
    {82, "Tax Shift 3", 0},   {83, "Tax Shift 4", 0},       {88, "Yes/No", 0},        {98, "Inactive", 0},
};

// The firmware with five PLU look-up keys sorts up to this name; later ones have eight.
const std::string kLastFiveLookups = " 3.3 - 4.0";

// The 650 and 655 keyboard and the smaller 650R one.
const TKeyboardSheets kFullSize = {false, 14, 7, 0, 0, 0.640625, 0.5625, 0.0546875, 0.0546875, 0.0625, false};
const TKeyboardSheets kSmall = {false, 13, 6, 0, 0, 0.5, 0.5, 0.25, 0.25, 0.2, false};

// The field of the key code: "Data" in the keyboard part's table, "Key Code"
// in the stand-alone keyboard layout's.
const char *codeField(db::Table &Table)
{
    return Table.FindField("Data") ? "Data" : "Key Code";
}

} // namespace

TSam650KeyboardLauncher::TSam650KeyboardLauncher(QWidget *AOwner, const char *Name, const TKeyboardSheets &Sheets)
    : TFrmEcrPrgMntCtrl(AOwner, Name, 320, 160), FSheets(Sheets)
{
    setCaption("Keyboard");
    auto *layout = new QVBoxLayout(ClientArea());
    btnKeyboard = ui::newButton(ClientArea(), "btnKeyboard", "Keyboard");
    layout->addWidget(btnKeyboard, 0, Qt::AlignLeft);
    layout->addStretch(1);
    PEP1 = NewFormEditor(this, RunEditor);
    ui::onClick(btnKeyboard, [this] { btnKeyboardClick(); });
}

TSam650KeyboardLauncher::~TSam650KeyboardLauncher() = default;

void TSam650KeyboardLauncher::buildCatalogue()
{
    // The catalogue is rebuilt on each click, so without this the entries of the previous run
    // would appear twice.
    FCatalogue.clear();
    AddKeySeries(FCatalogue, {"NLU ", kNluKeys, 1, 1, 2, '0'});
    // With no program, or an owner that is no tEcr, the name stays empty. An empty string sorts
    // lowest, so five look-up keys are offered.
    const tEcr *model = Prg() ? dynamic_cast<const tEcr *>(Prg()->Owner()) : nullptr;
    const std::string rom = model ? const_cast<tEcr *>(model)->RomName() : std::string();
    // The comparison is by characters, not by version number: a name starting " 5" sorts above "
    // 3.3 - 4.0" and gets eight keys, codes 182 to 189, where five end at 186.
    AddKeySeries(FCatalogue, {"PLU Lookup ", rom > kLastFiveLookups ? 8 : 5, kFirstLookupCode, 1, 0});
    AddKeySeries(FCatalogue, {"Numeric ", 9, 81, 1, 0});
    AddCatalogueKey(FCatalogue, "Numeric 0", 90);
    AddCatalogueKey(FCatalogue, "Numeric 00", 91);
    AddCatalogueKey(FCatalogue, "Decimal", 92);
    for (const sam650::TFunctionKeyRow &key : sam650::FunctionKeys())
        AddCatalogueKey(FCatalogue, key.Title, key.KeyNumber + kFunctionCodeBase);
    for (const sam650::TFunctionKeyRow &key : fixedKeys)
        AddCatalogueKey(FCatalogue, key.Title, key.KeyNumber + kFunctionCodeBase);
    SortByTitle(FCatalogue);
    // Added after the sort, so that it stays last instead of landing among the titles in "U".
    AddCatalogueKey(FCatalogue, "Unused", 0);
}

void TSam650KeyboardLauncher::btnKeyboardClick()
{
    if (!tblToUse)
        return;
    db::Table &table = *tblToUse;
    if (!table.Active())
        table.Open();
    table.CheckBrowseMode();
    buildCatalogue();
    TKeyPositions positions(table, codeField(table), FCatalogue);
    // Without any positions there is nothing to lay out, so neither the editor nor the store runs.
    if (positions.Count() == 0)
        return;
    RunEditor(FSheets, positions.Functions, positions.Layout);
    positions.Store(0, false);
    // Leaves the table on its first row and in edit state once the positions are stored.
    table.First();
    table.Edit();
}

TfrmEcrPrgSam650Keyboard::TfrmEcrPrgSam650Keyboard(QWidget *AOwner)
    : TSam650KeyboardLauncher(AOwner, "frmEcrPrgSam650Keyboard", kFullSize)
{
}

TfrmEcrPrgSam650RKeyboard::TfrmEcrPrgSam650RKeyboard(QWidget *AOwner)
    : TSam650KeyboardLauncher(AOwner, "frmEcrPrgSam650RKeyboard", kSmall)
{
}
