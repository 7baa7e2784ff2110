#include "testsupport/family/program_forms.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <stdexcept>

#include "framework/ecr_prg.h"
#include "framework/forms/form_classes.h"
#include "framework/forms/prg_mnt.h"
#include "platform/db/table.h"
#include "platform/ui/data_source.h"

namespace familytest {

void VisitProgramForm(const std::string &Name, tEcrPrg &Prg, db::Table &Table,
                      const std::function<void(QWidget &Form)> &Visit)
{
    const TPrgFormClass *make = FindPrgFormClass(Name);
    if (!make)
        throw std::runtime_error("its form " + Name + " is not registered");
    ui::DataSource source(nullptr, "dtsToUse");
    source.setDataSet(&Table);
    QPointer<TFrmEcrPrgMnt> form = (*make)(nullptr);
    const auto free = [&] {
        delete form.data();
        // A form that closed itself meanwhile goes now, before the table it holds.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Table.Cancel();
    };
    try {
        form->CreateForPrg(&Prg, Table, source);
        form->FormActivate();
        Visit(*form);
    } catch (...) {
        free();
        throw;
    }
    free();
}

std::vector<std::string> ProgramForms(tEcrPrg &Prg)
{
    std::vector<std::string> names;
    for (const std::string &name : {Prg.GetFormClass(), Prg.GetDetailForm()})
        if (!name.empty())
            names.push_back(name);
    return names;
}

} // namespace familytest
