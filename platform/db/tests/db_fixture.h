#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/paths.h"
#include "platform/db/errors.h"
#include "platform/db/table.h"
#include "platform/db/tests/engine_code.h"
#include "testsupport/temp_root.h"

// A system root with a data folder "C:\Data" and helpers to make tables in it.
class DbTest : public ::testing::Test {
protected:
    explicit DbTest(testsupport::RootFolder folder = testsupport::RootFolder::Accented) : root_(folder)
    {
        plat::ForceDirectories(kDir, 0700);
    }

    static constexpr const char *kDir = "C:\\Data";

    // Makes a table from field and index lines: "Name:S20" (S string, N float,
    // $ money, I integer, H smallint, + autoinc, L logical, D date, T time,
    // @ timestamp, M memo, B blob) and "name=fields:options" (P primary,
    // U unique, C case-insensitive, D descending).
    void makeTable(const std::string &name, std::initializer_list<const char *> fields,
                   std::initializer_list<const char *> indexes = {});
    // Opens a table of the data folder.
    void open(db::Table &t, const std::string &name, const std::string &index = {});
    // Appends one row: field name/value pairs.
    void add(db::Table &t, std::initializer_list<std::pair<const char *, db::Value>> values);
    // The values of one field in the current order.
    std::vector<std::string> column(db::DataSet &t, const char *field);
    std::string host(const std::string &file) const { return plat::hostPath(std::string(kDir) + "\\" + file); }

    testsupport::TempRoot root_;
};
