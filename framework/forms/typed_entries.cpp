#include "framework/forms/typed_entries.h"

#include <QLineEdit>
#include <QWidget>
#include <algorithm>
#include <string>

#include "framework/ecr_prg.h"
#include "framework/typed_entry.h"
#include "platform/core/datetime.h"
#include "platform/core/dialogs.h"
#include "platform/db/dataset.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/loaded_entries.h"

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

bool ScaledEntryPasses(QWidget *Entry, const std::string &Label, const db::Field &Field, int Shift)
{
    std::optional<TTypedRule> rule = TypedEntryRule(Field);
    if (!rule)
        return true;
    rule->Decimals = std::max(0, rule->Decimals + Shift);
    try {
        CheckTypedNumber(ui::textOf(Entry), Label, *rule);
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

bool TypedEntriesPass(const db::DataSet *Rows, const std::vector<TTypedEntryColumn> &Entries,
                      const ui::LoadedEntries &Loaded)
{
    std::vector<TTypedEntryColumn> changed;
    for (const TTypedEntryColumn &e : Entries)
        if (Loaded.changed(e.Entry))
            changed.push_back(e);
    return TypedEntriesPass(Rows, changed);
}

void CheckWhereTyped(QWidget *Entry, const ui::LoadedEntries &Loaded, std::function<void()> Check,
                     std::vector<const QWidget *> Counted)
{
    Counted.insert(Counted.begin(), Entry);
    ui::onExit(Entry, [&Loaded, Check = std::move(Check), Counted = std::move(Counted)] {
        if (std::any_of(Counted.begin(), Counted.end(), [&](const QWidget *W) { return Loaded.changed(W); }))
            Check();
    });
}

void CheckColumnsWhereTyped(const std::vector<TTypedEntryColumn> &Entries, const ui::LoadedEntries &Loaded,
                            std::function<const db::DataSet *()> Rows)
{
    for (const TTypedEntryColumn &e : Entries)
        CheckWhereTyped(e.Entry, Loaded, [e, Rows] { TypedEntriesPass(Rows(), {e}); });
}

void FitTypedLength(QLineEdit *Entry, tEcrPrg *Prg, const db::Field &Field)
{
    if (const std::optional<TTypedRule> rule = Prg ? Prg->TypedRule(Field) : std::nullopt)
        Entry->setMaxLength(std::max(Entry->maxLength(), TypedNumberLength(*rule)));
}
