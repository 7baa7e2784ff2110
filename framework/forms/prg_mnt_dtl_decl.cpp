/*
 * Turns an array of control descriptions into widgets in a grid, and gives the detail form its
 * handling of coded lists and number bounds. Bound controls carry their column name, while a coded
 * list has no binding: FormActivate() sets its index from the column and btnOKClick() writes it
 * back. FLoaded links the two, telling what the clerk changed from what was merely shown. The
 * widgets are found again by object name, so names must be unique within a form.
 */
#include "framework/forms/prg_mnt_dtl_decl.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <vector>

#include "platform/core/dialogs.h"
#include "platform/core/number_format.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/db_date_time_edit.h"
#include "platform/ui/db_edit.h"

namespace {

QWidget *makeControl(QWidget *Parent, const TDtlControl &C)
{
    switch (C.Kind) {
    case TDtlControl::Edit:
    case TDtlControl::Display:
    case TDtlControl::Number:
    case TDtlControl::Password: {
        auto *edit = new ui::DBEdit(Parent, C.Name, nullptr, C.Column);
        edit->setMaxLength(C.MaxLength);
        // An empty mask means none. The pointer is read, so a row may leave Mask out but must not
        // set it to null.
        if (*C.Mask)
            edit->setEditMask(C.Mask);
        edit->setReadOnly(C.Kind == TDtlControl::Display);
        if (C.Kind == TDtlControl::Password)
            edit->setEchoMode(QLineEdit::Password);
        return edit;
    }
    case TDtlControl::Check:
    case TDtlControl::StatusBit: {
        auto *box = new ui::DBCheckBox(Parent, C.Name, C.Label, nullptr, C.Column);
        // Bit counts for a StatusBit alone; a Check gets mask 0 even if its row sets Bit.
        box->BitMask = C.Kind == TDtlControl::StatusBit ? C.Bit : 0;
        return box;
    }
    case TDtlControl::Heading:
        // A heading is a plain label that LayOutDeclaredControls makes itself, before it would
        // call here.
        return nullptr;
    case TDtlControl::Coded:
        return ui::newComboBox(Parent, C.Name, std::vector<std::string>(C.Values.begin(), C.Values.end()));
    case TDtlControl::Choice:
        return new ui::DBComboBox(Parent, C.Name, std::vector<std::string>(C.Values.begin(), C.Values.end()), false,
                                  nullptr, C.Column);
    case TDtlControl::Date:
    case TDtlControl::Time:
        return new ui::DBDateTimeEdit(Parent, C.Name,
                                      C.Kind == TDtlControl::Date ? ui::DBDateTimeEdit::Kind::Date
                                                                  : ui::DBDateTimeEdit::Kind::Time,
                                      nullptr, C.Column);
    }
    return nullptr;
}

bool isCheck(const TDtlControl &C)
{
    return C.Kind == TDtlControl::Check || C.Kind == TDtlControl::StatusBit;
}

} // namespace

// Each place is two grid columns, label then control. Col 1 with Span 2 gives 4 cells: the label
// in column 2 and the control across columns 3 to 5. A check box or heading starts at column 2 and
// takes all 4, as it carries its own text.
void LayOutDeclaredControls(QWidget *Client, std::span<const TDtlControl> Controls)
{
    auto *grid = new QGridLayout(Client);
    for (const TDtlControl &c : Controls) {
        const int cells = 2 * c.Span;
        if (c.Kind == TDtlControl::Heading) {
            QLabel *heading = ui::newLabel(Client, c.Name, c.Label);
            QFont bold = heading->font();
            bold.setBold(true);
            heading->setFont(bold);
            grid->addWidget(heading, c.Row, 2 * c.Col, 1, cells);
            continue;
        }
        QWidget *control = makeControl(Client, c);
        if (isCheck(c)) {
            grid->addWidget(control, c.Row, 2 * c.Col, 1, cells);
            continue;
        }
        const std::string labelName = std::string("lbl") + c.Name;
        grid->addWidget(ui::newLabel(Client, labelName.c_str(), c.Label, control), c.Row, 2 * c.Col);
        grid->addWidget(control, c.Row, 2 * c.Col + 1, 1, cells - 1);
    }
    // rowCount() is one past the last row in use, so an empty row takes the spare height and the
    // controls stay together at the top.
    grid->setRowStretch(grid->rowCount(), 1);
}

