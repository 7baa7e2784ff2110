// Every number column a class converts in code takes, where a clerk types
// it, only what its send writes exactly, and its send refuses a stored
// value it would write otherwise, a fraction another program left where the
// class reads a whole number itself too; one no clerk types is offered for
// typing in no form or grid of the class. The family's table of these
// columns (TFamily::Coded) names each.
#include <QWidget>
#include <algorithm>

#include "framework/ecr_prg.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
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
// row when Where is empty) and returns its place; when no row holds them
// all, the row holding the first of them takes the others (a key's row its
// status), or else the first row takes them.
std::int64_t findRow(db::Table &T, const Row &Where)
{
    const auto holds = [&](std::size_t Cells) {
        return std::all_of(Where.begin(), Where.begin() + std::ptrdiff_t(Cells),
                           [&](const auto &Cell) { return T.FieldByName(Cell.first).AsValue() == Cell.second; });
    };
    for (T.First(); !T.Eof(); T.Next())
        if (holds(Where.size()))
            return T.RecNo();
    for (T.First(); !T.Eof() && !holds(1); T.Next()) {
    }
    if (T.Eof())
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

// Holds Value in Column of the case's row as another program writes it
// into the table file; returns the row's place.
std::int64_t storeAsAnotherProgram(tEcrPrg &Prg, const TCodedColumn &Case, double Value)
{
    db::Table &t = Prg.OpenPrgTable();
    findRow(t, Case.Before);
    const std::int64_t place = t.RecNo();
    HoldAsAnotherProgram(t, Case.Column, Value);
    return place;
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
        if (cases.empty() && info->CodedColumns.empty())
            continue;
        std::map<std::string, TProblem> problems;
        tEcrPrg &p = prg(cls);
        for (const TCodedColumn *c : cases) {
            TProblem &problem = problems[c->Column];
            const auto fails = [&](const std::string &What) {
                if (!problem)
                    problem = "column " + std::string(c->Column) + ": " + What;
            };
            // The same value left in the row as a restore leaves it refuses
            // the send, naming the row and the column.
            const auto sendRefuses = [&](const char *Value) {
                const std::int64_t place = storeAsRestored(p, *c, Value);
                try {
                    p.PrgFlFromTbl(file("refused"), true);
                    fails(std::string(Value) + " stored is sent");
                } catch (const EPrgConvertError &e) {
                    if (e.Row != place || e.Column != c->Column)
                        fails(std::string(Value) + " stored is refused, but not by row " + std::to_string(place) +
                              " and its column: " + e.what());
                }
            };
            try {
                if (c->Held) {
                    // A fraction held where the class reads a whole number
                    // itself is refused by the send, naming it.
                    fill(p.OpenPrgTable(), sentRows(p, *info, seed));
                    p.OpenPrgTable().Close();
                    const std::int64_t place = storeAsAnotherProgram(p, *c, plat::StrToFloat(c->Held));
                    try {
                        p.PrgFlFromTbl(file("held"), true);
                        fails(std::string(c->Held) + " held is sent");
                    } catch (const EPrgConvertError &e) {
                        if (e.Row != place || e.Column != c->Column ||
                            std::string(e.what()).find(std::string(": ") + c->Held + " ") == std::string::npos)
                            fails(std::string(c->Held) + " held is refused, but not naming row " +
                                  std::to_string(place) + ", its column and the value: " + e.what());
                    }
                }
                if (!c->Inside && !c->NotTyped) {
                    if (!c->Held)
                        fails("its case gives neither a value typed nor why no one types it");
                    continue;
                }
                if (c->NotTyped) {
                    // No form of the class offers it for typing.
                    for (const std::string &form : maintainedForms(p, *info))
                        VisitProgramForm(form, p, p.OpenPrgTable(), [&](QWidget &Form) {
                            if (const std::vector<std::string> offered = ControlsShowing(Form, c->Column, true);
                                !offered.empty())
                                fails(form + " offers it (" + JoinedNames(offered) + ")");
                        });
                    p.OpenPrgTable().Close();
                    if (c->Outside) {
                        fill(p.OpenPrgTable(), sentRows(p, *info, seed));
                        p.OpenPrgTable().Close();
                        sendRefuses(c->Outside);
                    }
                    continue;
                }
                db::Table &t = p.OpenPrgTable();
                fill(t, sentRows(p, *info, seed));
                findRow(t, c->Before);
                db::Field &field = t.FieldByName(c->Column);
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
                sendRefuses(c->Outside);
            } catch (const std::exception &e) {
                fails(e.what());
            }
        }
        for (const char *coded : info->CodedColumns)
            if (info->Table && numberColumn(info->Table(), coded) && !problems.count(coded) &&
                std::none_of(cases.begin(), cases.end(),
                             [&](const TCodedColumn *c) { return ColumnMatches(coded, c->Column); }))
                problems[coded] = "column " + std::string(coded) + ": no coded case holds it";
        CheckColumns(family().ExpectedFailures, "Coded", cls, problems);
    }
    for (std::size_t i = 0; i < used.size(); ++i)
        EXPECT_TRUE(used[i]) << "the coded case of " << family().Coded[i].Class << " names no class of the family";
}

} // namespace familytest
