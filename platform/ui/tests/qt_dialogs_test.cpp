/*
 * Runs the Qt dialogs for real and answers them from inside. A dialog call blocks in its own event
 * loop, so a test first queues an action with onModal and then makes the call; the action reads
 * what the dialog shows and has to end it, or the call would not return. Results are checked
 * afterwards, through variables the action captured by reference. The window tests also check
 * which window a box belongs to and stands over, waiting with PumpUntil because activation comes
 * later, by way of the event loop.
 */
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <fstream>
#include <memory>
#include <vector>
#include <gtest/gtest.h>

#include "platform/core/cp1252.h"
#include "platform/core/paths.h"
#include "platform/ui/form.h"
#include "platform/ui/qt_dialogs.h"
#include "platform/ui/tests/typing.h"
#include "testsupport/pump.h"
#include "testsupport/temp_root.h"

namespace {

// Runs `act` on the modal dialog once it is up.
template <class D> void onModal(std::function<void(D *)> act)
{
    // The zero timer fires once an event loop runs, which is the dialog's own. act is copied
    // because onModal has returned by then.
    QTimer::singleShot(0, [act] {
        auto *d = qobject_cast<D *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        act(d);
    });
}

TEST(QtDialogs, MessageBoxShowsTextAndAnswersTheClickedButton)
{
    ui::QtDialogs dialogs;
    QString text, title;
    onModal<QMessageBox>([&](QMessageBox *box) {
        text = box->text();
        title = box->windowTitle();
        EXPECT_EQ(box->buttons().size(), 2);
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(dialogs.MessageDlg("Delete Current Record?\r\nSure", plat::MsgDlgType::Confirmation, plat::mbYesNo,
                                 "Confirm"),
              plat::mrNo);
    // The carriage return is dropped: "\r\n" in the message is shown as a single "\n".
    EXPECT_EQ(text, QStringLiteral("Delete Current Record?\nSure"));
    EXPECT_EQ(title, QStringLiteral("Confirm"));

    onModal<QMessageBox>([](QMessageBox *box) {
        // QMessageBox has no standard button that reads just "All", so it is found by its label,
        // with the & that marks its shortcut key.
        for (QAbstractButton *b : box->buttons())
            if (b->text() == QStringLiteral("&All")) b->click();
    });
    EXPECT_EQ(dialogs.MessageDlg("Replace?", plat::MsgDlgType::Confirmation, plat::mbYes | plat::mbAll),
              plat::mrAll);
}

TEST(QtDialogs, InputQueryRefusesForeignTextAndKeepsValueOnCancel)
{
    ui::QtDialogs dialogs;
    onModal<QDialog>([](QDialog *d) {
        auto *edit = d->findChild<QLineEdit *>(QStringLiteral("edtValue"));
        EXPECT_EQ(edit->text(), QStringLiteral("old"));
        edit->clear();
        // Omega has no place in code page 1252 and is refused, while the accented e is kept and
        // comes back as the single byte E9: four characters typed, three in the value.
        typeText(edit, QStringLiteral("n\u03a9\u00e9w"));
        d->accept();
    });
    std::string value = "old";
    EXPECT_TRUE(dialogs.InputQuery("Name", "New name:", value));
    EXPECT_EQ(value, "n\xe9w");

    onModal<QDialog>([](QDialog *d) { d->reject(); });
    EXPECT_FALSE(dialogs.InputQuery("Name", "New name:", value));
    EXPECT_EQ(value, "n\xe9w");
}

// A warning of several boxes belongs to the window that warned: the box
// shown as the one before it closes, while the activation is between
// windows, too, so that the window system gives the activation back to that
// window, not to another of the program's.
TEST(QtDialogs, EveryBoxOfAWarningBelongsToTheWindowThatWarned)
{
    ui::QtDialogs dialogs;
    QWidget warner;
    warner.show();
    warner.activateWindow();
    // Showing a window does not make it active at once, and the first box can belong to it only
    // when it is.
    ASSERT_TRUE(testsupport::PumpUntil([&] { return warner.isActiveWindow(); }));
    std::vector<QWidget *> owners;
    // One queued action serves one dialog, so this is called again before each box. It takes a
    // QDialog, which covers message boxes and the input dialog alike.
    const auto answered = [&] {
        onModal<QDialog>([&](QDialog *d) {
            owners.push_back(d->parentWidget());
            d->reject();
        });
    };
    answered();
    dialogs.MessageDlg("NO STOCK PLU", plat::MsgDlgType::Warning, plat::mbOK);
    answered();
    dialogs.MessageDlg("You must assign the PLU to a Status Group that allows Stock", plat::MsgDlgType::Warning,
                       plat::mbOK);
    answered();
    std::string value;
    dialogs.InputQuery("Name", "New name:", value);
    EXPECT_EQ(owners, (std::vector<QWidget *>{&warner, &warner, &warner}));
}

// A box holds the window it belongs to while it is open, whoever opened it:
// that window, closed meanwhile by the work behind it and freed on close,
// stands until the box is answered, and goes then.
TEST(QtDialogs, ABoxHoldsTheWindowItBelongsTo)
{
    ui::QtDialogs dialogs;
    QPointer<ui::Form> window = new ui::Form(nullptr, "frmOwner", "Owner", 200, 100);
    // Free makes Close delete the window, which is what the open box has to hold off.
    window->setCloseAction(ui::CloseAction::Free);
    window->Show();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return window->isActiveWindow(); }));
    bool held = false;
    onModal<QMessageBox>([&](QMessageBox *box) {
        window->Close();
        // These two calls deliver any deletion that is due, so a window merely waiting to be freed
        // would be gone here and its QPointer null.
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        held = !window.isNull() && box->parentWidget() == window;
        box->button(QMessageBox::Ok)->click();
    });
    dialogs.MessageDlg("The Pending file is in use", plat::MsgDlgType::Error, plat::mbOK);
    EXPECT_TRUE(held) << "closed, but a box it owns is open";
    // The same two calls as inside the box, but with the box answered they do free the window.
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

// A box stays above every window of the program while it is open. A window
// shown meanwhile opens under it (no window of the box's; the modal form's
// own window when one is open beneath the box), and the box stands over it
// and keeps the activation; when the window the box belongs to closes, the
// box stands over the window left standing.
TEST(QtDialogs, ABoxStandsOverTheWindowLeftStandingAndKeepsTheActivation)
{
    struct Case {
        const char *trace;
        bool opens;
        bool opensFirst;
        bool overModalForm;
    };
    const Case cases[] = {{"opens a window, then closes", true, true, false},
                          {"closes, then opens a window", true, false, false},
                          {"closes; the window it was shown over stands", false, false, false},
                          {"opens a window while a modal form is open beneath, then closes", true, true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.trace);
        ui::QtDialogs dialogs;
        ui::Form behind(nullptr, "frmBehind", "Behind", 400, 300);
        // Declared outside the warn lambda so that the window is still there after the box is
        // answered; it is destroyed before behind.
        std::unique_ptr<ui::Form> opened;
        const auto open = [&] {
            opened = std::make_unique<ui::Form>(nullptr, "frmOpened", "Opened", 300, 200);
            opened->Show();
        };
        const auto warn = [&] {
            // The owner has no parent in the first two cases, where the opened window is the one
            // left standing. In the third, behind is left standing, and in the fourth it is the
            // modal form, so there the owner is its child.
            QPointer<ui::Form> window =
                new ui::Form(c.opens && !c.overModalForm ? nullptr : &behind, "frmOwner", "Owner", 200, 100);
            window->setCloseAction(ui::CloseAction::Free);
            window->Show();
            ASSERT_TRUE(testsupport::PumpUntil([&] { return window->isActiveWindow(); }));
            onModal<QMessageBox>([&](QMessageBox *box) {
                if (c.opens && c.opensFirst) open();
                window->Close();
                if (c.opens && !c.opensFirst) open();
                const QWidget &standing = opened ? *opened : behind;
                EXPECT_TRUE(testsupport::PumpUntil([&] {
                    // windowHandle() is null until the native window exists, so it is tested
                    // before it is compared; two nulls would otherwise pass as a match.
                    return standing.isVisible() && standing.windowHandle() &&
                           box->windowHandle()->transientParent() == standing.windowHandle() && box->isActiveWindow();
                })) << "the box stands over " << box->windowHandle()->transientParent() << ", active "
                    << box->isActiveWindow() << ", the window left standing shown " << standing.isVisible();
                if (opened && opened->windowHandle()) {
                    // The opened window must not hang on the box, which is about to go: it belongs
                    // to the modal form in the fourth case and to no window in the first two.
                    EXPECT_EQ(opened->windowHandle()->transientParent(),
                              c.overModalForm ? behind.windowHandle() : nullptr);
                }
                box->button(QMessageBox::Ok)->click();
            });
            dialogs.MessageDlg("Range of Groups is 1-20", plat::MsgDlgType::Warning, plat::mbOK);
        };
        if (c.overModalForm) {
            // ShowModal blocks until behind closes, so the warning is queued to run inside its
            // loop, and closing behind afterwards lets ShowModal return.
            QTimer::singleShot(0, &behind, [&] {
                warn();
                behind.close();
            });
            behind.ShowModal();
        } else {
            behind.Show();
            warn();
        }
    }
}

// The parameter is the kind of root folder, so the same file choice is checked under each entry of
// kRootFolders.
class QtFileDialogs : public testing::TestWithParam<testsupport::RootFolder> {};

TEST_P(QtFileDialogs, AnswerTheChosenFileAsAHostPathAndOfferTheGivenOne)
{
    testsupport::TempRoot root(GetParam());
    const std::string file = root.host("Export.txt");
    std::ofstream(file) << "x";
    ui::QtDialogs dialogs;
    QString title;
    onModal<QFileDialog>([&](QFileDialog *d) {
        title = d->windowTitle();
        d->selectFile(QString::fromStdString(file));
        // accept is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(d, "accept");
    });
    plat::FilePath chosen("C:\\Export.txt");
    EXPECT_TRUE(dialogs.OpenFileName("Select Import File", "Text File|*.txt|All Files|*.*", chosen));
    // The path went in with a drive letter and comes back as a host path, the form in which the
    // dialog names files.
    EXPECT_EQ(chosen, plat::FilePath::Host(file));
    EXPECT_EQ(title, QStringLiteral("Select Import File"));

    // The file offered is the one given; a cancelled dialog leaves it.
    QStringList offered;
    onModal<QFileDialog>([&](QFileDialog *d) {
        offered = d->selectedFiles();
        d->reject();
    });
    EXPECT_FALSE(dialogs.SaveFileName("Save", "", chosen));
    // chosen still holds the file from the first dialog, so that is the one the save dialog has to
    // have selected.
    EXPECT_EQ(offered, QStringList{QString::fromStdString(file)});
    EXPECT_EQ(chosen, plat::FilePath::Host(file));
}

INSTANTIATE_TEST_SUITE_P(RootFolders, QtFileDialogs, testing::ValuesIn(testsupport::kRootFolders),
                         [](const auto &info) { return testsupport::RootFolderName(info.param); });

TEST(QtDialogs, FileFiltersBecomeQtNameFilters)
{
    // A filter is a row of label and pattern pairs split by "|". The pattern is added to the label
    // in brackets unless the label already shows it, as "Text files (*.txt)" does, and the ";"
    // between patterns becomes a space: "*.db;*.DB" gives "(*.db *.DB)". An empty filter stays
    // empty.
    const std::pair<const char *, const char *> cases[] = {
        {"Text File|*.txt|All Files|*.*", "Text File (*.txt);;All Files (*.*)"},
        {"Text files (*.txt)|*.txt", "Text files (*.txt)"},
        {"Tables|*.db;*.DB", "Tables (*.db *.DB)"},
        {"", ""},
    };
    for (const auto &[filter, qt] : cases) EXPECT_EQ(ui::qtFileFilter(filter), QString::fromLatin1(qt)) << filter;
}

} // namespace
