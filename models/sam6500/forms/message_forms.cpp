/*
 * Builds the message editors from one table, whose entries give the form class, the caption, the
 * message columns and how the list spells them. Registration turns the entries into form
 * factories, and a form keeps a reference to its entry. List row and column share an index, so the
 * texts must come out one per column and in column order. A click stores the text typed so far,
 * binds the edit to the picked column and keeps the row in edit state, so several messages gather
 * before OK.
 */
#include "models/sam6500/forms/message_forms.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <cctype>
#include <functional>
#include <map>

#include "framework/forms/form_classes.h"
#include "models/sam6500/programs/messages.h"
#include "platform/ui/text.h"
#include "platform/db/table.h"
#include "platform/ui/data_source.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_edit.h"

namespace sam6500 {

struct TMessageEditor {
    const char *FormClass;
    const char *Caption;
    const char *ListName;
    // A function rather than a vector, so the columns are asked for when a form or its list texts
    // are made, not when the table is built.
    std::function<const std::vector<std::string> &()> Columns;
    bool Capitals;                                   // the list shows the names in capitals
    std::map<std::string, std::string> Renamed;      // column → the list's own text
    // False leaves the edit without a column until a message is clicked; true needs at least one
    // column, since the first is bound at once.
    bool BindFirst = true;
};

} // namespace sam6500

using sam6500::TMessageEditor;

namespace {

std::map<std::string, std::string> percentTexts(const char *Prefix)
{
    std::map<std::string, std::string> out;
    // With the prefix "% " the column "3 PERCENT" gets the list text "% 3"; with "%" it gets "%3".
    for (int n = 1; n <= 10; ++n)
        out[std::to_string(n) + " PERCENT"] = Prefix + std::to_string(n);
    return out;
}

std::map<std::string, std::string> merged(std::map<std::string, std::string> A,
                                          const std::map<std::string, std::string> &B)
{
    // insert passes over a key that A already has, so on a duplicate A's text wins.
    A.insert(B.begin(), B.end());
    return A;
}

const std::vector<TMessageEditor> &editors()
{
    // Forms and registered factories hold references to these entries, so the vector must stay
    // static and unchanged once built.
    static const std::vector<TMessageEditor> list = {
        {"TFrmEcrPrgSam6500RegMsgs", "Register Report Messages", "lbxRegRptMsgs", sam6500::RegisterMessageColumns, true,
         {{"FS E Tax2", "FS E TAX2 "}, {"VD", "VD MODE"}, {"x", "X "}, {"FromTo PLU", "FRONTO PLU"}}},
        {"TFrmEcrPrgSam6500ErrMsgs", "Error Messages", "lbxErrorMsg", sam6500::ErrorMessageColumns, false, {}},
        {"TFrmEcrPrgSam6500ErrMsgs237", "Error Messages", "lbxErrorMsg", sam6500::ErrorMessage237Columns, false, {}},
        {"TFrmEcrPrgSam6500FnclRptMsgs", "Financial Report Messages", "lbxFinancialMsgs",
         sam6500::FinancialMessageColumns, true,
         merged(percentTexts("%"), {{"FDS CREDIT", "FDS CREDIT "},
                                    {"RA", "RA "},
                                    {"PO", "PO "},
                                    {"AUDACTION", "AUDACTION "},
                                    {"FOREIGN1", "FOREIGN 1"}})},
        {"TfrmEcrPrgSam6500CshrMsgs", "Cashier Report Messages", "lbxCashierMsgs", sam6500::CashierMessageColumns, true,
         merged(percentTexts("% "), {{"TAX1", "TAX1 "},
                                     {"CASH IN D", "CASH-IN-D"},
                                     {"CHECK IN D", "CHECK-IN-D"},
                                     {"FDS IN D", "FD/S-IN-D"},
                                     {"FOREIGN1", "FOREIGN 1"},
                                     {"FOREIGN2", "FOREIGN 2"},
                                     {"CANCEL", "CANCEL "},
                                     {"RA", "R/A"},
                                     {"PO", "P/O"},
                                     {"NON ADD NUM", "NON-ADD #"},
                                     {"WASTE", "WASTE "},
                                     {"PBAL", "P/BAL"},
                                     {"SERVICE", "SERVICE "}})},
        {"TfrmEcrPrgSam6500LogoMsg", "Logo Messages", "lbxLogoMsgs", []() -> const std::vector<std::string> & {
             // The written return type matters: without it the lambda would return a copy, and the
             // reference passed on by std::function would dangle.
             return sam6500::LogoColumns(6);
         }, false, {}},
        {"TfrmEcrPrgSam6500LogoMsg237", "Logo Messages", "lbxLogoMsgs", []() -> const std::vector<std::string> & {
             return sam6500::LogoColumns(8);
         }, false, {}},
        {"TfrmEcrPrgSam6500LaborGroup", "Labor Group", "lbxLaborGrp", sam6500::LaborGroupColumns, false, {}, false},
    };
    return list;
}

std::vector<std::string> listTexts(const TMessageEditor &Editor)
{
    std::vector<std::string> out;
    for (const std::string &column : Editor.Columns()) {
        // Looked up by the column's exact spelling and taken as it stands, ahead of the capitals:
        // "x" becomes "X " with its trailing space, which toupper alone would not give.
        if (const auto renamed = Editor.Renamed.find(column); renamed != Editor.Renamed.end()) {
            out.push_back(renamed->second);
            continue;
        }
        std::string text = column;
        // The cast is needed because toupper does not accept the negative values a plain char can
        // hold.
        if (Editor.Capitals)
            for (char &c : text)
                c = char(std::toupper(static_cast<unsigned char>(c)));
        out.push_back(text);
    }
    return out;
}

} // namespace

