/*
 * Edits what one NLU record links to: a PLU by its number, or a WLU by its number x 10^10 plus the
 * NLU number. The entry shows the bare number, and edtPLUWLUExit checks it and writes the link
 * value. The kind is not part of the NLU row; it is read from the key code in the keyboard row of
 * the same number. A changed kind is therefore remembered in FKindChanged and written to the
 * keyboard by tblToUseAfterPost, once the NLU row is posted. To get those calls, the form hooks
 * the table's handlers and gives them back when destroyed.
 */
#include "models/sam1000/forms/nlu_form.h"

#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <cmath>
#include <string>

#include "framework/ecr_prg.h"
#include "framework/forms/form_classes.h"
#include "framework/forms/merlow_edit.h"
#include "framework/forms/sibling_table.h"
#include "framework/typed_entry.h"
#include "models/sam1000/model.h"
#include "platform/core/dialogs.h"
#include "platform/core/number_format.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/events.h"

namespace {

// Key codes in the keyboard table for an NLU key that stands for a PLU and for a WLU.
constexpr std::int64_t kPluKey = 511, kWluKey = 767;
constexpr double kWluScale = 10000000000.0;   // the WLU number fills the digits from the eleventh on
constexpr int kPluDigits = 14, kWluDigits = 3;

// The WLU number of a WLU link value.
double nluWluOf(double Value)
{
    // Rounding twice drops the NLU number in the low digits: 120000000005 gives 12000000, then 12.
    // A small value such as 5 gives 0.
    return std::round(std::round(Value * 0.0001) * 0.000001);
}

} // namespace

TfrmEcrPrgSam1000NLU::TfrmEcrPrgSam1000NLU(QWidget *AOwner)
    : TFrmEcrPrgMntCtrlDtl(AOwner, "frmEcrPrgSam1000NLU", 360, 200)
{
    setCaption("NLU");
    auto *grid = new QGridLayout(ClientArea());
    auto *number = new ui::DBEdit(ClientArea(), "edtNLUNum", nullptr, "NLU Num");
    number->setReadOnly(true);
    number->setMaxLength(8);
    grid->addWidget(ui::newLabel(ClientArea(), "lblNLUNum", "NLU #", number), 0, 0);
    grid->addWidget(number, 0, 1);
    btnPLU = new QRadioButton("PLU", ClientArea());
    btnPLU->setObjectName("btnPLU");
    btnPLU->setChecked(true);
    btnWLU = new QRadioButton("WLU", ClientArea());
    btnWLU->setObjectName("btnWLU");
    grid->addWidget(btnPLU, 1, 0);
    grid->addWidget(btnWLU, 1, 1);
    edtPLUWLU = new TMerlowEdit(ClientArea(), "edtPLUWLU");
    edtPLUWLU->setEditMask("00000000000000");
    edtPLUWLU->setRangeLow("-99999999999999.");
    edtPLUWLU->setRangeHigh("99999999999999.");
    edtPLUWLU->setDataType(DTDouble);
    lblPLUWLU = ui::newLabel(ClientArea(), "lblPLUWLU", "PLU/WLU #", edtPLUWLU);
    grid->addWidget(lblPLUWLU, 2, 0);
    grid->addWidget(edtPLUWLU, 2, 1);
    lblDesc1 = new QLabel(ClientArea());
    lblDesc1->setObjectName("lblDesc1");
    grid->addWidget(lblDesc1, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);

    // Both buttons share one handler, which reads the new kind from pluChosen.
    ui::onClick(btnPLU, [this] { btnPLUClick(); });
    ui::onClick(btnWLU, [this] { btnPLUClick(); });
    ui::onKeyUp(edtPLUWLU, [this](int &, Qt::KeyboardModifiers) { edtPLUWLUKeyUp(); });
    edtPLUWLU->OnExit = [this] { edtPLUWLUExit(); };
}

TfrmEcrPrgSam1000NLU::~TfrmEcrPrgSam1000NLU()
{
    // The hooked handlers capture this form and must not outlive it. If FHooked is not set, no
    // handlers were saved and the table's own must stay.
    if (!tblToUse || !FHooked)
        return;
    tblToUse->AfterPost = FGridAfterPost;
    tblToUse->AfterScroll = FGridAfterScroll;
}

bool TfrmEcrPrgSam1000NLU::pluChosen() const
{
    return btnPLU->isChecked();
}

std::int64_t TfrmEcrPrgSam1000NLU::nluNumber() const
{
    return tblToUse->FieldByName("NLU Num").AsInteger();
}

void TfrmEcrPrgSam1000NLU::setKind(bool Plu)
{
    (Plu ? btnPLU : btnWLU)->setChecked(true);
}

void TfrmEcrPrgSam1000NLU::showKind()
{
    lblPLUWLU->setText(pluChosen() ? "PLU #" : "WLU #");
    edtPLUWLU->setMaxLength(pluChosen() ? kPluDigits : kWluDigits);
}

