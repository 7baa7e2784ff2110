// Every column a clerk types into a program's table reaches the register:
// another value its rule takes, left in a row, changes the bytes the send
// writes (or the send refuses it), unless the class names the column
// uncarried, which its send writes nothing of, whatever it holds, and which
// no grid or form of the class shows.
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "framework/ecr_prg.h"
#include "framework/typed_rule.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "testsupport/family/family_suite.h"
#include "testsupport/family/layout_check.h"
#include "testsupport/family/program_forms.h"

namespace familytest {
namespace {

// A number of units of Decimals decimals as the table keeps it.
db::Value unitsValue(std::int64_t Units, int Decimals, db::FieldType Type)
{
    if (db::IsIntegerType(Type))
        return db::Value(Units);
    return db::Value(Decimals ? double(Units) / std::pow(10.0, Decimals) : double(Units));
}

// Values other than the one Field holds that a clerk could give it: for a
// number, those its rule takes, the greatest first (where the send writes
// part of a value, the most digits show); for a number without a rule, small
// ones every field holds; for a text, one of another first character (a
// digit for a text the send reads as digits); for a time or a date, another
// hour and minute, another day; for a flag, the other one. With Extremes,
// for a number the greatest and least its column keeps too, which no rule
// may take.
std::vector<db::Value> otherValues(tEcrPrg &Prg, const db::Field &Field, bool Extremes)
{
    const db::FieldType type = Field.DataType();
    std::vector<db::Value> values;
    if (type == db::ftBoolean) {
        values.push_back(db::Value(!Field.AsBoolean()));
    } else if (db::IsIntegerType(type) || db::IsFloatType(type)) {
        const std::optional<TTypedRule> rule = Prg.TypedRule(Field);
        const int decimals = rule ? rule->Decimals : 0;
        const std::int64_t now =
            Field.IsNull() ? std::int64_t(-1) : std::llround(Field.AsFloat() * std::pow(10.0, decimals));
        std::vector<std::int64_t> units;
        if (rule && (rule->Least || rule->Greatest)) {
            const std::int64_t least = rule->Least.value_or(0);
            units = {rule->Greatest.value_or(least + 1), least, least + std::max<std::int64_t>(rule->Step, 1)};
        } else {
            units = {1, 0, 2};
        }
        if (const TTypedRule column = WithinColumn({}, type); Extremes && column.Greatest && column.Least)
            for (const std::int64_t u : {*column.Greatest, *column.Least})
                units.push_back(u);
        for (const std::int64_t u : units)
            if (u != now && (!rule || Extremes || RuleTakes(*rule, u)) &&
                std::none_of(values.begin(), values.end(),
                             [&](const db::Value &v) { return v == unitsValue(u, decimals, type); }))
                values.push_back(unitsValue(u, decimals, type));
    } else if (type == db::ftString || type == db::ftMemo) {
        const std::optional<TTypedRule> rule = Prg.TypedRule(Field);
        const bool digits = rule && rule->Digits;
        std::string text = Field.AsString();
        const char first = digits ? '1' : 'A';
        if (text.empty())
            text = std::string(1, first);
        else
            text[0] = text[0] == first ? char(first + 1) : first;
        values.push_back(db::Value(text));
    } else if (type == db::ftTime || type == db::ftDate || type == db::ftDateTime) {
        const double day = Field.IsNull() ? 0 : Field.AsDateTime();
        const double hourAndMinute = 1.0 / 24 + 1.0 / 1440;
        const double whole = std::floor(day), time = day - whole;
        const double otherTime = std::fmod(time + hourAndMinute, 1.0);
        const double otherDay = whole > 0 ? whole + 1 : 45000;   // 15 March 2023
        values.push_back(db::Value::DateTime(type == db::ftTime   ? otherTime
                                             : type == db::ftDate ? otherDay
                                                                  : otherDay + otherTime));
    }
    return values;
}

} // namespace

// Keys (the record's place and the table's key), the columns only this
// system keeps (local to every class of the table file) and those no clerk
// types (UntypedColumns) are not tried; neither are the columns a record
// carries for some rows only, which the family names with the reason
// (CarriedByRow). A program no one maintains, or no form, offers nothing to
// type; of one that is not sent, only the uncarried columns are looked at.
TEST_P(FamilySuite, EveryColumnTypedReachesTheRegisterOrIsShownNowhere)
{
    registerForms();
    for (const TRowCarried &r : family().CarriedByRow)
        EXPECT_TRUE(r.Reason && *r.Reason) << r.Class << ", column " << r.Column << ": skipped without a reason";
    // The columns each table file's classes send: a column one class keeps
    // as its own and another sends is one the first class's record does
    // not carry.
    std::map<std::string, std::vector<std::string>> sentIn;
    for (const auto &[cls, info] : programRows()) {
        std::vector<std::string> &sent = sentIn[prg(cls).TableName()];
        for (const std::string &column : LayoutColumns(info->Layout))
            sent.push_back(column);
        sent.insert(sent.end(), info->CodedColumns.begin(), info->CodedColumns.end());
    }
    unsigned seed = 700;
    for (const auto &[cls, info] : programRows()) {
        ++seed;
        if (!(info->Caps & EcrPrgMaint) || !info->Table)
            continue;
        const bool sends = info->Caps & EcrPrgSend;
        tEcrPrg &p = prg(cls);
        if (ProgramForms(p).empty())
            continue;
        std::map<std::string, std::optional<std::string>> problems;
        const auto listed = [](const std::vector<std::string> &List, const std::string &Column) {
            return std::any_of(List.begin(), List.end(),
                               [&](const std::string &Entry) { return ColumnMatches(Entry, Column); });
        };
        std::vector<std::string> skipped(info->UntypedColumns.begin(), info->UntypedColumns.end());
        for (const db::FieldDef &d : info->Table().Fields)
            if (ColumnListed(info->LocalColumns, d.Name) && !listed(sentIn[p.TableName()], d.Name))
                skipped.push_back(d.Name);
        if (info->NumberColumn)
            skipped.push_back(info->NumberColumn);
        if (const db::IndexDef *key = info->Table().Indexes.Primary())
            for (const std::string &column : key->FieldList())
                skipped.push_back(column);
        for (const TRowCarried &r : family().CarriedByRow)
            if (ColumnMatches(r.Class, cls)) {
                const auto &fields = info->Table().Fields;
                if (std::none_of(fields.begin(), fields.end(),
                                 [&](const db::FieldDef &d) { return ColumnMatches(r.Column, d.Name); }))
                    ADD_FAILURE() << cls << ": " << r.Column << ", skipped as carried by row, names no column of it";
                skipped.push_back(r.Column);
            }
        try {
            // A program not sent is looked at on its new table.
            if (sends)
                fill(p.OpenPrgTable(), sentRows(p, *info, seed));
            p.OpenPrgTable().Close();
            const std::string plain = sends ? sentBytes(p) : std::string();
            const int columns = p.OpenPrgTable().FieldCount();
            for (int i = 0; i < columns; ++i) {
                db::Table &t = p.OpenPrgTable();
                db::Field &field = t.Fields(i);
                const std::string column = field.FieldName();
                const bool carried = p.Carries(column);
                if (carried && (!sends || listed(skipped, column)))
                    continue;
                std::optional<std::string> &problem = problems[column];
                const auto fails = [&](const std::string &What) {
                    if (!problem)
                        problem = "column " + column + ": " + What;
                };
                if (!carried && field.Visible)
                    fails("the record does not carry it, yet its table shows it");
                const db::Value was = field.AsValue();
                const auto hold = [&](const db::Value &Value) {
                    db::Table &row = p.OpenPrgTable();
                    row.Edit();
                    row.Fields(i).SetValue(Value);
                    row.Post();
                    row.Close();
                };
                bool reaches = false;
                std::string tried;
                for (const db::Value &value : sends ? otherValues(p, field, !carried) : std::vector<db::Value>{}) {
                    hold(value);
                    tried += (tried.empty() ? "" : ", ") + value.asString();
                    try {
                        if (sentBytes(p) != plain)
                            reaches = true;
                    } catch (const EPrgConvertError &e) {
                        if (!carried)
                            fails(value.asString() + " held refuses the send: " + e.what());
                        reaches = true;
                    }
                    if (reaches && carried)
                        break;
                }
                hold(was);
                if (carried && !reaches && !tried.empty())
                    fails("held as " + tried + ", it leaves the bytes sent as they were: a column the record does "
                          "not carry is one of its class's UncarriedColumns");
                else if (!carried && reaches)
                    fails("named uncarried, yet held as " + tried + " it changes what is sent");
                if (carried)
                    continue;
                for (const std::string &form : ProgramForms(p))
                    VisitProgramForm(form, p, p.OpenPrgTable(), [&](QWidget &Form) {
                        if (const std::vector<std::string> shown = ControlsShowing(Form, column); !shown.empty())
                            fails("the record does not carry it, yet " + form + " shows it (" + JoinedNames(shown) +
                                  ")");
                    });
            }
            p.OpenPrgTable().Close();
        } catch (const std::exception &e) {
            problems["(rows)"] = std::string("its rows fail: ") + e.what();
        }
        CheckColumns(family().ExpectedFailures, "Carried", cls, problems);
    }
}

} // namespace familytest
