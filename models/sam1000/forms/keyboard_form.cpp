/*
 * Lets the user edit one level of 169 keys at a time and writes that level back as a whole.
 * btnLevel1Click drives it: it builds a TCatalogue from the PLU, WLU and function key lists, adds
 * missing keyboard rows, turns each row into a TButtonProps with an index into the catalogue, and
 * runs the editor on those objects. When RunEditor returns, the indexes become key codes again,
 * and linkNlu stores the PLU or WLU behind a key in the NLU table. The catalogue index ties rows,
 * editor and write-back together, so the catalogue's order must not change in between.
 */
#include "models/sam1000/forms/keyboard_form.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/table_staging.h"
#include "keyboard/button_props.h"
#include "keyboard/forms/pep.h"
#include "keyboard/function_key.h"
#include "keyboard/key_catalogue.h"
#include "keyboard/key_records.h"
#include "keyboard/string_list.h"
#include "models/sam1000/programs/function_keys.h"
#include "models/sam1000/programs/plu_programs.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/radio_group.h"

namespace {

// btnLevel1Click passes kLedger when rgSize stands at its second item and kLetter in every other
// case, no selection included.
const TKeyboardSheets kLetter = {true, 8, 13, 5, 13, 1.68, 1.483, 0.085, 0.085, 0.05, true};
const TKeyboardSheets kLedger = {false, 13, 13, 0, 0, 1.68, 1.483, 0.085, 0.085, 0.05, true};

// Catalogue numbers: "Not Used", WLU n is kWluBase + n, the n-th PLU in
// code order kPluBase + n.
constexpr int kNotUsed = 500;
constexpr int kWluBase = 1000;
constexpr int kMaxWlu = 500;
// The ranges must stay apart, since btnLevel1Click tells the kinds by comparison alone: WLUs 1 to
// 500 take 1001 to 1500, and the first PLU takes 1501.
constexpr int kPluBase = 1500;
constexpr double kWluFactor = 1e10;   // an NLU linked to a WLU: WLU x kWluFactor + key position

const char *const kNotUsedTitle = "Not Used";
// A stored title of just this character shows as a blank key, while an empty title column gets a
// default caption.
const std::string kNoTitle(1, '\x01');

std::string wholeText(double Number)
{
    return std::to_string(std::llround(Number));
}

std::string pluTitle(double Code, const std::string &Descriptor)
{
    const std::string number = wholeText(Code);
    const long long n = std::llround(Code);
    // Pads the number to five places: 7 gets four blanks, 42 three and 1234 one. From 10000 on the
    // title simply grows longer.
    const int blanks = n < 10 ? 4 : n < 100 ? 3 : n < 1000 ? 2 : 1;
    std::string title = "PLU -" + std::string(std::size_t(blanks), ' ') + number;
    // A descriptor that only repeats the number, such as "PLU7" for PLU 7, is left out.
    if (Descriptor != "PLU" + number)
        title += " " + Descriptor;
    return title;
}

std::string wluTitle(int Number, const std::string &Descriptor)
{
    const std::string number = std::to_string(Number);
    std::string title = (Number == 10 ? "WLU# " : "WLU#  ") + number;
    if (!Descriptor.empty() && Descriptor != "WLU#" + number)
        title += " " + Descriptor;
    return title;
}

// The NLU key's caption at key position N (1 to 169) of its level.
std::string nluLabel(int N)
{
    return NumberedTitle("NLU ", N, 3);
}

// The WLU an NLU value links to.
long long wluOf(double Value)
{
    // A value below 10000 is taken as a bare WLU number.
    if (Value < 10000)
        return std::llround(Value);
    // The two rounded divisions drop the key position: 120000000005 becomes 12000000, then 12.
    return std::llround(double(std::llround(Value / 10000)) / 1e6);
}

// Gives the table back the index it had.
class TIndexKept {
public:
    // Remembers the index at construction, so it has to be created before anything switches it.
    // With a null table the destructor does nothing.
    explicit TIndexKept(db::Table *Table)
        : FTable(Table), FName(Table ? Table->IndexName() : ""), FFields(Table ? Table->IndexFieldNames() : "")
    {
    }
    ~TIndexKept()
    {
        if (!FTable || !FTable->Active())
            return;
        // The field list wins if there was one; otherwise the index name is set back, an empty one
        // included.
        if (!FFields.empty())
            FTable->SetIndexFieldNames(FFields);
        else
            FTable->SetIndexName(FName);
    }
    // A copy would set the index back a second time, at the end of its own life.
    TIndexKept(const TIndexKept &) = delete;
    TIndexKept &operator=(const TIndexKept &) = delete;

private:
    db::Table *FTable;
    std::string FName, FFields;
};

// Every key a position can hold, sorted by title, with the PLU or WLU
// number of each PLU and WLU entry.
class TCatalogue {
public:
    // Either table may be null, which just leaves its entries out. The PLU table stays on the "PLU
    // Code" index afterwards; the caller restores it with TIndexKept.
    TCatalogue(db::Table *Plu, db::Table *Wlu)
    {
        add("NLU-PLU", tEcrPrgSam1000Keyboard::kNluPlu);
        add("NLU-WLU", tEcrPrgSam1000Keyboard::kNluWlu);
        add(kNotUsedTitle, kNotUsed);
        if (Plu) {
            Plu->CheckBrowseMode();
            Plu->SetIndexName("PLU Code");
            // The number follows the row's place, not its code: the third PLU gets 1503 even if
            // its code is 4011. It holds for this catalogue only and is never stored.
            int record = 0;
            for (Plu->First(); !Plu->Eof(); Plu->Next()) {
                const double code = Plu->FieldByName("Code").AsFloat();
                const int number = kPluBase + ++record;
                add(pluTitle(code, Plu->FieldByName("Descriptor").AsString()), number);
                FLinked[number] = code;
                // try_emplace keeps the first row when a code occurs twice.
                FPlus.try_emplace(code, number);
            }
        }
        if (Wlu) {
            Wlu->CheckBrowseMode();
            for (Wlu->First(); !Wlu->Eof(); Wlu->Next()) {
                const int wlu = Wlu->FieldByName("Number").AsInteger();
                if (wlu < 1 || wlu > kMaxWlu)
                    continue;   // its number would fall among the PLUs'
                add(wluTitle(wlu, Wlu->FieldByName("Descriptor").AsString()), kWluBase + wlu);
                FLinked[kWluBase + wlu] = wlu;
            }
        }
        for (const sam1000::TFunctionKeyEntry &entry : sam1000::FunctionKeyCatalogue(false))
            add(entry.Title, entry.KeyNumber);
        // Sorting has to come before Functions and FNotUsed are filled, since both depend on
        // positions in the sorted list.
        SortByTitle(FKeys);
        // Functions gets bare pointers into FKeys in the same order, so an index means the same
        // entry in both, and the catalogue has to outlive the editor run.
        for (const auto &key : FKeys)
            Functions.AddObject(key->Title, key.get());
        FNotUsed = int(std::find_if(FKeys.begin(), FKeys.end(), [](const auto &K) { return K->Title == kNotUsedTitle; }) -
                       FKeys.begin());
    }

