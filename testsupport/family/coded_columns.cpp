// Every number column a class converts in code takes, where a clerk types
// it, only what its send writes exactly, and its send refuses a stored
// value it would write otherwise; a column the class's record does not
// carry is shown in no form or grid of the class and written by no send.
// The family's table of these columns (TFamily::Coded) names each.
#include <QWidget>
#include <algorithm>

#include "framework/ecr_prg.h"
#include "platform/core/cp1252.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/field_link.h"
#include "testsupport/family/family_suite.h"
#include "testsupport/family/layout_check.h"
#include "testsupport/family/program_forms.h"

namespace familytest {
namespace {

using TProblem = std::optional<std::string>;

bool goesBothWays(const TPrgInfo &Info)
{
    return (Info.Caps & EcrPrgSend) && (Info.Caps & EcrPrgReceive);
}

// The forms Maintain opens for the program: none for one not maintained.
std::vector<std::string> maintainedForms(tEcrPrg &Prg, const TPrgInfo &Info)
{
    return Info.Caps & EcrPrgMaint ? ProgramForms(Prg) : std::vector<std::string>{};
}

// Whether a column Pattern names in the table keeps a number.
bool numberColumn(const db::TableDef &Def, const char *Pattern)
{
    for (const db::FieldDef &d : Def.Fields)
        if (ColumnMatches(Pattern, d.Name) && (db::IsIntegerType(d.DataType) || db::IsFloatType(d.DataType)))
            return true;
    return false;
}

// Puts the table on the row whose columns hold Where's values (the first
// row when Where is empty) and returns its place; when no row holds them,
// the first row takes them.
std::int64_t findRow(db::Table &T, const Row &Where)
{
    for (T.First(); !T.Eof(); T.Next())
        if (std::all_of(Where.begin(), Where.end(),
                        [&](const auto &Cell) { return T.FieldByName(Cell.first).AsValue() == Cell.second; }))
            return T.RecNo();
    T.First();
    T.Edit();
    setRow(T, Where);
    T.Post();
    return T.RecNo();
}

// Sets Column of the case's row to Text as a restore sets it, without the
// typed checks; returns the row's place.
std::int64_t storeAsRestored(tEcrPrg &Prg, const TCodedColumn &Case, const char *Text)
{
    db::Table &t = Prg.OpenPrgTable();
    findRow(t, Case.Before);
    t.Edit();
    t.FieldByName(Case.Column).SetAsString(Text);
    t.Post();
    const std::int64_t place = t.RecNo();
    t.Close();
    return place;
}

// The controls and grid columns of Form that show Column.
std::vector<std::string> shownIn(QWidget &Form, const std::string &Column)
{
    std::vector<std::string> shown;
    for (QWidget *w : Form.findChildren<QWidget *>()) {
        if (const auto *grid = qobject_cast<ui::DBGrid *>(w)) {
            const int at = grid->ColumnOf(Column);
            if (at >= 0 && grid->Columns()[std::size_t(at)].Visible && grid->isVisibleTo(&Form))
                shown.push_back(grid->objectName().toStdString());
        } else if (const auto *bound = dynamic_cast<const ui::FieldControl *>(w);
                   bound && plat::sameTextNoCase(bound->DataField(), Column) && w->isVisibleTo(&Form)) {
            shown.push_back(w->objectName().toStdString());
        }
    }
    return shown;
}

std::string joined(const std::vector<std::string> &Names)
{
    std::string text;
    for (const std::string &n : Names)
        text += (text.empty() ? "" : ", ") + n;
    return text;
}

} // namespace

TEST_P(FamilySuite, EveryCodedColumnTakesOnlyWhatItsSendWrites)
{
    registerForms();
    std::vector<bool> used(family().Coded.size());
    unsigned seed = 500;
    for (const auto &[cls, info] : programRows()) {
        ++seed;
        std::vector<const TCodedColumn *> cases;
        for (std::size_t i = 0; i < family().Coded.size(); ++i)
            if (ColumnMatches(family().Coded[i].Class, cls)) {
                cases.push_back(&family().Coded[i]);
                used[i] = true;
            }
        if (cases.empty() && info->CodedColumns.empty() && info->UncarriedColumns.empty())
            continue;
        std::map<std::string, TProblem> problems;
        tEcrPrg &p = prg(cls);
        for (const TCodedColumn *c : cases) {
            TProblem &problem = problems[c->Column];
            const auto fails = [&](const std::string &What) {
                if (!problem)
                    problem = "column " + std::string(c->Column) + ": " + What;
            };
            try {
                if (c->NotTyped) {
                    // No form of the class offers it.
                    for (const std::string &form : maintainedForms(p, *info))
                        VisitProgramForm(form, p, p.OpenPrgTable(), [&](QWidget &Form) {
                            if (const std::vector<std::string> shown = shownIn(Form, c->Column); !shown.empty())
                                fails(form + " offers it (" + joined(shown) + ")");
                        });
                    p.OpenPrgTable().Close();
                    continue;
                }
                db::Table &t = p.OpenPrgTable();
                fill(t, sentRows(p, *info, seed));
                findRow(t, c->Before);
                db::Field &field = t.FieldByName(c->Column);
                if (!c->Inside) {
                    // Shown nowhere, sent as if it held nothing.
                    const bool visible = field.Visible;
                    t.Close();
                    if (visible)
                        fails("its table shows it");
                    for (const std::string &form : maintainedForms(p, *info))
                        VisitProgramForm(form, p, p.OpenPrgTable(), [&](QWidget &Form) {
                            if (const std::vector<std::string> shown = shownIn(Form, c->Column); !shown.empty())
                                fails(form + " shows it (" + joined(shown) + ")");
                        });
                    p.OpenPrgTable().Close();
                    p.PrgFlFromTbl(file("plain"), true);
                    storeAsRestored(p, *c, c->Outside);
                    p.PrgFlFromTbl(file("held"), true);
                    if (fileBytes(file("held")) != fileBytes(file("plain")))
                        fails(std::string(c->Outside) + " held changes what is sent");
                    continue;
                }
                t.Edit();
                const db::Value kept = field.AsValue();
                try {
                    field.SetText(c->Outside);
                    if (c->Says)
                        fails(std::string(c->Outside) + " typed is taken");
                } catch (const plat::EConvertError &e) {
                    if (!c->Says || std::string(e.what()) != c->Says)
                        fails(std::string(c->Outside) + " typed is refused with \"" + e.what() + "\", not \"" +
                              (c->Says ? c->Says : "nothing") + "\"");
                }
                if (!(field.AsValue() == kept))
                    fails(std::string(c->Outside) + " typed changes the column");
                field.SetText(c->Inside);
                const std::string typed = field.AsValue().asString();
                t.Post();
                t.Close();
                if (goesBothWays(*info)) {
                    sendAndReceive(p);
                    db::Table &back = p.OpenPrgTable();
                    findRow(back, c->Before);
                    const std::string received = back.FieldByName(c->Column).AsValue().asString();
                    back.Close();
                    if (received != typed)
                        fails(std::string(c->Inside) + " typed comes back as " + received);
                }
                const std::int64_t place = storeAsRestored(p, *c, c->Outside);
                try {
                    p.PrgFlFromTbl(file("refused"), true);
                    fails(std::string(c->Outside) + " stored is sent");
                } catch (const EPrgConvertError &e) {
                    if (e.Row != place || e.Column != c->Column)
                        fails(std::string(c->Outside) + " stored is refused, but not by row " + std::to_string(place) +
                              " and its column: " + e.what());
                }
            } catch (const std::exception &e) {
                fails(e.what());
            }
        }
        const auto unlisted = [&](const char *Column, bool Carried) {
            const bool listed = std::any_of(cases.begin(), cases.end(), [&](const TCodedColumn *c) {
                return ColumnMatches(Column, c->Column) && (c->Inside || c->NotTyped) == Carried;
            });
            if (!listed && !problems[Column])
                problems[Column] = "column " + std::string(Column) + ": no coded case holds it";
        };
        for (const char *coded : info->CodedColumns)
            if (info->Table && numberColumn(info->Table(), coded))
                unlisted(coded, true);
        for (const char *uncarried : info->UncarriedColumns)
            unlisted(uncarried, false);
        CheckColumns(family().ExpectedFailures, "Coded", cls, problems);
    }
    for (std::size_t i = 0; i < used.size(); ++i)
        EXPECT_TRUE(used[i]) << "the coded case of " << family().Coded[i].Class << " names no class of the family";
}

} // namespace familytest
