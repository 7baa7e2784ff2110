#pragma once

#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "platform/db/table.h"
#include "platform/ui/data_source.h"
#include "testsupport/recording_dialogs.h"
#include "testsupport/temp_root.h"

// A small PLU-like table in its own system root, open, with a data source.
struct TableFixture : ::testing::Test {
    testsupport::TempRoot root;
    testsupport::RecordingDialogs dialogs;
    db::Table table;
    ui::DataSource source;

    // Creates the table "Plu" with `rows` rows: Number i, Description "Item i",
    // Active for even i, Price i * 1.5, COLOR 255 for odd i (blank for even),
    // Added 1 January 1999 + i, Notes "Note i".
    void makeTable(int rows)
    {
        table.SetDatabaseName("C:\\");
        table.SetTableName("Plu");
        table.FieldDefs().Add("Number", db::ftInteger, 0, true);
        table.FieldDefs().Add("Description", db::ftString, 12);
        table.FieldDefs().Add("Active", db::ftBoolean);
        table.FieldDefs().Add("Price", db::ftCurrency);
        table.FieldDefs().Add("COLOR", db::ftInteger);
        table.FieldDefs().Add("Added", db::ftDate);
        table.FieldDefs().Add("Notes", db::ftMemo);
        table.IndexDefs().Add("", "Number", db::ixPrimary);
        table.IndexDefs().Add("ByDescription", "Description", db::ixCaseInsensitive);
        table.CreateTable();
        table.Open();
        for (int i = 1; i <= rows; ++i) {
            table.Append();
            table.FieldByName("Number").SetAsInteger(i);
            table.FieldByName("Description").SetAsString("Item " + std::to_string(i));
            table.FieldByName("Active").SetAsBoolean(i % 2 == 0);
            table.FieldByName("Price").SetAsFloat(i * 1.5);
            if (i % 2) table.FieldByName("COLOR").SetAsInteger(255);
            table.FieldByName("Added").SetAsDateTime(plat::EncodeDate(1999, 1, 1) + i);
            table.FieldByName("Notes").SetAsString("Note " + std::to_string(i));
            table.Post();
        }
        table.First();
        source.setDataSet(&table);
    }

    // The stored value of a row's field, read through a second cursor.
    std::string stored(int number, const char *field)
    {
        db::Table other;
        other.SetDatabaseName("C:\\");
        other.SetTableName("Plu");
        other.Open();
        if (!other.FindKey({number})) return "<no row>";
        return other.FieldByName(field).AsString();
    }
};
