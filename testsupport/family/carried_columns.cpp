// Every column a clerk types into a program's table reaches the register:
// another value its rule takes, left in a row, changes the bytes the send
// writes (or the send refuses it), unless the class names the column
// uncarried, which its send writes nothing of, whatever it holds, and which
// no grid or form of the class shows; a column a record carries for some
// rows only reaches it from those rows, and is offered on those alone.
#include <QAbstractItemModel>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <set>

#include "framework/ecr_prg.h"
#include "framework/forms/form_classes.h"
#include "framework/forms/prg_mnt_grd_qr.h"
#include "framework/typed_rule.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/print/row_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/field_link.h"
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

// The rows a check tries: the first twelve and the last three.
std::vector<int> rowsTried(int Count)
{
    std::vector<int> rows;
    for (int r = 0; r < Count; ++r)
        if (r < 12 || r >= Count - 3)
            rows.push_back(r);
    return rows;
}

// The program's table on its row Row (from 0).
db::Table &onRow(tEcrPrg &Prg, int Row)
{
    db::Table &t = Prg.OpenPrgTable();
    t.First();
    for (int r = 0; r < Row; ++r)
        t.Next();
    return t;
}

// Holds Value in column Index of row Row, posted.
void holdOnRow(tEcrPrg &Prg, int Row, int Index, const db::Value &Value)
{
    db::Table &t = onRow(Prg, Row);
    t.Edit();
    t.Fields(Index).SetValue(Value);
    t.Post();
    t.Close();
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

namespace familytest {

// A column a record carries for some rows only (the family's CarriedByRow)
// reaches the register from the rows its class says carry it (CarriesOnRow)
// and from no other: another value held on a row that carries it changes the
// bytes sent (or the send refuses it), one held on a row that does not
// changes nothing and stops no send, whatever it is. On a row that carries it
// every grid and window of the program offers the cell; on another a grid
// shows it empty and read-only, a bound control empty and disabled, and the
// listing prints nothing of it. The rows tried hold both kinds.
TEST_P(FamilySuite, ACellItsRowDoesNotCarryIsOfferedNowhereAndStopsNoSend)
{
    registerForms();
    unsigned seed = 900;
    for (const auto &[cls, info] : programRows()) {
        ++seed;
        std::vector<const TRowCarried *> entries;
        for (const TRowCarried &r : family().CarriedByRow)
            if (ColumnMatches(r.Class, cls))
                entries.push_back(&r);
        if (entries.empty() || !info->Table)
            continue;
        tEcrPrg &p = prg(cls);
        std::map<std::string, std::optional<std::string>> problems;
        std::map<const TRowCarried *, std::set<bool>> seen;
        try {
            fill(p.OpenPrgTable(), sentRows(p, *info, seed));
            p.OpenPrgTable().Close();
            const std::string plain = sentBytes(p);
            const std::vector<int> rows = rowsTried(p.OpenPrgTable().RecordCount());
            const TGrdRptFormClass *listing = FindGrdRptFormClass(p.GetGrdRptForm());
            for (const int row : rows) {
                std::vector<std::pair<int, bool>> columns;   // index, carried on the row
                for (int i = 0; i < onRow(p, row).FieldCount(); ++i) {
                    db::Table &t = onRow(p, row);
                    const std::string column = t.Fields(i).FieldName();
                    for (const TRowCarried *e : entries)
                        if (ColumnMatches(e->Column, column) && t.Fields(i).Visible) {
                            const bool carried = p.CarriesOnRow(t.Fields(i));
                            seen[e].insert(carried);
                            columns.emplace_back(i, carried);
                            break;
                        }
                }
                const auto fails = [&](int Index, const std::string &What) {
                    const std::string column = onRow(p, row).Fields(Index).FieldName();
                    std::optional<std::string> &problem = problems[column];
                    if (!problem)
                        problem = "column " + column + ", row " + std::to_string(row + 1) + ": " + What;
                };
                std::vector<db::Value> was;
                for (const auto &[i, carried] : columns) {
                    was.push_back(onRow(p, row).Fields(i).AsValue());
                    bool reaches = false;
                    std::string tried;
                    for (const db::Value &value : otherValues(p, onRow(p, row).Fields(i), !carried)) {
                        holdOnRow(p, row, i, value);
                        tried += (tried.empty() ? "" : ", ") + value.asString();
                        try {
                            reaches = reaches || sentBytes(p) != plain;
                        } catch (const EPrgConvertError &e) {
                            if (!carried)
                                fails(i, value.asString() + " held on a row that does not carry it refuses the send: " +
                                             e.what());
                            reaches = true;
                        }
                    }
                    holdOnRow(p, row, i, was.back());
                    if (carried && !reaches && !tried.empty())
                        fails(i, "the row carries it, yet held as " + tried + " it leaves the bytes sent as they were");
                    else if (!carried && reaches)
                        fails(i, "the row does not carry it, yet held as " + tried + " it changes what is sent");
                }
                // What the row shows of each, each holding a value of its own.
                std::set<int> holding;
                for (const auto &[i, carried] : columns)
                    if (const std::vector<db::Value> own = otherValues(p, onRow(p, row).Fields(i), false);
                        !own.empty()) {
                        holdOnRow(p, row, i, own.front());
                        holding.insert(i);
                    }
                const auto carriedAt = [&](const std::string &Column) -> std::optional<std::pair<int, bool>> {
                    for (const auto &[i, carried] : columns)
                        if (onRow(p, row).Fields(i).FieldName() == Column)
                            return std::pair{i, carried};
                    return std::nullopt;
                };
                for (const std::string &form : ProgramForms(p))
                    VisitProgramForm(form, p, onRow(p, row), [&](QWidget &Form) {
                        for (QWidget *w : Form.findChildren<QWidget *>()) {
                            const std::string name = form + "." + w->objectName().toStdString();
                            if (auto *grid = qobject_cast<ui::DBGrid *>(w)) {
                                for (int at = 0; at < int(grid->Columns().size()); ++at) {
                                    const auto column = carriedAt(grid->Columns()[std::size_t(at)].FieldName);
                                    if (!column || !grid->Columns()[std::size_t(at)].Visible)
                                        continue;
                                    const auto [i, carried] = *column;
                                    const QAbstractItemModel &cells = *grid->model();
                                    const QModelIndex cell = cells.index(row, at);
                                    const QString text = cells.data(cell, Qt::DisplayRole).toString();
                                    const bool editable = cells.flags(cell) & Qt::ItemIsEditable;
                                    if (!carried && (editable || !text.isEmpty()))
                                        fails(i, name + " offers the cell (\"" + text.toStdString() +
                                                     "\") on a row that does not carry it");
                                    if (carried && text.isEmpty() && holding.count(i))
                                        fails(i, name + " shows the cell empty on a row that carries it");
                                }
                            } else if (const auto *bound = dynamic_cast<const ui::FieldControl *>(w);
                                       bound && w->isVisibleTo(&Form)) {
                                const auto column = carriedAt(bound->DataField());
                                if (!column)
                                    continue;
                                const auto [i, carried] = *column;
                                if (!carried && (w->isEnabled() || bound->CanModify()))
                                    fails(i, name + " is enabled on a row that does not carry it");
                                if (carried && !w->isEnabled())
                                    fails(i, name + " is disabled on a row that carries it");
                            }
                        }
                    });
                if (listing) {
                    std::unique_ptr<TFrmEcrPrgMntGrdQr> l = (*listing)();
                    l->UseGridTable(p.OpenPrgTable());
                    print::RowSource &printed = *l->QuickRep.dataSet();
                    printed.first();
                    for (int r = 0; r < row; ++r)
                        printed.next();
                    for (const auto &[i, carried] : columns)
                        if (!carried && !printed.value(printed.fieldIndex(onRow(p, row).Fields(i).FieldName())).isNull())
                            fails(i, "the listing prints it on a row that does not carry it");
                }
                for (std::size_t k = 0; k < columns.size(); ++k)
                    holdOnRow(p, row, columns[k].first, was[k]);
            }
            p.OpenPrgTable().Close();
        } catch (const std::exception &e) {
            problems["(rows)"] = std::string("its rows fail: ") + e.what();
        }
        for (const TRowCarried *e : entries)
            if (seen[e].size() < 2)
                ADD_FAILURE() << cls << ", " << e->Column << ": the rows tried "
                              << (seen[e].empty() ? "hold no such column" : *seen[e].begin() ? "all carry it"
                                                                                              : "carry it on none")
                              << "; the check needs rows of both kinds";
        CheckColumns(family().ExpectedFailures, "CarriedOnRow", cls, problems);
    }
}

} // namespace familytest