    TStringList Functions;

    int Count() const { return int(FKeys.size()); }
    const TFunctionKey &Key(int Index) const { return *FKeys.at(std::size_t(Index)); }
    int NotUsed() const { return FNotUsed; }
    // The first entry of the number; -1 for none.
    int IndexOf(long long Number) const
    {
        const auto at = std::find_if(FKeys.begin(), FKeys.end(), [&](const auto &K) { return K->KeyNumber == Number; });
        return at == FKeys.end() ? -1 : int(at - FKeys.begin());
    }
    // The entry of the PLU numbered Code; -1 for none.
    int IndexOfPlu(double Code) const
    {
        const auto at = FPlus.find(Code);
        return at == FPlus.end() ? -1 : IndexOf(at->second);
    }
    // The PLU number or WLU number of a PLU or WLU entry.
    double Linked(int Index) const { return FLinked.at(Key(Index).KeyNumber); }

private:
    void add(const std::string &Title, int Number) { AddCatalogueKey(FKeys, Title, Number); }

    TKeyCatalogue FKeys;
    std::map<int, double> FLinked;
    std::map<double, int> FPlus;   // PLU number -> catalogue number of its first row
    int FNotUsed = 0;
};

// One key of the level while the editor runs. It owns the TButtonProps that the editor's list only
// points to.
struct TPosition {
    std::unique_ptr<TButtonProps> Key;
    int StoredCode;
    // False when entryOfRow found nothing and "Not Used" stands in for the row.
    bool Matched;
};

db::Table *programTable(tEcr *Model, const char *Cls)
{
    // Gives null without a model or without that program; the callers then go on without the
    // table.
    tEcrPrg *prg = Model ? Model->FindPrg(Cls) : nullptr;
    if (!prg)
        return nullptr;
    db::Table &table = prg->OpenPrgTable();
    table.CheckBrowseMode();
    return &table;
}

// Every position of the level needs a row of its own.
void addMissingRows(db::Table &Keyboard, int First)
{
    // btnLevel1Click walks 169 rows with Next, so a gap would pull in keys of the following level.
    // Code 0 with an empty title reads as "Not Used".
    RunInTransaction(Keyboard.DatabaseName(), [&] {
        for (int number = First; number < First + TFrmEcrPrgSam1000Keyboard::kKeys; ++number) {
            if (Keyboard.FindKey({number}))
                continue;
            Keyboard.Append();
            Keyboard.FieldByName("Number").SetAsInteger(number);
            Keyboard.FieldByName("Key Code").SetAsInteger(0);
            Keyboard.Post();
        }
    });
}

// The catalogue entry of the keyboard's current row; -1 for none.
int entryOfRow(db::Table &Keyboard, db::Table *Nlu, const TCatalogue &Catalogue)
{
    const int code = Keyboard.FieldByName("Key Code").AsInteger();
    if (code == 0)
        return Keyboard.FieldByName("Title").AsString().empty() ? Catalogue.IndexOf(kNotUsed) : -1;
    if (code != tEcrPrgSam1000Keyboard::kNluPlu && code != tEcrPrgSam1000Keyboard::kNluWlu)
        return Catalogue.IndexOf(code);
    // The two NLU codes do not say what they stand for; the target comes from the NLU row with the
    // key's own number.
    if (!Nlu || !Nlu->FindKey({Keyboard.FieldByName("Number").AsInteger()}))
        return -1;
    const double value = Nlu->FieldByName("PLU Code WLU Num").AsFloat();
    if (code == tEcrPrgSam1000Keyboard::kNluPlu)
        return Catalogue.IndexOfPlu(value);
    const long long wlu = wluOf(value);
    // A number outside 1 to 500 would land among other kinds of entry. A link of 0, which linkNlu
    // gives to filler rows, ends here as -1.
    return wlu >= 1 && wlu <= kMaxWlu ? Catalogue.IndexOf(kWluBase + wlu) : -1;
}

// The NLU row of the NLU number links to Value. The register numbers the
// NLU records by their place: each number before it without a row gets one
// that links to nothing, so that this one goes to its own place.
void linkNlu(db::Table &Nlu, int Number, double Value)
{
    // With rows 1 and 2 present and Number 5, rows 3, 4 and 5 are appended with link 0, and only
    // row 5 then gets Value.
    if (!Nlu.FindKey({Number})) {
        for (int number = 1; number <= Number; ++number) {
            if (Nlu.FindKey({number}))
                continue;
            Nlu.Append();
            Nlu.FieldByName("NLU Num").SetAsInteger(number);
            Nlu.FieldByName("PLU Code WLU Num").SetAsFloat(0);
            Nlu.Post();
        }
        Nlu.FindKey({Number});
    }
    Nlu.Edit();
    Nlu.FieldByName("PLU Code WLU Num").SetAsFloat(Value);
    Nlu.Post();
}

} // namespace