bool TfrmEcrPrgSam1000NLU::findKey(std::int64_t Nlu)
{
    // NLU 5 belongs to key 5. A hit also moves tblKeyboard to that row, which the callers then
    // read or edit.
    return tblKeyboard.Active() && tblKeyboard.FindKey({Nlu});
}

void TfrmEcrPrgSam1000NLU::FormActivate()
{
    // Keeps btnPLUClick from converting the link while the buttons are only being set to match the
    // row.
    FActivating = true;
    const bool kindChanged = FKindChanged;
    if (OpenSiblingTable(Prg(), "tEcrPrgSam1000Plu", tblPLU))
        tblPLU.SetIndexName("PLU Code");
    OpenSiblingTable(Prg(), "tEcrPrgSam1000Keyboard", tblKeyboard);
    // The WLU table takes its shape from the register's memory sizes.
    const auto *model = Prg() ? dynamic_cast<const tEcrSam1000 *>(Prg()->Owner()) : nullptr;
    if (model && model->KnownMemoryParams())
        OpenSiblingTable(Prg(), "tEcrPrgSam1000WLU", tblWLU);
    else
        tblWLU.Close();
    // Code 511 or 0 selects PLU, any other code WLU. Without a keyboard row the buttons stay as
    // they are.
    if (findKey(nluNumber())) {
        const std::int64_t code = tblKeyboard.FieldByName("Key Code").AsInteger();
        setKind(code == kPluKey || code == 0);
    }
    // A kind the clerk changed (the link value changed with it) stays
    // changed as he comes back, for the keyboard's row to follow.
    FLoaded.clear();
    FLoaded.loaded({btnPLU, btnWLU});
    FKindChanged = kindChanged && FLoaded.changed(btnPLU);
    showKind();
    const double value = tblToUse->FieldByName("PLU Code WLU Num").AsFloat();
    // For a WLU the link 120000000005 appears as 12.
    edtPLUWLU->setText(plat::FloatToStr(pluChosen() ? value : nluWluOf(value)));
    FLoaded.loaded(edtPLUWLU);
    edtPLUWLUKeyUp();
    // Hooks once only: a second pass would save this form's own handler as the earlier one, and it
    // would then call itself without end.
    if (!FHooked) {
        FHooked = true;
        FGridAfterPost = tblToUse->AfterPost;
        FGridAfterScroll = tblToUse->AfterScroll;
        tblToUse->AfterPost = [this](db::DataSet &Set) {
            // The earlier handler still runs, ahead of the form's own step.
            if (FGridAfterPost)
                FGridAfterPost(Set);
            tblToUseAfterPost();
        };
        tblToUse->AfterScroll = [this](db::DataSet &Set) {
            if (FGridAfterScroll)
                FGridAfterScroll(Set);
            tblToUseAfterScroll();
        };
    }
    FActivating = false;
}

void TfrmEcrPrgSam1000NLU::btnPLUClick()
{
    showKind();
    if (FActivating)
        return;
    FKindChanged = true;
    if (tblToUse->State() == db::dsBrowse)
        tblToUse->Edit();
    db::Field &link = tblToUse->FieldByName("PLU Code WLU Num");
    // Changes the scale of the link while the entry keeps its digits: for NLU 5, switching WLU 12
    // to PLU turns 120000000005 into 12, and switching back gives 120000000005 again.
    if (pluChosen())
        link.SetAsFloat(std::round(link.AsFloat() * 0.001 * 0.0000001));
    else
        link.SetAsFloat(link.AsFloat() * 1000 * 10000000 + double(nluNumber()));
    // The number is the same but the table is another, so the descriptor is looked up again.
    edtPLUWLUKeyUp();
}

void TfrmEcrPrgSam1000NLU::edtPLUWLUKeyUp()
{
    const std::string text = edtPLUWLU->Text();
    double number = 0;
    // Text that is empty or not a number leaves the last descriptor standing.
    if (text.empty() || !plat::TryStrToFloat(text, number))
        return;
    std::string shown;
    if (pluChosen())
        shown = tblPLU.Active() && tblPLU.FindKey({number}) ? tblPLU.FieldByName("Descriptor").AsString()
                                                            : "PLU Number not found";
    else
        shown = tblWLU.Active() && tblWLU.FindKey({std::int64_t(number)})
                    ? tblWLU.FieldByName("Descriptor").AsString()
                    : "WLU Number not found";
    lblDesc1->setText(QString::fromStdString(shown));
}

