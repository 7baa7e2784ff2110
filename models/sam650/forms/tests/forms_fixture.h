#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <functional>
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
#include "testsupport/when_modal.h"

class tEcrPrg;

namespace db {
class Table;
}

// A SAM650 machine (by default of the latest firmware) in a test root whose
// program tables the SAM650 forms edit.
class Sam650Forms : public ::testing::Test {
protected:
    using Row = std::vector<std::pair<const char *, db::Value>>;

    Sam650Forms();
    ~Sam650Forms() override;

    // Replaces the machine's model by one of the ROM-version class.
    void useModel(const char *RomClass);
    // The program's table holding exactly Rows (column, value pairs), on its first row.
    db::Table &fill(const char *Cls, const std::vector<Row> &Rows);
    // Fills the program's table and opens the form the program names
    // (its maintenance form, or with Detail its detail form), the form
    // opened before deleted first.
    TFrmEcrPrgMnt &open(const char *Cls, const std::vector<Row> &Rows, bool Detail = false);
    // Binds a form made by the test to the table of the last fill (deleting
    // the form bound before).
    TFrmEcrPrgMnt &bind(TFrmEcrPrgMnt *Form, tEcrPrg *Prg = nullptr);

    template <class T>
    T *control(const char *Name) const
    {
        return form_->findChild<T *>(QString::fromLatin1(Name));
    }
    tEcrPrg &prg(const char *Cls) const;

    testsupport::TempRoot root_;
    testsupport::RecordingDialogs dialogs_;
    std::unique_ptr<tEcr> model_;
    ui::DataSource source_;
    QPointer<TFrmEcrPrgMnt> form_;
    db::Table *table_ = nullptr;
};