TFrmEcrPrgSam6500Messages::TFrmEcrPrgSam6500Messages(QWidget *AOwner, const TMessageEditor &Editor)
    : TFrmEcrPrgMntCtrl(AOwner, Editor.FormClass + 1, 420, 420), FEditor(Editor)
{
    setCaption(Editor.Caption);
    auto *grid = new QGridLayout(ClientArea());
    List = new QListWidget(ClientArea());
    List->setObjectName(Editor.ListName);
    for (const std::string &text : listTexts(Editor))
        List->addItem(ui::toQt(text));
    edtDescriptor = new ui::DBEdit(ClientArea(), "edtDescriptor", nullptr,
                                   Editor.BindFirst ? Editor.Columns().front() : std::string());
    grid->addWidget(List, 0, 0, 3, 1);
    grid->addWidget(ui::newLabel(ClientArea(), "Label1", "Descriptor", edtDescriptor), 0, 1);
    grid->addWidget(edtDescriptor, 1, 1);
    grid->setRowStretch(2, 1);
    QObject::connect(List, &QListWidget::itemClicked, this, [this] { ListClick(); });
}

void TFrmEcrPrgSam6500Messages::ListClick()
{
    const int i = List->currentRow();
    const std::vector<std::string> &columns = FEditor.Columns();
    // currentRow is -1 when no row is current; a closed or absent table also leaves the edit on
    // its old column.
    if (i < 0 || i >= int(columns.size()) || !tblToUse || !tblToUse->Active())
        return;
    // The message typed so far goes into its column before the edit moves on.
    if (dtsToUse)
        dtsToUse->UpdateRecord();
    edtDescriptor->setDataField(columns[std::size_t(i)]);
    // A row already being edited is left in that state, so the messages changed before this click
    // stay in the same pending edit.
    if (tblToUse->State() == db::dsBrowse)
        tblToUse->Edit();
    edtDescriptor->setFocus();
}

std::vector<std::string> MessageListTexts(const std::string &FormClass)
{
    // The match is on the whole class name, leading T included; an unknown name gives an empty
    // list.
    for (const TMessageEditor &e : editors())
        if (FormClass == e.FormClass)
            return listTexts(e);
    return {};
}

void RegisterSam6500MessageForms()
{
    // e refers to the entry in the static table, not to a copy made by the loop, so the captured
    // reference outlasts the loop.
    for (const TMessageEditor &e : editors())
        RegisterPrgFormClass(e.FormClass, [&e](QWidget *AOwner) -> TFrmEcrPrgMnt * {
            return new TFrmEcrPrgSam6500Messages(AOwner, e);
        });
}
