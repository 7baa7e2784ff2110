/*
 * Keeps a sorted vector of ids and a list box in step, so that a row of the box is also an index
 * into the vector. Edit, delete and duplicate each take the form's work first, turn the selected
 * row into an id, fetch a copy of the object by that id, and pass the store functions the file
 * with its busy flag. The vector is changed after that and the box refilled from it. Derived forms
 * supply how an object is found, maintained and named. Two free helpers check an id and remove a
 * line of a list box.
 */
#include "automation/forms/stored_list_form.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "automation/scripts.h"
#include "automation/stored_objects.h"
#include "platform/core/cp1252.h"
#include "platform/core/dialogs.h"
#include "platform/ui/text.h"

TStoredListForm::TStoredListForm(const char *Name, const char *Caption, int Width, int Height, const char *ListName,
                                 TStore Store)
    : ui::Form(nullptr, Name, Caption, Width, Height), FStore(Store)
{
    FList = new QListWidget(this);
    FList->setObjectName(ListName);
}

void TStoredListForm::placeList(QHBoxLayout *Row, std::initializer_list<QPushButton *> Buttons)
{
    Row->addWidget(FList, 1);
    auto *column = new QVBoxLayout;
    for (QPushButton *b : Buttons)
        column->addWidget(b);
    // The stretch takes up the spare height, which keeps the buttons together at the top of the
    // column.
    column->addStretch();
    Row->addLayout(column);
}

void TStoredListForm::showIds()
{
    fill();
    // fill() leaves no line selected, so the first one is selected here; an empty list stays
    // without a selection.
    if (!FIds.empty())
        FList->setCurrentRow(0);
}

void TStoredListForm::fill()
{
    // The vector itself is sorted, not just the box, since selectedId() reads FIds by row number.
    // Ids that differ only in case keep their order.
    std::stable_sort(FIds.begin(), FIds.end(),
                     [](const std::string &a, const std::string &b) { return plat::lowerCase(a) < plat::lowerCase(b); });
    FList->clear();
    for (const std::string &id : FIds)
        FList->addItem(ui::toQt(id));
    FList->setCurrentRow(-1);
}

std::string TStoredListForm::selectedId() const
{
    const int row = FList->currentRow();
    // With no line selected the row is -1. The empty string returned then means "none" to the
    // callers.
    return row < 0 || row >= int(FIds.size()) ? std::string() : FIds[std::size_t(row)];
}

std::string TStoredListForm::chosenId(bool Selecting)
{
    const std::string id = selectedId();
    if (id.empty() || Selecting)
        return id;
    editSelected();
    return std::string();
}

void TStoredListForm::addNew(TObject &Object)
{
    const ui::FormWork work(*this);
    if (work.Started())
        addObject(Object);
}

void TStoredListForm::storeNew(TObject &Object)
{
    // The empty old id tells storeObject that this is a new object. Write is handed through it so
    // that a derived form can act around the write.
    InsertStoredObject(FStore.File, FStore.Busy, FStore.BusyName, Object,
                       [&](const std::function<void()> &Write) { storeObject({}, Object, Write); });
    FIds.push_back(idOf(Object));
    fill();
}

void TStoredListForm::deleteSelected()
{
    const ui::FormWork work(*this);
    const std::string id = selectedId();
    if (!work.Started() || id.empty())
        return;
    // When the object is no longer found nothing is deleted from the file, but its id still leaves
    // the list below.
    if (const std::unique_ptr<TObject> object = findObject(id))
        DeleteStoredObject(FStore.File, FStore.Busy, FStore.BusyName, FStore.Index, *object);
    // The line selected may have moved while the file was waited for.
    if (const auto at = std::find(FIds.begin(), FIds.end(), id); at != FIds.end())
        FIds.erase(at);
    fill();
}

std::unique_ptr<TObject> TStoredListForm::findSelected(std::string &Id)
{
    Id = selectedId();
    return Id.empty() ? nullptr : findObject(Id);
}

void TStoredListForm::editSelected()
{
    const ui::FormWork work(*this);
    if (!work.Started())
        return;
    std::string id;
    const std::unique_ptr<TObject> object = findSelected(id);
    // Finding the object may wait for the file and process messages, so the work is checked again
    // before a maintenance window opens.
    if (!object || work.Ended())
        return;
    // After a rename the object holds the new id while the file still has the old one. Renaming
    // "Night" to "Day" puts "Night" into Old, the key of the stored object, and storeObject gets
    // both ids.
    if (maintain(*object))
        UpdateStoredObject(FStore.File, FStore.Busy, FStore.BusyName, FStore.Index, *object,
                           [&](TObject &Old) { idOf(Old) = id; },
                           [&](const std::function<void()> &Write) { storeObject(id, *object, Write); });
    if (const auto at = std::find(FIds.begin(), FIds.end(), id); at != FIds.end())
        *at = idOf(*object);
    // A new id may belong on another row, so the list is sorted again.
    fill();
}

void TStoredListForm::storeObject(const std::string &, TObject &, const std::function<void()> &Write)
{
    Write();
}

void TStoredListForm::duplicateSelected()
{
    const ui::FormWork work(*this);
    if (!work.Started())
        return;
    std::string id;
    const std::unique_ptr<TObject> object = findSelected(id);
    if (!object || work.Ended())
        return;
    // The copy must not keep the id of the object it was made from.
    idOf(*object).clear();
    // addObject is called directly because addNew would ask for the form's work while this method
    // holds it.
    addObject(*object);
}

// Stops at the first failed check, so one call shows at most one message. An unchanged id passes
// the last check although Ids contains it; with "Night" in Ids, a new object called "night" is
// refused.
bool CheckAutomationId(const char *Kind, const std::string &Id, const std::string &Current,
                       const std::vector<std::string> &Ids)
{
    auto &dialogs = plat::dialogs();
    const std::string kind = Kind;
    if (Id.empty()) {
        dialogs.MessageDlg(kind + " ID required", plat::MsgDlgType::Warning, plat::mbOK);
        return false;
    }
    if (Id.size() > kMaxAutomationIdLength) {
        dialogs.ShowMessage("A " + kind + " ID can be at most 31 characters long.");
        return false;
    }
    if (Id != Current &&
        std::any_of(Ids.begin(), Ids.end(), [&](const std::string &used) { return plat::sameTextNoCase(used, Id); })) {
        dialogs.ShowMessage("This " + kind + " Id is already in use.");
        return false;
    }
    return true;
}

void RemoveListLine(QListWidget *List, int Row)
{
    // takeItem hands the item over to the caller, who must delete it.
    delete List->takeItem(Row);
    // Removing row 2 of three lines leaves two, and min(2, 1) selects row 1; removing row 0
    // selects the line that moved up to row 0.
    List->setCurrentRow(List->count() == 0 ? -1 : std::min(Row, List->count() - 1));
}
