/*
 * Collects the edits of a program's forms that do not echo plainly what is typed. For each form
 * name a fresh table is opened and set on its first row, VisitProgramForm builds the form on it,
 * and the table is closed again before the next form.
 */
#include "testsupport/family/hidden_entries.h"

#include <QLineEdit>
#include <algorithm>

#include "framework/ecr_prg.h"
#include "platform/db/table.h"
#include "platform/ui/field_link.h"
#include "testsupport/family/program_forms.h"

namespace familytest {

std::vector<THiddenEntry> HiddenEntries(tEcrPrg &Prg)
{
    std::vector<THiddenEntry> found;
    for (const std::string &name : ProgramForms(Prg)) {
        db::Table &table = Prg.OpenPrgTable();
        table.First();
        try {
            VisitProgramForm(name, Prg, table, [&](QWidget &Form) {
                for (const QLineEdit *edit : Form.findChildren<QLineEdit *>()) {
                    if (edit->echoMode() == QLineEdit::Normal)
                        continue;
                    // The edit itself tells its column, when its class is also a FieldControl; a
                    // plain QLineEdit gives an empty one.
                    const auto *bound = dynamic_cast<const ui::FieldControl *>(edit);
                    found.push_back({name, edit->objectName().toStdString(), bound ? bound->DataField() : std::string()});
                }
            });
        } catch (...) {
            table.Close();
            throw;
        }
        table.Close();
    }
    return found;
}

} // namespace familytest