bool TfrmEcrPrgSam1000NLU::edtPLUWLUExit()
{
    // An unchanged entry passes without starting an edit or rewriting the link.
    if (!FLoaded.changed(edtPLUWLU))
        return true;
    // After the message the entry becomes the NLU number, or 1 for a WLU, and goes on through the
    // checks below to be stored.
    if (edtPLUWLU->Text().empty()) {
        plat::dialogs().ShowMessage("Invalid PLU/WLU Number");
        edtPLUWLU->setText(pluChosen() ? std::to_string(nluNumber()) : std::string("1"));
        edtPLUWLU->setFocus();
        edtPLUWLUKeyUp();
    }
    double number = 0;
    if (!plat::TryStrToFloat(edtPLUWLU->Text(), number)) {
        plat::dialogs().ShowMessage("Invalid PLU/WLU format");
        edtPLUWLU->setFocus();
        return false;
    }
    db::Field &link = tblToUse->FieldByName("PLU Code WLU Num");
    try {
        // The rule limits the whole link value, so for a WLU it is first turned into limits on the
        // WLU number. A breach arrives as an exception; the entry then takes the focus, and false
        // stops btnOKClick.
        if (const std::optional<TTypedRule> rule = Prg() ? Prg()->TypedRule(link) : std::nullopt)
            CheckTypedNumber(edtPLUWLU->Text(), link.GetDisplayLabel(), pluChosen() ? *rule : wluRule(*rule));
    } catch (const plat::EConvertError &e) {
        plat::dialogs().ShowMessage(e.what());
        edtPLUWLU->setFocus();
        return false;
    }
    if (tblToUse->State() == db::dsBrowse)
        tblToUse->Edit();
    link.SetAsFloat(pluChosen() ? number : number * 1000000 * 10000 + double(nluNumber()));
    return true;
}

TTypedRule TfrmEcrPrgSam1000NLU::wluRule(const TTypedRule &Link) const
{
    // The link value of WLU n is n x 10^10 + the NLU number.
    constexpr std::int64_t scale = 10'000'000'000;
    const std::int64_t nlu = nluNumber();
    // C++ division cuts towards zero; this rounds down for a negative A too, given a positive B:
    // -5 gives -1, not 0.
    const auto floorDiv = [](std::int64_t A, std::int64_t B) { return A / B - (A % B < 0 ? 1 : 0); };
    TTypedRule rule = Link;
    if (Link.Least)
        rule.Least = -floorDiv(nlu - *Link.Least, scale);
    if (Link.Greatest)
        rule.Greatest = floorDiv(*Link.Greatest - nlu, scale);
    return rule;
}

void TfrmEcrPrgSam1000NLU::tblToUseAfterScroll()
{
    // The mark belonged to the row just left; the kind now comes from the new row's key.
    FKindChanged = false;
    if (findKey(nluNumber())) {
        const std::int64_t code = tblKeyboard.FieldByName("Key Code").AsInteger();
        setKind(code == kPluKey || code == 0);
    }
    showKind();
}

void TfrmEcrPrgSam1000NLU::tblToUseAfterPost()
{
    // Only a kind the user changed reaches the keyboard. Otherwise posting an NLU row would
    // overwrite a key that holds some other function.
    if (!FKindChanged || !findKey(nluNumber()))
        return;
    tblKeyboard.Edit();
    tblKeyboard.FieldByName("Key Code").SetAsInteger(pluChosen() ? kPluKey : kWluKey);
    tblKeyboard.Post();
    FKindChanged = false;
}

void TfrmEcrPrgSam1000NLU::btnOKClick(QObject *Sender)
{
    if (!pluChosen()) {
        const std::string text = edtPLUWLU->Text();
        if (text.size() >= 4) {
            plat::dialogs().MessageDlg("WLU number is too long.", plat::MsgDlgType::Error, plat::mbOK);
            edtPLUWLU->setFocus();
            return;
        }
        if (text == "0") {
            // A WLU 0 the user typed makes a PLU link; one merely shown (a
            // key whose code is no NLU key's) leaves the keyboard alone.
            const bool changed = FKindChanged || edtPLUWLU->isModified();
            // setKind comes first, since btnPLUClick converts towards the kind it finds chosen.
            // That call also sets FKindChanged, so the value worked out above is put back after
            // it.
            setKind(true);
            btnPLUClick();
            FKindChanged = changed;
        }
    }
    if (pluChosen() && edtPLUWLU->Text().size() > std::size_t(kPluDigits)) {
        plat::dialogs().MessageDlg("PLU number is too long.", plat::MsgDlgType::Error, plat::mbOK);
        edtPLUWLU->setFocus();
        return;
    }
    // OnExit ignores the result of this check, so it runs again here, where a refusal keeps the
    // base handler from being reached.
    if (!edtPLUWLUExit())
        return;
    TFrmEcrPrgMntCtrlDtl::btnOKClick(Sender);
}

void RegisterSam1000NluForm()
{
    // The text is the name the form is registered under and has to agree with the one used to ask
    // for it.
    RegisterPrgForm<TfrmEcrPrgSam1000NLU>("TfrmEcrPrgSam1000NLU");
}
