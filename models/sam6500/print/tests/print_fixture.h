#pragma once

// The fixture of the SAM6500 print tests: a V2.37 machine, the poll index,
// and polls stored row by row and printed by a form.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "framework/all_polls.h"
#include "framework/ecr_prg.h"
#include "framework/ecr_rpt.h"
#include "framework/registration.h"
#include "models/sam6500/model.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/db/aliases.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/print/document.h"
#include "testsupport/recording_dialogs.h"
#include "testsupport/temp_root.h"

namespace sam6500test {

using Values = std::vector<std::pair<std::string, db::Value>>;

class Sam6500Prints : public ::testing::Test {
protected:
    Sam6500Prints() : clock_(plat::EncodeDate(2024, 5, 10) + plat::EncodeTime(18, 45, 0, 0))
    {
        previous_ = plat::setClock(&clock_);
        zeroSkip_ = ZeroSkip;
        RegisterFrameworkClasses();
        RegisterSam6500Classes();
        db::EnsureDataAlias();
        model_.reset(CreateComponent<tEcrSam6500V0237>(nullptr));
    }
    ~Sam6500Prints() override
    {
        model_.reset();
        FreeAllPolls();
        ZeroSkip = zeroSkip_;
        plat::setClock(previous_);
    }

    // A poll of the report with one row of Row and an AllPolls row of Poll,
    // printed by the form T: its lines.
    template <class T>
    std::vector<std::string> print(const char *Cls, const Values &Row, const Values &Poll = {})
    {
        return document<T>(Cls, std::vector<Values>{Row}, Poll).lines();
    }

    template <class T>
    print::Document document(const char *Cls, const Values &Row, const Values &Poll = {})
    {
        return document<T>(Cls, std::vector<Values>{Row}, Poll);
    }

    // Stores a poll of the report: an AllPolls row of Poll and a report row a
    // row of Rows; its Poll Id.
    std::int32_t storePoll(const char *Cls, const std::vector<Values> &Rows, const Values &Poll = {})
    {
        tEcrRpt *found = model_->FindRpt(Cls);
        if (!found)
            throw std::logic_error(std::string("the machine has no report ") + Cls);
        tEcrRpt &rpt = *found;
        OpenAllPolls();
        db::Table &polls = dmAllPolls()->tblAllPolls;
        polls.Append();
        polls.FieldByName("EcrRptClass").SetAsString(Cls);
        polls.FieldByName("Report Name").SetAsString(rpt.RptName());
        polls.FieldByName("Machine Id").SetAsString("Till 1");
        polls.FieldByName("Z Counter").SetAsInteger(17);
        polls.FieldByName("Misc Info 1").SetAsInteger(4321);
        polls.FieldByName("Misc Info 3").SetAsInteger(3);
        polls.FieldByName("Misc Data 1").SetAsString(std::string("\x01\x03\0\x07\x04", 5) + std::string(11, '\x02'));
        polls.FieldByName("Poll Date").SetAsDateTime(plat::EncodeDate(2024, 5, 10));
        for (const auto &[column, value] : Poll)
            polls.FieldByName(column).SetValue(value);
        polls.Post();
        const std::int32_t poll = polls.FieldByName("Poll Id").AsInteger();
        db::Table table;
        rpt.OpenRptTable(table);
        for (const Values &row : Rows) {
            table.Append();
            table.FieldByName("Poll Id").SetAsInteger(poll);
            for (const auto &[column, value] : row)
                table.FieldByName(column).SetValue(value);
            table.Post();
        }
        table.Close();
        return poll;
    }

    template <class T>
    print::Document document(const char *Cls, const std::vector<Values> &Rows, const Values &Poll)
    {
        const std::int32_t poll = storePoll(Cls, Rows, Poll);
        tEcrRpt &rpt = *model_->FindRpt(Cls);
        db::Table &polls = dmAllPolls()->tblAllPolls;
        T form(rpt);
        form.TheTable.SetMasterSource(&polls, "Poll Id");
        rpt.OpenRptTable(form.TheTable);
        EXPECT_TRUE(polls.FindKey({poll}));
        return form.Prepare();
    }

    // Sets texts of the machine's message program Prg, a program of one row.
    void setMessages(const char *Prg, const Values &Texts)
    {
        db::Table &messages = model_->FindPrg(Prg)->OpenPrgTable();
        messages.First();
        if (messages.Eof())
            messages.Append();
        else
            messages.Edit();
        for (const auto &[column, text] : Texts)
            messages.FieldByName(column).SetValue(text);
        messages.Post();
    }

    // Sets the row of the machine's program Prg whose key is Row's first
    // value, appending it when the program has none.
    void programRow(const char *Prg, const Values &Row)
    {
        tEcrPrg *prg = model_->FindPrg(Prg);
        if (!prg)
            throw std::logic_error(std::string("the machine has no program ") + Prg);
        db::Table &table = prg->OpenPrgTable();
        if (table.FindKey({Row.front().second}))
            table.Edit();
        else
            table.Append();
        for (const auto &[column, value] : Row)
            table.FieldByName(column).SetValue(value);
        table.Post();
    }

    static Values lines(const char *Stem, int Count, const std::function<std::pair<double, double>(int)> &Value)
    {
        Values out;
        for (int n = 1; n <= Count; ++n) {
            const std::string name = std::string(Stem) + (n < 10 ? "0" : "") + std::to_string(n);
            const auto [count, total] = Value(n);
            out.push_back({name + " Count", count});
            out.push_back({name + " Total", total});
        }
        return out;
    }

    plat::ManualClock clock_;
    plat::Clock *previous_;
    bool zeroSkip_;
    testsupport::TempRoot root_;
    testsupport::RecordingDialogs dialogs_;
    std::unique_ptr<tEcr> model_;
};

} // namespace sam6500test
