#pragma once

// The fixture of the tests of a refused entry: forms opened as the program
// opens them, driven as the window system delivers the clerk's clicks and
// keys, and what they stored read through cursors of their own.
#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "comms/history.h"
#include "framework/forms/prg_mnt.h"
#include "framework/forms/prg_mnt_grd.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "shell/tests/every_family_forms.h"
#include "testsupport/when_modal.h"

// A form whose entry's check refuses what was typed (checked_ok_test.cpp).
struct TOkCase;

class CancelledEntries : public EveryFamilyForms {
public:
    ~CancelledEntries() override { FreeHistoryManager(); }

    // The steps a case runs on its form.
    using TSteps = std::function<void(ui::Form &)>;
    // Opens a form as the program does and runs the steps on it while it is
    // shown; returns once the form is done with.
    using TShow = std::function<void(const TSteps &Steps)>;
    // Goes from the form the program showed to the form the steps run on.
    using TReach = std::function<void(ui::Form &Shown, const TSteps &Steps)>;

    // The work a step posted done: the focus given back to an entry after
    // its box, a cell's text handed on, a close.
    static void settle()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // A click of the mouse on Control as the window system delivers it: the
    // press moves the focus (the control left runs its exit), the release
    // comes while a box that press opened is still open, and the window the
    // box blocks drops it, so that the control is not clicked.
    static void click(QWidget &Control, QPoint At = {})
    {
        QWidget *window = Control.window();
        const QPoint at = Control.mapTo(window, At.isNull() ? Control.rect().center() : At);
        const QPointer<QWidget> held(window);
        QTimer::singleShot(0, [held, at] {
            if (held)
                QTest::mouseRelease(held->windowHandle(), Qt::LeftButton, {}, at);
        });
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, at);
        settle();
    }

    // Keys as the window system delivers them, to the focused control of Window.
    static void key(QWidget &Window, Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
    {
        QTest::keyClick(Window.windowHandle(), Key, Modifiers);
        settle();
    }
    static void type(QWidget &Window, const char *Text)
    {
        for (const char *c = Text; *c; ++c)
            QTest::keyClick(Window.windowHandle(), *c);
        settle();
    }

protected:
    // Every row of the table the next form edits, read through a cursor of
    // its own (the form's own is left as it is), one text a row.
    std::function<std::vector<std::string>()> rowsOfTable()
    {
        return [database = table_->DatabaseName(), name = table_->TableName()] {
            db::Table t;
            t.SetDatabaseName(database);
            t.SetTableName(name);
            t.Open();
            std::vector<std::string> rows;
            for (t.First(); !t.Eof(); t.Next()) {
                std::string row;
                for (int i = 0; i < t.FieldCount(); ++i)
                    row += t.Fields(i).AsValue().asString() + "|";
                rows.push_back(row);
            }
            return rows;
        };
    }

    // The text of Column in the first row of the table the next form edits,
    // read as rowsOfTable reads it.
    std::function<std::string(const std::string &Column)> firstRowOfTable()
    {
        return [database = table_->DatabaseName(), name = table_->TableName()](const std::string &Column) {
            db::Table t;
            t.SetDatabaseName(database);
            t.SetTableName(name);
            t.Open();
            t.First();
            return t.Eof() ? std::string() : t.FieldByName(Column).AsValue().asString();
        };
    }

    // Runs Steps on the modal form of class T once it is shown (call it
    // before the code that shows it); a form Steps leave open is closed, so
    // that a form that does not leave ends its case instead of the test.
    template <class T> static void whenShownModal(const std::function<void(ui::Form &)> &Steps)
    {
        whenModal<T>([&Steps](T *shown) {
            const QPointer<T> form(shown);
            // Its activation done.
            settle();
            Steps(*shown);
            if (form && form->isVisible())
                form->close();
        });
    }

    // The program's form as Maintain shows it (modally, closing the table
    // afterwards), its table holding the row Values; Reach goes from it to
    // the form the steps run on. What the case keeps is the table's rows.
    TShow maintained(const char *Family, const char *Cls, Row Values, TReach Reach)
    {
        return maintainedRows(Family, Cls, {Values}, Reach);
    }
    // The same, its table holding the rows Values.
    TShow maintainedRows(const char *Family, const char *Cls, std::vector<Row> Values, TReach Reach)
    {
        return [this, Family, Cls, Values, Reach](const TSteps &Steps) {
            useFirmwareWith(Family, Cls);
            fill(Cls, Values);
            stored_ = rowsOfTable();
            storedValue_ = firstRowOfTable();
            const TSteps reach = [&](ui::Form &Shown) { Reach(Shown, Steps); };
            whenShownModal<TFrmEcrPrgMnt>(reach);
            prg(Cls).Maintain();
        };
    }

    // The form Maintain shows.
    static void itself(ui::Form &Shown, const TSteps &Steps) { Steps(Shown); }

    // A grid's detail form, opened by its Detail button.
    static void detail(ui::Form &Grid, const TSteps &Steps)
    {
        auto &grid = static_cast<TFrmEcrPrgMntGrd &>(Grid);
        grid.btnDetail->click();
        settle();
        Steps(*grid.DetailForm());
    }

    // The function-key program Cls as Maintain shows it, its table holding
    // the row of key Key alone; the steps run on the form the list's
    // Maintain button opens for the key titled Title.
    TShow maintainedKey(const char *Family, const char *Cls, int Key, const char *Title);

    // Presses OK every way on each case's form, then leaves it by Cancel and
    // by Escape.
    void runOkCases(std::span<const TOkCase> Cases);

    // What the case keeps (the table's rows, the settings), and the stored
    // text of one of its values (a column of the table's first row).
    std::function<std::vector<std::string>()> stored_;
    std::function<std::string(const std::string &)> storedValue_;
};
