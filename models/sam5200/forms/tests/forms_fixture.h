#pragma once

#include <QPointer>
#include <gtest/gtest.h>
#include <memory>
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

// A SAM5200 machine of one ROM version in a test root, whose program tables
// the SAM5200 program forms edit.
class Sam5200PrgForms : public ::testing::Test {
protected:
    using Row = std::vector<std::pair<const char *, db::Value>>;

    Sam5200PrgForms();
    ~Sam5200PrgForms() override;

    // Makes the machine a new model of the ROM-version class Rom.
    void useRom(const char *Rom);
    // The program's table holding exactly Rows (column, value pairs), on its first row.
    db::Table &fill(const char *Cls, const std::vector<Row> &Rows);
    // The program's maintenance form bound to its table and activated, as
    // the program's maintenance shows it (not modal here).
    TFrmEcrPrgMnt &open(const char *Cls);
    // Binds a form made by the test to the table of the last fill (the form
    // before it is freed).
    TFrmEcrPrgMnt &bind(TFrmEcrPrgMnt *Form, tEcrPrg *Prg = nullptr);

    template <class T>
    T *control(const char *Name) const
    {
        return form_->findChild<T *>(QString::fromLatin1(Name));
    }
    tEcrPrg &prg(const char *Cls) const;
    // Frees the form, and every form that closed itself meanwhile.
    void closeForm();

    testsupport::TempRoot root_;
    testsupport::RecordingDialogs dialogs_;
    std::unique_ptr<tEcr> model_;
    ui::DataSource source_;
    QPointer<TFrmEcrPrgMnt> form_;
    db::Table *table_ = nullptr;
};
