#pragma once

#include <QPointer>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

#include "framework/forms/prg_mnt.h"
#include "models/sam5100/model.h"
#include "platform/db/value.h"
#include "platform/ui/data_source.h"
#include "testsupport/recording_dialogs.h"
#include "testsupport/temp_root.h"

class tEcrPrg;

namespace db {
class Table;
}

// A SAM5100 machine in a test root whose program tables the SAM5100 forms edit.
class Sam5100Forms : public ::testing::Test {
protected:
    using Row = std::vector<std::pair<const char *, db::Value>>;

    Sam5100Forms();
    ~Sam5100Forms() override;

    // The program's table holding exactly Rows (column, value pairs), on its first row.
    db::Table &fill(const char *Cls, const std::vector<Row> &Rows);
    // Fills the program's table and opens its detail form on the first row.
    TFrmEcrPrgMnt &open(const char *Cls, const std::vector<Row> &Rows);
    // Binds a form made by the test to the table of the last fill.
    TFrmEcrPrgMnt &bind(TFrmEcrPrgMnt *Form, tEcrPrg *Prg = nullptr);

    template <class T>
    T *control(const char *Name) const
    {
        return form_->findChild<T *>(QString::fromLatin1(Name));
    }
    tEcrPrg &prg(const char *Cls) const;

    testsupport::TempRoot root_;
    testsupport::RecordingDialogs dialogs_;
    std::unique_ptr<tEcrSam510037> model_;
    ui::DataSource source_;
    QPointer<TFrmEcrPrgMnt> form_;
    db::Table *table_ = nullptr;
};