TFrmEcrPrgSam1000Keyboard::TFrmEcrPrgSam1000Keyboard(QWidget *AOwner)
    : TFrmEcrPrgMntCtrl(AOwner, "FrmEcrPrgSam1000Keyboard", 553, 183)
{
    setCaption("Keyboard Overlay");
    auto *layout = new QVBoxLayout(ClientArea());
    rgSize = new ui::RadioGroup(ClientArea(), "rgSize", "Size of Paper",
                                {"2 - 8 1/2 x 11 Sheets  ( Letter )", "1 - 11 x 17 Sheet  ( Ledger )"});
    rgSize->setItemIndex(0);
    layout->addWidget(rgSize);
    Panel1 = new QWidget(ClientArea());
    Panel1->setObjectName("Panel1");
    auto *panel = new QVBoxLayout(Panel1);
    auto *buttons = new QHBoxLayout;
    for (int level = 0; level < kLevels; ++level) {
        const std::string number = std::to_string(level + 1);
        // btnLevel1Click recognises the level by comparing object names, so each button needs a
        // name of its own.
        btnLevel[std::size_t(level)] = ui::newButton(Panel1, ("btnLevel" + number).c_str(), "Level " + number);
        buttons->addWidget(btnLevel[std::size_t(level)]);
        QPushButton *button = btnLevel[std::size_t(level)];
        ui::onClick(button, [this, button] { btnLevel1Click(button); });
    }
    buttons->addStretch(1);
    panel->addLayout(buttons);
    lblNLUMessage = ui::newLabel(Panel1, "lblNLUMessage",
                                 "Note:  If you make any changes to the keyboard, you must send the NLU program when "
                                 "sending the keyboard layout.");
    lblNLUMessage->setWordWrap(true);
    panel->addWidget(lblNLUMessage);
    layout->addWidget(Panel1);
    layout->addStretch(1);
    // btnLevel1Click calls RunEditor and not PEP1, so replacing the function replaces the editor.
    PEP1 = NewFormEditor(this, RunEditor);
}