TFrmEcrPrgMntCtrlDecl::TFrmEcrPrgMntCtrlDecl(QWidget *AOwner, const char *Name,
                                             std::span<const TDtlControl> Controls, int ClientWidth,
                                             int ClientHeight)
    : TFrmEcrPrgMntCtrl(AOwner, Name, ClientWidth, ClientHeight)
{
    // The rows are read here only; unlike the detail form, this one keeps no span of them.
    LayOutDeclaredControls(ClientArea(), Controls);
}

// FControls refers to the caller's array without copying it. The array must outlive the form,
// because each activation and each OK reads it again.
TFrmEcrPrgMntDtlDecl::TFrmEcrPrgMntDtlDecl(QWidget *AOwner, const char *Name, std::span<const TDtlControl> Controls,
                                           int ClientWidth, int ClientHeight)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Name, ClientWidth, ClientHeight), FControls(Controls)
{
    LayOutDeclaredControls(ClientArea(), FControls);
}

void TFrmEcrPrgMntDtlDecl::FormActivate()
{
    TFrmEcrPrgMntCtrlDtl::FormActivate();
    // Emptied before the table is tested, so a closed table leaves no marks from an earlier
    // record.
    FLoaded.clear();
    if (!tblToUse || !tblToUse->Active())
        return;
    for (const TDtlControl &c : FControls) {
        if (c.Kind != TDtlControl::Coded)
            continue;
        const db::Field &f = tblToUse->FieldByName(c.Column);
        auto *list = findChild<QComboBox *>(QString::fromLatin1(c.Name));
        // A null column gives -1, a logical one 0 or 1, an integer one its own value. In a list of
        // three items a stored 7 selects nothing, and OK then leaves that 7 alone.
        const int index = f.IsNull() ? -1 : f.DataType() == db::ftBoolean ? int(f.AsBoolean()) : f.AsInteger();
        list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
        // Marked after the index is set, so the shown selection is what a later change is measured
        // against.
        FLoaded.loaded(list);
    }
}

// All numbers are checked before a list is written, so a refusal leaves no column half changed.
// Returning without the base handler sets no result, which acceptRecord() takes as a refusal.
void TFrmEcrPrgMntDtlDecl::btnOKClick(QObject *Sender)
{
    // A number or list the clerk left as it was shown keeps its column.
    for (const TDtlControl &c : FControls) {
        if (c.Kind != TDtlControl::Number || c.Min == c.Max)
            continue;
        auto *edit = findChild<ui::DBEdit *>(QString::fromLatin1(c.Name));
        double value = 0;
        // The change test comes first, so a stored value outside the bounds does not block a clerk
        // who never touched it. Both bounds are allowed: with 0 to 999999, 999999 passes, while
        // 1000000 or text that is no number is refused.
        if (FLoaded.changed(edit) &&
            (!plat::TryStrToFloat(edit->Text(), value) || value < c.Min || value > c.Max)) {
            plat::dialogs().ShowMessage(std::string(c.Label) + " must be from " + plat::FloatToStr(c.Min) +
                                        " to " + plat::FloatToStr(c.Max));
            edit->setFocus();
            return;
        }
    }
    if (tblToUse && tblToUse->Active())
        for (const TDtlControl &c : FControls) {
            const auto *list = c.Kind == TDtlControl::Coded ? findChild<QComboBox *>(QString::fromLatin1(c.Name)) : nullptr;
            if (!list || list->currentIndex() < 0 || !FLoaded.changed(list))
                continue;
            // Edit state is entered only once a changed list is found; a table already in edit or
            // insert state is left as it is.
            if (tblToUse->State() == db::dsBrowse)
                tblToUse->Edit();
            db::Field &f = tblToUse->FieldByName(c.Column);
            // The reverse of the mapping in FormActivate(): item 1 is True and any other False,
            // while an integer column takes the index itself.
            if (f.DataType() == db::ftBoolean)
                f.SetAsBoolean(list->currentIndex() == 1);
            else
                f.SetAsInteger(list->currentIndex());
        }
    // Called last, so the base handler works on a row that already holds the list values.
    TFrmEcrPrgMntCtrlDtl::btnOKClick(Sender);
}
