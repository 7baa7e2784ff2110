// A number a send writes in the register's units, stored with more
// decimals than those units keep (a fraction of a whole number) as a
// restore, an import of an earlier release or another program leaves it,
// is refused by the send naming the row and the column, never cut or
// rounded: the register would hold another value than the table shows.
#include <algorithm>
#include <cmath>

#include "framework/ecr_prg.h"
#include "framework/record_layout.h"
#include "framework/typed_entry.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "testsupport/family/family_suite.h"
#include "testsupport/family/layout_check.h"

namespace familytest {
namespace {

// Whether Rule's next value above Units is one it takes: else the values
// tried lie below Units.
bool aboveTaken(const TTypedRule &Rule, std::int64_t Units)
{
    return !Rule.Greatest || Units + std::max<std::int64_t>(Rule.Step, 1) <= *Rule.Greatest;
}

// Another value Rule takes, next to Units (a value it takes).
std::string nextValue(const TTypedRule &Rule, std::int64_t Units)
{
    const std::int64_t step = std::max<std::int64_t>(Rule.Step, 1);
    return UnitsText(aboveTaken(Rule, Units) ? Units + step : Units - step, Rule.Decimals);
}

// A value of one decimal more than Rule keeps, half a unit beside Units
// towards nextValue.
std::string halfUnitBeside(const TTypedRule &Rule, std::int64_t Units)
{
    return UnitsText(Units * 10 + (aboveTaken(Rule, Units) ? 5 : -5), Rule.Decimals + 1);
}

} // namespace

// Each floating column of a sent program's table that the class's send
// writes as a number from the first of the generated rows (another value
// its send rule takes changes the bytes sent), but for the number of the
// record's place (checked by place), those no clerk types (the send writes
// its own value there), those only this system keeps, those its record does
// not carry and those carried by some rows only (the family's Coded cases
// try them on a row that carries them).
TEST_P(FamilySuite, EveryNumberColumnSentRefusesAValueWithMoreDecimalsThanTheRegisterKeeps)
{
    unsigned seed = 900;
    for (const auto &[cls, info] : programRows()) {
        ++seed;
        if (!(info->Caps & EcrPrgSend) || !info->Table || info->RecSize <= 0)
            continue;
        tEcrPrg &p = prg(cls);
        std::map<std::string, std::optional<std::string>> problems;
        const auto skipped = [&](const std::string &Column) {
            if ((info->NumberColumn && ColumnMatches(info->NumberColumn, Column)) ||
                ColumnListed(info->UntypedColumns, Column) || ColumnListed(info->LocalColumns, Column) ||
                !p.Carries(Column))
                return true;
            return std::any_of(family().CarriedByRow.begin(), family().CarriedByRow.end(), [&](const TRowCarried &r) {
                return ColumnMatches(r.Class, cls) && ColumnMatches(r.Column, Column);
            });
        };
        try {
            fill(p.OpenPrgTable(), sentRows(p, *info, seed));
            p.OpenPrgTable().Close();
            const std::string plain = sentBytes(p);
            const int columns = p.OpenPrgTable().FieldCount();
            for (int i = 0; i < columns; ++i) {
                db::Table &t = p.OpenPrgTable();
                t.First();
                db::Field &field = t.Fields(i);
                const std::string column = field.FieldName();
                const std::optional<TTypedRule> rule = db::IsFloatType(field.DataType()) && !skipped(column)
                                                           ? p.SendRule(field)
                                                           : std::nullopt;
                if (!rule || rule->Digits)
                    continue;
                const db::Value was = field.AsValue();
                const std::int64_t units = std::llround(field.AsFloat() * std::pow(10.0, rule->Decimals));
                const auto store = [&](const std::string &Text) {
                    db::Table &row = p.OpenPrgTable();
                    row.First();
                    row.Edit();
                    row.Fields(i).SetAsString(Text);
                    row.Post();
                    const std::int64_t place = row.RecNo();
                    row.Close();
                    return place;
                };
                store(nextValue(*rule, units));
                const bool written = sentBytes(p) != plain;
                const std::string stored = halfUnitBeside(*rule, units);
                const std::int64_t place = store(stored);
                if (written) {
                    std::optional<std::string> &problem = problems[column];
                    try {
                        sentBytes(p);
                        problem = "column " + column + ": " + stored + " stored is sent";
                    } catch (const EPrgConvertError &e) {
                        if (e.Row != place || e.Column != column ||
                            std::string(e.what()).find("has more decimals than the register keeps") ==
                                std::string::npos)
                            problem = "column " + column + ": " + stored + " stored is refused otherwise: " + e.what();
                    }
                }
                db::Table &back = p.OpenPrgTable();
                back.First();
                back.Edit();
                back.Fields(i).SetValue(was);
                back.Post();
                back.Close();
            }
            p.OpenPrgTable().Close();
        } catch (const std::exception &e) {
            problems["(rows)"] = std::string("its rows fail: ") + e.what();
        }
        CheckColumns(family().ExpectedFailures, "Decimals", cls, problems);
    }
}

} // namespace familytest
