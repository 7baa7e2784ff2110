#include "framework/forms/typed_entries.h"

#include <QWidget>
#include <string>

#include "framework/typed_entry.h"
#include "platform/core/datetime.h"
#include "platform/core/dialogs.h"
#include "platform/db/dataset.h"
#include "platform/ui/controls.h"

bool TypedEntryPasses(QWidget *Entry, const db::Field &Field)
{
    const std::string text = ui::textOf(Entry);
    try {
        const std::string taken = CheckTypedText(Field, text);
        if (taken != text)
            ui::setTextOf(Entry, taken);
        return true;
    } catch (const plat::EConvertError &e) {
        plat::dialogs().ShowMessage(e.what());
        Entry->setFocus();
        return false;
    }
}

bool TypedEntriesPass(const db::DataSet *Rows, const std::vector<TTypedEntryColumn> &Entries)
{
    if (!Rows)
        return true;
    for (const TTypedEntryColumn &e : Entries)
        if (const db::Field *field = Rows->FindField(e.Column); field && !TypedEntryPasses(e.Entry, *field))
            return false;
    return true;
}
