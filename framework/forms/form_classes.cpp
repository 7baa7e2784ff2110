/*
 * Maps class names to functions that make forms, and shows maintenance forms made that way.
 * Registering a maintenance class fills the local map and also passes a closure to the form
 * registry, which leads back to showMaintForm and a new form on each call. MaintainKeyRow uses the
 * same map but lets the new form share the table and data source of an open list form.
 */
#include "framework/forms/form_classes.h"

#include <QPointer>
#include <map>

#include "framework/ecr_prg.h"
#include "framework/form_registry.h"
#include "framework/forms/prg_mnt.h"
#include "platform/core/dialogs.h"
#include "platform/db/table.h"
#include "platform/ui/data_source.h"

namespace {

std::map<std::string, TPrgFormClass, std::less<>> &prgForms()
{
    // A function-local static is built on first use, so forms can register during start-up
    // whatever the order of static initialisation.
    static std::map<std::string, TPrgFormClass, std::less<>> map;
    return map;
}

std::map<std::string, TGrdRptFormClass, std::less<>> &listingForms()
{
    static std::map<std::string, TGrdRptFormClass, std::less<>> map;
    return map;
}

// tEcrPrgMaint.CreateAndShow: a data source on the table, the form bound to
// it, captioned with the program's name and shown modally; the form is freed
// before the data source it uses.
void showMaintForm(const std::string &Name, tEcrPrg &Prg, db::Table &Table, tEcrPrgMaint &Maint,
                   const std::string &Caption)
{
    // Name was stored in the map before this function was registered for it, and entries are not
    // removed, so the lookup succeeds.
    const TPrgFormClass *make = FindPrgFormClass(Name);
    ui::DataSource source(nullptr, "dtsToUse");
    source.AutoEdit = Maint.AutoEdit;
    // With Maint.Enabled false the source gets no table, though CreateForPrg still receives it.
    source.setDataSet(Maint.Enabled ? &Table : nullptr);
    // The QPointer turns null if the form deletes itself while shown, which makes the later delete
    // harmless.
    QPointer<TFrmEcrPrgMnt> form = (*make)(nullptr);
    try {
        form->CreateForPrg(&Prg, Table, source);
        form->setCaption(Caption);
        form->ShowModal();
    } catch (...) {
        delete form.data();
        throw;
    }
    // Must come before source goes out of scope, because the form is bound to it.
    delete form.data();
}

} // namespace

void RegisterPrgFormClass(const std::string &Name, TPrgFormClass Make)
{
    // Registering a name again replaces the earlier maker.
    prgForms()[Name] = std::move(Make);
    RegisterPrgMaintForm(Name, [Name](tEcrPrg &Prg, db::Table &Table, tEcrPrgMaint &Maint, const std::string &Caption) {
        showMaintForm(Name, Prg, Table, Maint, Caption);
    });
}

void RegisterGrdRptFormClass(const std::string &Name, TGrdRptFormClass Make)
{
    listingForms()[Name] = std::move(Make);
}

const TPrgFormClass *FindPrgFormClass(const std::string &Name)
{
    const auto it = prgForms().find(Name);
    // The pointer refers into the map and stays valid when other names are added, since std::map
    // does not move its entries.
    return it == prgForms().end() ? nullptr : &it->second;
}

std::vector<std::string> RegisteredPrgFormClasses()
{
    std::vector<std::string> names;
    for (const auto &entry : prgForms())
        names.push_back(entry.first);
    return names;
}

const TGrdRptFormClass *FindGrdRptFormClass(const std::string &Name)
{
    const auto it = listingForms().find(Name);
    return it == listingForms().end() ? nullptr : &it->second;
}

void MaintainKeyRow(TFrmEcrPrgMnt &ListForm, const std::string &FormClass, tEcrPrg *Prg, std::int32_t KeyNumber,
                    const std::string &Title)
{
    if (!ListForm.tblToUse || !ListForm.dtsToUse)
        return;
    db::Table &table = *ListForm.tblToUse;
    // Settles the list's own row before FindKey moves the shared table.
    table.CheckBrowseMode();
    table.FindKey({KeyNumber});
    const TPrgFormClass *make = FindPrgFormClass(FormClass);
    if (!make) {
        plat::dialogs().ShowMessage("Unsupported Option");
        return;
    }
    QPointer<TFrmEcrPrgMnt> form = (*make)(&ListForm);
    form->CreateForPrg(Prg, table, *ListForm.dtsToUse);
    form->setCaption(Title);
    form->ShowModal();
    delete form.data();
    // The table belongs to the list form and outlives the option form, so an edit left open is
    // posted here and not carried back to the list.
    if (table.State() == db::dsEdit || table.State() == db::dsInsert)
        table.Post();
}
