#pragma once

// The fixture of the SAM6500 print tests: a V2.37 machine, the poll index,
// and polls stored row by row and printed by a form.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "framework/all_polls.h"
#include "framework/ecr_prg.h"
#include "framework/ecr_rpt.h"
#include "framework/forms/tests/model_forms_fixture.h"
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

using fftest::Values;

class Sam6500Prints : public ::testing::Test {
protected:
    Sam6500Prints()
    {
        RegisterFrameworkClasses();
        RegisterSam6500Classes();
        db::EnsureDataAlias();
        model_.reset(CreateComponent<tEcrSam6500V0237>(nullptr));
    }
    ~Sam6500Prints() override
    {
        model_.reset();
        FreeAllPolls();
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

    tEcrRpt &rpt(const char *Cls)
    {
        tEcrRpt *found = model_->FindRpt(Cls);
        if (!found)
            throw std::logic_error(std::string("the machine has no report ") + Cls);
        return *found;
    }

    // Stores a poll of the report: an AllPolls row of Poll and a report row a
    // row of Rows; its Poll Id.
    std::int32_t storePoll(const char *Cls, const std::vector<Values> &Rows, const Values &Poll = {})
    {
        Values fields = {{"Z Counter", 17},
                         {"Misc Info 1", 4321},
                         {"Misc Info 3", 3},
                         {"Misc Data 1", std::string("\x01\x03\0\x07\x04", 5) + std::string(11, '\x02')},
                         {"Poll Date", db::Value::DateTime(plat::EncodeDate(2024, 5, 10))}};
        fields.insert(fields.end(), Poll.begin(), Poll.end());
        return fftest::storePoll(rpt(Cls), fields, Rows);
    }

    template <class T>
    print::Document document(const char *Cls, const std::vector<Values> &Rows, const Values &Poll)
    {
        const std::int32_t poll = storePoll(Cls, Rows, Poll);
        T form(rpt(Cls));
        fftest::openPoll(rpt(Cls), form.TheTable, poll);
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

    fftest::PrintSettings printing_{plat::EncodeDate(2024, 5, 10) + plat::EncodeTime(18, 45, 0, 0), ZeroSkip};
    testsupport::TempRoot root_;
    testsupport::RecordingDialogs dialogs_;
    std::unique_ptr<tEcr> model_;
};

} // namespace sam6500test
