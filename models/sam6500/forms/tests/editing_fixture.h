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

// A SAM6500 machine (by default of the "V2.37 - 2.45" firmware) in a test
// root, whose program tables the SAM6500 forms edit.
class Sam6500Editing : public ::testing::Test {
protected:
    using Row = std::vector<std::pair<const char *, db::Value>>;

    Sam6500Editing();
    ~Sam6500Editing() override;

    // Replaces the machine's model by one of the ROM-version class.
    void useModel(const char *RomClass);
    tEcrPrg &prg(const char *Cls) const;
    // The program's table as its defaults left it, on its first row.
    db::Table &table(const char *Cls);
    // The program's table holding exactly Rows (column, value pairs), on its first row.
    db::Table &fill(const char *Cls, const std::vector<Row> &Rows);
    // Opens the form the program names (its maintenance form, or with
    // Detail its detail form) on the table of the last fill or table call.
    TFrmEcrPrgMnt &open(const char *Cls, bool Detail = false);
    // Binds a form of a registered class to that table and activates it.
    TFrmEcrPrgMnt &openClass(const char *FormClass, tEcrPrg *Prg = nullptr);

    template <class T>
    T *control(const char *Name) const
    {
        T *c = form_->findChild<T *>(QString::fromLatin1(Name));
        EXPECT_NE(c, nullptr) << Name;
        return c;
    }
    void click(const char *Button) const;
    // Types Text over what the edit holds, as a user would.
    void type(const char *Edit, const char *Text) const;

    testsupport::TempRoot root_;
    testsupport::RecordingDialogs dialogs_;
    std::unique_ptr<tEcr> model_;
    ui::DataSource source_;
    QPointer<TFrmEcrPrgMnt> form_;
    db::Table *table_ = nullptr;
};