TFrmEcrPrgSam1000Keyboard::~TFrmEcrPrgSam1000Keyboard() = default;

void TFrmEcrPrgSam1000Keyboard::btnLevel1Click(QObject *Sender)
{
    if (!tblToUse || !Prg())
        return;
    int level = 0;
    for (int l = 0; l < kLevels; ++l)
        if (Sender && Sender->objectName() == btnLevel[std::size_t(l)]->objectName())
            level = l;
    // Key numbers run on across the levels: the third level has index 2 and starts at 2 x 169 + 1
    // = 339.
    const int first = level * kKeys + 1;

    auto *model = dynamic_cast<tEcr *>(Prg()->Owner());
    db::Table *plu = programTable(model, "tEcrPrgSam1000Plu");
    db::Table *nlu = programTable(model, "tEcrPrgSam1000Nlu");
    db::Table *wlu = programTable(model, "tEcrPrgSam1000WLU");
    // Has to come before the catalogue, which switches the PLU index. The old index returns when
    // this method ends.
    const TIndexKept pluIndex(plu);
    TCatalogue catalogue(plu, wlu);

    db::Table &keyboard = *tblToUse;
    if (!keyboard.Active())
        keyboard.Open();
    keyboard.CheckBrowseMode();
    addMissingRows(keyboard, first);

    std::vector<TPosition> positions;
    TStringList keys;
    keyboard.FindKey({first});
    for (int i = 0; i < kKeys; ++i, keyboard.Next()) {
        const int code = keyboard.FieldByName("Key Code").AsInteger();
        const std::string title = keyboard.FieldByName("Title").AsString();
        const int found = entryOfRow(keyboard, nlu, catalogue);
        const int index = found >= 0 ? found : catalogue.NotUsed();
        std::unique_ptr<TButtonProps> key = KeyFromRow(keyboard, index, "");
        // The row's own title wins. Without one, an NLU key is named by its position in the level
        // (key 343 on the third level is 343 - 338 = 5) and any other key by its catalogue title.
        if (!title.empty() && title != kNotUsedTitle)
            key->Title = title == kNoTitle ? "" : title;
        else if (code == tEcrPrgSam1000Keyboard::kNluPlu || code == tEcrPrgSam1000Keyboard::kNluWlu)
            key->Title = nluLabel(keyboard.FieldByName("Number").AsInteger() - level * kKeys);
        else
            key->Title = catalogue.Key(index).Title;
        keys.AddObject(catalogue.Key(index).Title, key.get());
        // Moving the pointer leaves the object where it is, so the address already given to keys
        // stays good.
        positions.push_back({std::move(key), code, found >= 0});
    }

    // The changes come back in the TButtonProps objects, which the loop below reads.
    RunEditor(rgSize->ItemIndex() == 1 ? kLedger : kLetter, catalogue.Functions, keys);

    RunInTransaction(keyboard.DatabaseName(), [&] {
        for (int i = 0; i < kKeys; ++i) {
            const TPosition &p = positions[std::size_t(i)];
            const int index =
                p.Key->FuncIndex >= 0 && p.Key->FuncIndex < catalogue.Count() ? p.Key->FuncIndex : catalogue.NotUsed();
            int code = p.StoredCode;   // a code no entry has stays until the key is reassigned
            // A key that matched nothing and is still "Not Used" skips this block and keeps
            // StoredCode. A matched key set to "Not Used" enters it and gets 0.
            if (p.Matched || index != catalogue.NotUsed()) {
                const int number = catalogue.Key(index).KeyNumber;
                // PLUs are tested first because their numbers exceed kWluBase too. 1503 is the
                // third PLU and stores the NLU-PLU code; 1012 is WLU 12 and stores the NLU-WLU
                // code.
                if (number > kPluBase)
                    code = tEcrPrgSam1000Keyboard::kNluPlu;
                else if (number > kWluBase)
                    code = tEcrPrgSam1000Keyboard::kNluWlu;
                else
                    code = number == kNotUsed ? 0 : number;
                // Key 5 of a level, linked to WLU 12, gets 12 x 10^10 + 5 = 120000000005, from
                // which wluOf reads 12 again. For other kinds the NLU row is left as it is.
                if (nlu && number > kPluBase)
                    linkNlu(*nlu, first + i, catalogue.Linked(index));
                else if (nlu && number > kWluBase)
                    linkNlu(*nlu, first + i, catalogue.Linked(index) * kWluFactor + (i + 1));
            }
            keyboard.FindKey({first + i});
            keyboard.Edit();
            keyboard.FieldByName("Key Code").SetAsInteger(code);
            KeyToRow(keyboard, *p.Key, true);
            keyboard.Post();
        }
    });
    // Leaves a modifiable table in edit state on its first row; the next level button and
    // btnOKClick both call CheckBrowseMode before going on.
    keyboard.First();
    if (keyboard.CanModify())
        keyboard.Edit();
}

void TFrmEcrPrgSam1000Keyboard::btnOKClick(QObject *Sender)
{
    (void)Sender;
    // Deals with the edit state btnLevel1Click leaves behind. The base class handler is not
    // called, so the result and the closing are handled here.
    if (tblToUse && tblToUse->Active())
        tblToUse->CheckBrowseMode();
    setModalResult(plat::mrOk);
    Close();
}
