/*
 * Edits the program IDs of one machine model in a table backed by FRowIds, a working copy with one
 * ID per program. FormActivate fills the copy and then the table; a finished cell edit travels
 * through cellChanged to cellSaved, which updates both the copy and the program. Closing commits
 * any open editor and writes the whole copy back. Programs and the Row arguments count from 1,
 * FRowIds and the Qt table from 0, and FLoading mutes cellSaved while code fills cells.
 */
#include "framework/forms/ecr_prg_opts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "platform/core/datetime.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/text.h"

namespace {

constexpr int kIdLength = 20;
constexpr int kIdColumn = 1;

// The cell editor of the Program ID column: at most 20 characters of Windows-1252.
class TIdDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *edit = new QLineEdit(parent);
        edit->setObjectName("OvcTCString1");
        edit->setMaxLength(kIdLength);
        edit->setValidator(new ui::Cp1252Validator(edit));
        FEditor = edit;
        return edit;
    }
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override
    {
        // Only the remembered editor clears the pointer, so destroying an older one late leaves a
        // newer one tracked.
        if (FEditor == editor)
            FEditor = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }
    // Saves and closes the open cell editor, if any.
    void StopEditing()
    {
        if (QWidget *editor = FEditor.data()) {
            // Cleared before the signals so that a nested call finds no editor and cannot commit
            // twice. commitData has to come before closeEditor, or the typed text would be lost.
            FEditor = nullptr;
            emit commitData(editor);
            emit closeEditor(editor);
        }
    }

private:
    // Set from const overrides, hence mutable; the QPointer turns null by itself if the editor is
    // destroyed some other way.
    mutable QPointer<QWidget> FEditor;
};

} // namespace

TfmEcrPrgOpts::TfmEcrPrgOpts(tEcr &Ecr, const std::string &DefaultId)
    : ui::Form(nullptr, "fmEcrPrgOpts", "Edit Ecr - Program ID's", 800, 400), FEcr(Ecr), FDefaultId(DefaultId)
{
    setCentredOnScreen(true);
    auto *layout = new QVBoxLayout(this);
    OvcTable1 = new QTableWidget(0, 4, this);
    OvcTable1->setObjectName("OvcTable1");
    OvcTable1->setHorizontalHeaderLabels({"Program Name", "Program ID", "Last Sent", "Last Saved"});
    const int widths[] = {144, 150, 220, 220};
    for (int c = 0; c < 4; ++c)
        OvcTable1->setColumnWidth(c, widths[c]);
    FIdEditor = new TIdDelegate(OvcTable1);
    OvcTable1->setItemDelegateForColumn(kIdColumn, FIdEditor);
    OvcTable1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    btnSetPrgId = ui::newButton(this, "btnSetPrgId", "&Set All Program ID's to Default");
    btnExit = ui::newButton(this, "btnExit", "E&xit");
    layout->addWidget(OvcTable1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnSetPrgId);
    buttons->addStretch(1);
    buttons->addWidget(btnExit);
    layout->addLayout(buttons);
    connect(OvcTable1, &QTableWidget::cellChanged, this,
            [this](int row, int col) { ui::guarded([&] { cellSaved(row + 1, col); }); });
    ui::onClick(btnSetPrgId, [this] { btnSetPrgIdClick(); });
    ui::onClick(btnExit, [this] { btnExitClick(); });
}

std::string TfmEcrPrgOpts::DateText(double Date)
{
    return Date == 0 ? "Never" : plat::FormatDateTime("dddd, mmmm d, yyyy, hh:mm AM/PM", Date);
}

std::string TfmEcrPrgOpts::OvcTable1GetCellData(int Row, int Col)
{
    tEcrPrg *prg = FEcr.Prg(Row);
    switch (Col) {
    case 0:
        return prg->PrgName();
    case kIdColumn:
        // Taken from FRowIds and not from the program, so a program without an ID shows the
        // default.
        return FRowIds[size_t(Row - 1)];
    case 2:
        return DateText(prg->LastSnt());
    default:
        return DateText(prg->LastSvd());
    }
}

void TfmEcrPrgOpts::FormActivate()
{
    const int count = FEcr.PrgCount();
    FRowIds.assign(size_t(count), {});
    for (int row = 1; row <= count; ++row) {
        std::string id = FEcr.Prg(row)->GetProgramID();
        // Row 1 goes to FRowIds[0]. A program with an empty ID gets the default here, and
        // FormClose stores that even if nobody edits the row.
        FRowIds[size_t(row - 1)] = id.empty() ? FDefaultId : id;
    }
    // setItem raises cellChanged, and the flag keeps cellSaved from writing IDs back while the
    // table fills.
    FLoading = true;
    OvcTable1->setRowCount(count);
    for (int row = 1; row <= count; ++row) {
        for (int col = 0; col < 4; ++col) {
            auto *item = new QTableWidgetItem(ui::toQt(OvcTable1GetCellData(row, col)));
            if (col != kIdColumn)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            OvcTable1->setItem(row - 1, col, item);
        }
    }
    FLoading = false;
}

void TfmEcrPrgOpts::cellSaved(int Row, int Col)
{
    // The connected handler adds 1 to Qt's row, so table row 0 arrives as 1. Changes made while
    // loading or outside the ID column are dropped.
    if (FLoading || Col != kIdColumn || Row < 1 || Row > int(FRowIds.size()))
        return;
    const std::string id = ui::fromQt(OvcTable1->item(Row - 1, Col)->text());
    FRowIds[size_t(Row - 1)] = id;
    FEcr.Prg(Row)->SetProgramID(id);
}

void TfmEcrPrgOpts::stopEditing()
{
    static_cast<TIdDelegate *>(FIdEditor)->StopEditing();
}

void TfmEcrPrgOpts::btnSetPrgIdClick()
{
    // An editor left open could later commit its old text over the default, so it is finished
    // first.
    stopEditing();
    OvcTable1->setUpdatesEnabled(false);
    // The loop sets copy, program and cell itself, so cellSaved need not repeat the work for each
    // setText.
    FLoading = true;
    for (int row = 1; row <= int(FRowIds.size()); ++row) {
        FRowIds[size_t(row - 1)] = FDefaultId;
        FEcr.Prg(row)->SetProgramID(FDefaultId);
        OvcTable1->item(row - 1, kIdColumn)->setText(ui::toQt(FDefaultId));
    }
    FLoading = false;
    OvcTable1->setUpdatesEnabled(true);
}

void TfmEcrPrgOpts::FormClose(ui::CloseAction &Action)
{
    // Committing runs through cellSaved into FRowIds, so the loop below stores the text typed
    // last.
    stopEditing();
    for (int row = 1; row <= int(FRowIds.size()); ++row)
        FEcr.Prg(row)->SetProgramID(FRowIds[size_t(row - 1)]);
    Action = ui::CloseAction::Hide;
}

void TfmEcrPrgOpts::btnExitClick()
{
    Close();
}
