#include "testsupport/family/hidden_entries.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>
#include <stdexcept>

#include "framework/ecr_prg.h"
#include "framework/forms/form_classes.h"
#include "framework/forms/prg_mnt.h"
#include "platform/core/cp1252.h"
#include "platform/db/table.h"
#include "platform/ui/data_source.h"
#include "platform/ui/field_link.h"

namespace familytest {

namespace {

// The hidden edits of form Name opened on Table, as the program shows it:
// bound to a data source on the table and activated. The form is freed
// before the data source, and the table's pending edit dropped.
void collectHidden(const std::string &Name, tEcrPrg &Prg, db::Table &Table, std::vector<THiddenEntry> &Found)
{
    const TPrgFormClass *make = FindPrgFormClass(Name);
    if (!make)
        throw std::runtime_error("its form " + Name + " is not registered");
    ui::DataSource source(nullptr, "dtsToUse");
    source.setDataSet(&Table);
    QPointer<TFrmEcrPrgMnt> form = (*make)(nullptr);
    try {
        form->CreateForPrg(&Prg, Table, source);
        form->FormActivate();
        for (const QLineEdit *edit : form->findChildren<QLineEdit *>()) {
            if (edit->echoMode() == QLineEdit::Normal)
                continue;
            const auto *bound = dynamic_cast<const ui::FieldControl *>(edit);
            Found.push_back({Name, edit->objectName().toStdString(), bound ? bound->DataField() : std::string()});
        }
    } catch (...) {
        delete form.data();
        throw;
    }
    delete form.data();
    // A form that closed itself meanwhile goes now, before the table it holds.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Table.Cancel();
}

} // namespace

std::vector<THiddenEntry> HiddenEntries(tEcrPrg &Prg)
{
    std::vector<THiddenEntry> found;
    for (const std::string &name : {Prg.GetFormClass(), Prg.GetDetailForm()}) {
        if (name.empty())
            continue;
        db::Table &table = Prg.OpenPrgTable();
        table.First();
        try {
            collectHidden(name, Prg, table, found);
        } catch (...) {
            table.Close();
            throw;
        }
        table.Close();
    }
    return found;
}

bool SecretInLayout(TRecordLayout Layout, std::string_view Column)
{
    if (SecretColumn(Column))
        return true;
    return std::any_of(Layout.begin(), Layout.end(), [&](const TRecordField &Field) {
        for (int i = 0; i < std::max(1, int(Field.Count)); ++i)
            if (plat::sameTextNoCase(FieldColumn(Field, i), Column))
                return Field.Secret;
        return false;
    });
}

} // namespace familytest
