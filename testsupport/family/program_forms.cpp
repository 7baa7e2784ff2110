/*
 * Builds a program's forms for the tests without showing them, and looks up which controls present
 * a column. VisitProgramForm owns the whole life of a form: it creates it, binds it, runs the
 * visitor and tears it down. The caller opens the table beforehand and closes it afterwards, and
 * must keep no pointer to the form or its controls once the visit returns.
 */
#include "testsupport/family/program_forms.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <stdexcept>

#include "framework/ecr_prg.h"
#include "framework/forms/form_classes.h"
#include "framework/forms/prg_mnt.h"
#include "platform/core/cp1252.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/field_link.h"

namespace familytest {

void VisitProgramForm(const std::string &Name, tEcrPrg &Prg, db::Table &Table,
                      const std::function<void(QWidget &Form)> &Visit)
{
    // Looked up before anything is built, so an unknown name raises with the table untouched.
    const TPrgFormClass *make = FindPrgFormClass(Name);
    if (!make)
        throw std::runtime_error("its form " + Name + " is not registered");
    ui::DataSource source(nullptr, "dtsToUse");
    source.setDataSet(&Table);
    // The QPointer turns null if the form is destroyed during the visit, which makes the delete
    // below harmless.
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
        // Frees the form while the data source still exists; unwinding destroys the source only
        // after the rethrow.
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

std::vector<std::string> ControlsShowing(QWidget &Form, const std::string &Column, bool Typable)
{
    std::vector<std::string> shown;
    for (QWidget *w : Form.findChildren<QWidget *>()) {
        if (const auto *grid = qobject_cast<ui::DBGrid *>(w)) {
            const int at = grid->ColumnOf(Column);
            // isVisibleTo asks whether the control would show if Form did, so it works for a form
            // that is never shown; isVisible would be false there.
            if (at < 0 || !grid->Columns()[std::size_t(at)].Visible || !grid->isVisibleTo(&Form))
                continue;
            // A grid without rows shows no cell to tell by.
            const QAbstractItemModel &cells = *grid->model();
            if (!Typable || cells.rowCount() == 0 || (cells.flags(cells.index(0, at)) & Qt::ItemIsEditable))
                shown.push_back(grid->objectName().toStdString());
        } else if (const auto *bound = dynamic_cast<const ui::FieldControl *>(w);
                   bound && plat::sameTextNoCase(bound->DataField(), Column) && w->isVisibleTo(&Form) &&
                   (!Typable || bound->CanModify())) {
            shown.push_back(w->objectName().toStdString());
        }
    }
    return shown;
}

std::string JoinedNames(const std::vector<std::string> &Names)
{
    std::string text;
    for (const std::string &n : Names)
        text += (text.empty() ? "" : ", ") + n;
    return text;
}

} // namespace familytest
