#pragma once

#include <QPointer>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/ecr.h"
#include "framework/forms/prg_mnt.h"
#include "platform/db/value.h"
#include "platform/ui/data_source.h"
#include "testsupport/recording_dialogs.h"
#include "testsupport/temp_root.h"

class tEcrPrg;
namespace db {
class Table;
}

// A SAM1000 model of a ROM version in a test root whose program tables the
// SAM1000 forms edit.
class Sam1000Forms : public ::testing::Test {
protected:
    using Row = std::vector<std::pair<const char *, db::Value>>;

    Sam1000Forms();
    ~Sam1000Forms() override;

    // Replaces the model by one of the ROM-version class.
    void useModel(const char *RomClass);
    tEcrPrg &prg(const char *Cls) const;
    // The program's table holding exactly Rows, on its first row.
    db::Table &fill(const char *Cls, const std::vector<Row> &Rows);
    // Opens the program's maintenance form on its table as it is.
    TFrmEcrPrgMnt &openMaint(const char *Cls);
    // Fills the program's table and opens its detail form on the first row.
    TFrmEcrPrgMnt &openDetail(const char *Cls, const std::vector<Row> &Rows);

    // A new form of the class bound to the program's table (of the last fill or open).
    TFrmEcrPrgMnt &open(tEcrPrg &Prg, const std::string &FormClass);

    template <class T>
    T *control(const char *Name) const
    {
        return form_->findChild<T *>(QString::fromLatin1(Name));
    }

    testsupport::TempRoot root_;
    testsupport::RecordingDialogs dialogs_;
    std::unique_ptr<tEcr> model_;
    ui::DataSource source_;
    QPointer<TFrmEcrPrgMnt> form_;
    db::Table *table_ = nullptr;
};
