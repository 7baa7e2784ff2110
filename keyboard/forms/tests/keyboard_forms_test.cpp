/*
 * Drives the keyboard editor, its dialogs and its history window with simulated clicks, keys and
 * menu actions, then checks the layout model and the caller's lists. A modal dialog blocks the
 * statement that opens it, so a test first queues the answer with whenShown and then makes the
 * click or trigger; the queued code has to close the dialog for the test to go on. The first test
 * follows the whole path from TPEP back to the caller's lists, while several later ones use
 * OpenWindow to reach the window and its layout directly.
 */
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "keyboard/forms/block_forms.h"
#include "keyboard/forms/button_type.h"
#include "keyboard/forms/clipboard_form.h"
#include "keyboard/forms/key_panel_view.h"
#include "keyboard/forms/keyboard_window.h"
#include "keyboard/forms/pep.h"
#include "keyboard/forms/pep_btn.h"
#include "keyboard/function_key.h"
#include "keyboard/overlay.h"
#include "keyboard/string_list.h"
#include "keyboard/tests/layout_fixture.h"
#include "platform/print/forms/printing.h"
#include "platform/ui/controls.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/string_grid.h"
#include "testsupport/form_fit.h"
#include "testsupport/recording_dialogs.h"

namespace {

// Runs act once the next modal loop is running.
void whenShown(std::function<void()> act) { QTimer::singleShot(0, std::move(act)); }

// Gives null both when no modal window is active and when the active one is of another type, so
// callers check the result before using it.
template <class T>
T *modal()
{
    return qobject_cast<T *>(QApplication::activeModalWidget());
}

// Columns and rows count from 0. The point is in the grid viewport's coordinates, ready for a
// simulated click there.
QPoint cellCentre(const TKeyboard *kb, int panel, int col, int row)
{
    const TKeyRect cell = kb->Layout().Panel(panel).CellRect(col, row);
    return {cell.Left + cell.Width() / 2, cell.Top + cell.Height() / 2};
}

// Scripts the "Button Type" dialog the next click opens.
void answerButtonType(const std::string &title, int shape, int function)
{
    // Captures by value, because the lambda runs after this function has returned and its
    // parameters are gone.
    whenShown([=] {
        auto *dialog = modal<TButtonType>();
        ASSERT_NE(dialog, nullptr);
        ui::setTextOf(dialog->EditTitle, title);
        dialog->BtnTypeCBox->setCurrentIndex(shape);
        dialog->FunctCB->setCurrentIndex(function);
        QTest::mouseClick(dialog->BitBtnOK, Qt::LeftButton);
    });
}

TEST(KeyboardForms, EditsThroughTheWindowReachTheCallersList)
{
    testsupport::RecordingDialogs dialogs;
    KeyLists caller(160);
    TPEP pep;
    // A failed ASSERT in the queued lambda leaves only the lambda, not the test. The flag, set on
    // its last steps, shows that the whole script ran.
    bool ran = false;
    whenShown([&] {
        auto *kb = modal<TKeyboard>();
        ASSERT_NE(kb, nullptr);
        ASSERT_NE(kb->findChild<ui::StringGrid *>("FirstGrid"), nullptr);
        ASSERT_NE(kb->findChild<ui::StringGrid *>("SecondGrid"), nullptr);
        EXPECT_FALSE(kb->Paste1->isEnabled());
        EXPECT_FALSE(kb->Paste2->isEnabled());
        EXPECT_FALSE(kb->ZoomOut->isEnabled());
        EXPECT_TRUE(kb->Grids1->isChecked());
        EXPECT_EQ(kb->MultiSelect->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
        QWidget *first = kb->FirstPanel->Grid()->viewport();
        QWidget *second = kb->SecondPanel->Grid()->viewport();

        // A click on a cell makes a key through "Button Type".
        answerButtonType("Tea", ksDualHorizontal, 1);
        // The answer is already queued here, since this click does not return until the "Button
        // Type" dialog is closed.
        QTest::mouseClick(first, Qt::LeftButton, {}, cellCentre(kb, 0, 1, 1));
        TLayoutKey *key = kb->Layout().FindKeyAt(0, kb->Layout().Panel(0).CellRect(1, 1));
        ASSERT_NE(key, nullptr);
        TPepBtn *button = kb->ButtonOf(key);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Caption(), "Tea");
        // A double key spans two cells of 45 pixels and the gap of 1 between them: 91 pixels.
        EXPECT_EQ(button->width(), 2 * 45 + 1);

        // Modified through a double-click on its caption.
        whenShown([] {
            // The dialog must open with the key's present title and shape, not with defaults.
            auto *dialog = modal<TButtonType>();
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(ui::textOf(dialog->EditTitle), "Tea");
            EXPECT_EQ(dialog->BtnTypeCBox->currentIndex(), ksDualHorizontal);
            ui::setTextOf(dialog->EditTitle, "Coffee");
            QTest::mouseClick(dialog->BitBtnOK, Qt::LeftButton);
        });
        QTest::mouseDClick(button->Label(), Qt::LeftButton);
        EXPECT_EQ(button->Caption(), "Coffee");
        // The confirmed change leaves one entry in the history; a dialog that saw no change leaves
        // none, as a later test checks.
        EXPECT_EQ(kb->Layout().History.size(), 1u);

        // Copy on the key, Paste on an empty cell.
        QTest::mouseClick(button, Qt::LeftButton);
        kb->Copy1->trigger();
        EXPECT_TRUE(kb->Paste1->isEnabled());
        // The right press picks the cell the paste goes to. The popup menu is then hidden and its
        // action triggered directly.
        QTest::mousePress(first, Qt::RightButton, {}, cellCentre(kb, 0, 4, 6));
        kb->PopupMenu2->hide();
        EXPECT_TRUE(kb->Paste2->isEnabled());
        kb->Paste2->trigger();
        // The copy was pasted at column 4, so finding a key at column 5 shows that it covers its
        // second cell too.
        ASSERT_NE(kb->Layout().FindKeyAt(0, kb->Layout().Panel(0).CellRect(5, 6)), nullptr);

        // Ctrl+M cuts the first key's block.
        kb->activateWindow();
        // Qt delivers a window's shortcut only while that window is active, so Ctrl+M has to wait
        // for the activation.
        ASSERT_TRUE(QTest::qWaitForWindowActive(kb));
        whenShown([] {
            auto *dialog = modal<TMultiSel>();
            ASSERT_NE(dialog, nullptr);
            // The spins count from 1: the first two give the columns, the last two the rows.
            // Columns 2 to 3 of row 2 are the cells (1, 1) and (2, 1) counted from 0, which the
            // first key covers.
            dialog->SpinEdit1->setValue(2);
            dialog->SpinEdit2->setValue(3);
            dialog->SpinEdit3->setValue(2);
            dialog->SpinEdit4->setValue(2);
            QTest::mouseClick(dialog->BtnCut, Qt::LeftButton);
        });
        QTest::keyClick(kb, Qt::Key_M, Qt::ControlModifier);
        EXPECT_EQ(kb->Layout().FindKeyAt(0, kb->Layout().Panel(0).CellRect(1, 1)), nullptr);
        // The block is two cells wide and one high and puts two entries into the buffer.
        ASSERT_EQ(kb->Layout().PasteBuffer.size(), 2u);

        // The cut block goes onto the second grid.
        QTest::mousePress(second, Qt::RightButton, {}, cellCentre(kb, 1, 0, 0));
        kb->PopupMenu2->hide();
        kb->Paste2->trigger();

        kb->ZoomIn->trigger();
        kb->ZoomIn->trigger();
        // Two steps reach level 3, the highest, where only zooming out is still possible.
        EXPECT_EQ(kb->Layout().ZoomLevel(), 3);
        EXPECT_FALSE(kb->ZoomIn->isEnabled());
        EXPECT_TRUE(kb->ZoomOut->isEnabled());
        ran = true;
        // Closing the window ends its modal loop, which lets Execute return to the test.
        kb->close();
    });
    // Two panels of 8 columns by 10 rows take 2 × 80 = 160 keys, the size of the caller's list.
    pep.Execute({true, 8, 10, 8, 10, 0.667625, 0.5525, 0.0246875, 0.0246875, 0.0925, false}, caller.functions,
                caller.keys);
    ASSERT_TRUE(ran);
    struct Expect {
        int index;
        const char *title;
        int shape;
    };
    // The list runs down the columns, panel by panel: index = panel × 80 + column × 10 + row. The
    // cut key at (1, 1) had 11 and 21, its copy at (4, 6) has 46 and 56, and the block on the
    // second grid has 80 and 90. The second cell of a double key is titled "second key" and has
    // shape -1.
    const Expect expected[] = {{11, "Unused", -1}, {21, "Unused", -1}, {46, "Coffee", ksDualHorizontal},
                               {56, "second key", -1}, {80, "Coffee", ksDualHorizontal}, {90, "second key", -1}};
    for (const Expect &e : expected) {
        EXPECT_EQ(caller.entry(e.index).Title, e.title) << e.index;
        EXPECT_EQ(caller.entry(e.index).BtnType, e.shape) << e.index;
    }
    EXPECT_EQ(caller.entry(46).FuncIndex, 1);
    // The window was closed at zoom level 3, yet the entries hold font size 8: the zoom does not
    // reach the caller's list.
    EXPECT_EQ(caller.entry(46).Font.Size, 8);
    EXPECT_EQ(caller.entry(80).Font.Size, 8);
    // Index 81 is the cell below the pasted block, which the paste must leave alone.
    EXPECT_EQ(caller.entry(81).Title, "Unused");
}

TEST(KeyboardForms, EmptyKeyListIsRefusedBeforeTheWindowOpens)
{
    KeyLists caller(0);
    TPEP pep;
    // No answer is queued here, since the exception has to come before any modal loop starts.
    EXPECT_THROW(pep.Execute({false, 2, 2, 0, 0, 0.5, 0.5, 0, 0, 0, false}, caller.functions, caller.keys),
                 EKeyboardLayout);
}

// Runs one edit per case and confirms with OK, so that Changed depends on the edit alone. A key
// with a picture counts as changed even when nothing was touched.
TEST(KeyboardForms, ButtonTypeChangedRules)
{
    struct Case {
        const char *what;
        bool withPicture;
        std::function<void(TButtonType &)> change;
        bool changed;
    };
    const Case cases[] = {
        {"nothing changed", false, [](TButtonType &) {}, false},
        {"a key with a picture", true, [](TButtonType &) {}, true},
        {"title", false, [](TButtonType &d) { ui::setTextOf(d.EditTitle, "other"); }, true},
        {"shape", false, [](TButtonType &d) { d.BtnTypeCBox->setCurrentIndex(ksQuad); }, true},
        {"colour", false,
         [](TButtonType &d) {
             // The hook takes the place of the colour dialog; returning true means that a colour
             // was chosen.
             d.ChooseColor = [](int32_t &c) { c = 0x0000FF; return true; };
             d.ColorButtonClick();
         },
         true},
        {"font style", false,
         [](TButtonType &d) {
             // As with the colour, the hook edits the font in place and returns true to accept it.
             d.ChooseFont = [](TKeyFont &f) { f.Italic = true; return true; };
             d.FontButtonClick();
         },
         true},
        {"picture cleared", true, [](TButtonType &d) { d.ClearButtonClick(); }, true},
    };
    KeyLists caller(1);
    for (const Case &c : cases) {
        // A new dialog for each case keeps one case's picture, hooks and Changed flag out of the
        // next.
        TButtonType dialog(nullptr);
        dialog.SetFunctions(caller.functions);
        dialog.BtnTypeCBox->setCurrentIndex(ksSingle);
        dialog.FunctCB->setCurrentIndex(0);
        // Values set before ShowModal are the state that edits are compared with, so this title
        // alone does not count as a change.
        ui::setTextOf(dialog.EditTitle, "Tea");
        if (c.withPicture)
            dialog.KeyPicture = samplePicture();
        // Capturing by reference works because ShowModal runs the lambda while the case and the
        // dialog still exist.
        whenShown([&] {
            c.change(dialog);
            QTest::mouseClick(dialog.BitBtnOK, Qt::LeftButton);
        });
        EXPECT_EQ(dialog.ShowModal(), plat::mrOk) << c.what;
        EXPECT_FALSE(dialog.Cancelled) << c.what;
        EXPECT_EQ(dialog.Changed, c.changed) << c.what;
    }
}

// Shows the same dialog twice: the close box must leave Cancelled false, and the Cancel button
// must set it.
TEST(KeyboardForms, ButtonTypeOnlyCancelCancels)
{
    KeyLists caller(1);
    TButtonType dialog(nullptr);
    dialog.SetFunctions(caller.functions);
    whenShown([&] { dialog.close(); });
    dialog.ShowModal();
    EXPECT_FALSE(dialog.Cancelled);
    whenShown([&] { QTest::mouseClick(dialog.BitBtnCancel, Qt::LeftButton); });
    dialog.ShowModal();
    EXPECT_TRUE(dialog.Cancelled);
    ASSERT_NE(dialog.Preview(), nullptr);
    EXPECT_EQ(dialog.Preview()->Caption(), "Test");
    EXPECT_EQ(dialog.findChildren<TPepBtn *>().size(), 1);   // the previous preview went
    // The index in this list serves as the key's shape number, so the order of the items must
    // agree with the ks constants.
    EXPECT_EQ(dialog.BtnTypeCBox->count(), 5);
    EXPECT_EQ(dialog.BtnTypeCBox->itemText(4), "Triple Horizontal");
}

// The preview key shows beside the buttons, covering none of the dialog's
// controls, and every text of the dialog shows whole.
TEST(KeyboardForms, ButtonTypePreviewCoversNoControl)
{
    KeyLists caller(1);
    TButtonType dialog(nullptr);
    dialog.SetFunctions(caller.functions);
    whenShown([&] {
        // Measured while the dialog is shown, because isVisible is false for the children of a
        // hidden window.
        const QRect preview = dialog.Preview()->geometry();
        EXPECT_EQ(preview.size(), QSize(30, 25));
        // Direct children share the dialog's coordinates with the preview. Deeper ones are placed
        // relative to their own parent, and their rectangles could not be compared.
        for (QWidget *control : dialog.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (control != dialog.Preview() && control->isVisible()) {
                EXPECT_FALSE(control->geometry().intersects(preview)) << control->objectName().toStdString();
            }
        // Comparing with an empty list, rather than testing for emptiness, makes a failure print
        // the faults found.
        EXPECT_EQ(testsupport::FormFitFaults(dialog), std::vector<std::string>{});
        dialog.close();
    });
    dialog.ShowModal();
}

TEST(KeyboardForms, BlockRangeSpinsAndCloseRunsNoAction)
{
    TMultiSel dialog(nullptr);
    EXPECT_EQ(dialog.Caption(), "Multi Selelect");
    // The limits go in before the dialog is shown and become the maxima of the two end spins, 8
    // for columns and 10 for rows.
    dialog.ColLimit = 8;
    dialog.RowLimit = 10;
    whenShown([&] {
        EXPECT_EQ(dialog.SpinEdit2->maximum(), 8);
        EXPECT_EQ(dialog.SpinEdit4->maximum(), 10);
        // The end of the range can't fall below its start: start 5 lifts the end to 5, setting the
        // end to 3 leaves it at 5, and start 8 lifts it to 8.
        dialog.SpinEdit1->setValue(5);
        EXPECT_EQ(dialog.SpinEdit2->value(), 5);
        dialog.SpinEdit2->setValue(3);
        EXPECT_EQ(dialog.SpinEdit2->value(), 5);
        dialog.SpinEdit1->setValue(8);
        EXPECT_EQ(dialog.SpinEdit2->value(), 8);
        QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
    });
    EXPECT_EQ(dialog.ShowModal(), plat::mrOk);
    // BitBtn1 ends the dialog with mrOk as well, so a caller must look at these three flags to
    // learn whether there is anything to do.
    EXPECT_FALSE(dialog.Cut || dialog.Copy || dialog.Delete);
    EXPECT_EQ(dialog.LastCol(), 8);
}

TEST(KeyboardForms, PrintWithoutPrintersSaysSo)
{
    testsupport::RecordingDialogs dialogs;
    KeyLists caller(4);
    TKeyboardLayout layout(false, 2, 2, 0, 0, TScreenGeometry::FromPaper(0.5, 0.5, 0, 0, 0, false), caller.functions,
                           caller.keys, true, true);
    TKeyboard kb(nullptr, layout);
    kb.show();
    // The message depends on the machine, so the check is made only where no printer is installed.
    if (!print::printerAvailable()) {
        kb.Print2->trigger();
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0], "You have no printers installed.");
    }
    kb.close();
}

} // namespace

namespace {

// An editor window shown without TPEP, on a 4 × 4 grid.
struct OpenWindow {
    // Members are built in this order and destroyed in reverse: the layout is made from the lists
    // and the window from the layout, so the order must stay.
    testsupport::RecordingDialogs dialogs;
    KeyLists lists{16};
    TKeyboardLayout layout{false, 4, 4, 0, 0, TScreenGeometry::FromPaper(0.667625, 0.5525, 0.0246875, 0.0246875,
                                                                         0.0925, false),
                           lists.functions, lists.keys, true, true};
    TKeyboard kb{nullptr, layout};

    OpenWindow() { kb.show(); }
    ~OpenWindow() { kb.close(); }

    // Makes a key of the given shape in the layout itself, without the "Button Type" dialog, and
    // returns its button in the window.
    TPepBtn *newKey(int col, int row, int shape)
    {
        const TKeyRect cell = layout.Panel(0).CellRect(col, row);
        // The press at the cell's corner selects the cell that NewKey then fills.
        layout.GridMouseDown(0, cell.Left, cell.Top);
        TKeyLook look;
        look.Title = "K";
        look.Shape = shape;
        TLayoutKey *key = layout.NewKey(look);
        // The key was added behind the window's back, so the window is refreshed before it is
        // asked for the key's button.
        kb.Refresh();
        return kb.ButtonOf(key);
    }
};

// The editor takes its layout's size once shown; it still opens within the
// screen's available area with room for a window frame (the test screen is
// 800 x 600), and a layout wider than that scrolls.
TEST(KeyboardForms, AWideLayoutOpensWithinTheScreen)
{
    struct Case {
        const char *Name;
        double KeyWidth, KeyHeight, GapX, GapY, Margin;
        bool Pictures;
    };
    for (const Case &c : {Case{"legal sheet", 0.667625, 0.5525, 0.0246875, 0.0246875, 0.0925, false},
                          Case{"legal sheet of large keys", 1.71, 1.4, 0.08, 0.09, 0.7, true}}) {
        SCOPED_TRACE(c.Name);
        testsupport::RecordingDialogs dialogs;
        KeyLists lists(160);
        TKeyboardLayout layout(false, 16, 10, 0, 0,
                               TScreenGeometry::FromPaper(c.KeyWidth, c.KeyHeight, c.GapX, c.GapY, c.Margin, c.Pictures),
                               lists.functions, lists.keys, true, true);
        TKeyboard kb(nullptr, layout);
        kb.show();
        // Guards the test itself: a narrow layout would fit the screen anyway and prove nothing.
        ASSERT_GT(layout.WindowWidth(), 700);
        const QRect area = kb.screen()->availableGeometry();
        const QRect frame = ui::FrameWithRoom(kb);
        EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                          << frame.height();
        kb.close();
    }
}

TEST(KeyboardForms, DraggingAKeyMovesItToTheCellUnderTheMouse)
{
    OpenWindow w;
    TPepBtn *key = w.newKey(0, 0, ksSingle);
    // This second key is the obstacle for the refused drag below.
    w.newKey(2, 2, ksSingle);
    ASSERT_NE(key, nullptr);
    QWidget *grid = w.kb.FirstPanel->Grid()->viewport();
    auto dragTo = [&](int col, int row) {
        // The mouse events go to the key, so the target is converted from the grid's coordinates
        // to the key's. That happens before the press, while the key is still at its old place.
        const QPoint target = key->mapFromGlobal(grid->mapToGlobal(cellCentre(&w.kb, 0, col, row)));
        QTest::mousePress(key, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(key, QPoint(20, 20));
        QTest::mouseMove(key, target);
        QTest::mouseRelease(key, Qt::LeftButton, {}, target);
    };
    dragTo(1, 3);
    // The grid starts at pixel 1 and its cells repeat every 46 pixels across and 38 down, so
    // column 1, row 3 is at (47, 115).
    EXPECT_EQ(key->pos(), QPoint(1 + 46, 1 + 3 * 38));
    // Onto the other key's cell: refused, the key stays.
    dragTo(2, 2);
    EXPECT_EQ(key->pos(), QPoint(1 + 46, 1 + 3 * 38));
}

TEST(KeyboardForms, FunctionOutsideTheCatalogueIsDroppedWhenTheDialogIsConfirmed)
{
    OpenWindow w;
    TPepBtn *button = w.newKey(1, 1, ksSingle);
    TLayoutKey *key = w.layout.FindKeyAt(0, w.layout.Panel(0).CellRect(1, 1));
    // The catalogue has two functions, so 7 lies outside it. The combo box then shows no
    // selection, and its index -1 is what the dialog hands back.
    key->FuncIndex = 7;
    w.kb.Refresh();
    // Selects the key, so that Show1 opens the dialog for it.
    QTest::mouseClick(button, Qt::LeftButton);
    whenShown([] {
        auto *dialog = modal<TButtonType>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->FunctCB->currentIndex(), -1);
        EXPECT_EQ(dialog->FunctCB->count(), 2);
        dialog->close();   // the close box applies the dialog too
    });
    w.kb.Show1->trigger();
    EXPECT_EQ(key->FuncIndex, -1);
    EXPECT_TRUE(w.layout.History.empty()) << "the dialog saw no change";
}

TEST(KeyboardForms, HistoryWindowCopiesBackOnTheEditorsNextActivation)
{
    OpenWindow w;
    TPepBtn *button = w.newKey(0, 0, ksDualHorizontal);
    QTest::mouseClick(button, Qt::LeftButton);
    // Deleting the key is what puts it into the history panel.
    w.kb.Delete1->trigger();
    w.kb.ViewUseedKeys1->trigger();
    TClipboardfrm *history = w.kb.HistoryWindow;
    ASSERT_TRUE(history->isVisible());
    ASSERT_EQ(w.layout.HistoryPanel().Keys.size(), 1u);
    TPepBtn *recent = history->Panel1->ButtonOf(w.layout.HistoryPanel().Keys[0].get());
    ASSERT_NE(recent, nullptr);
    QTest::mouseClick(recent, Qt::LeftButton);
    history->Copy1->trigger();
    // Copying in the history window alone does not enable the editor's Paste; that happens when
    // the editor is next activated.
    EXPECT_FALSE(w.kb.Paste2->isEnabled());

    // Set by hand, so that the test does not depend on the window system reporting that the
    // history window lost the focus.
    history->Deactivated = true;
    w.kb.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.kb));
    EXPECT_TRUE(w.kb.Paste2->isEnabled());
    EXPECT_TRUE(history->Paste1->isEnabled());
    ASSERT_EQ(w.layout.PasteBuffer.size(), 1u);
    EXPECT_EQ(w.layout.PasteBuffer[0].Name, "1");
    EXPECT_EQ(w.layout.PasteBuffer[0].Props->BtnType, ksDualHorizontal);

    // Its Close only hides it.
    QTest::mouseClick(history->BitBtn1, Qt::LeftButton);
    EXPECT_FALSE(history->isVisible());
    // The editor keeps the same window object, so closing it loses nothing.
    EXPECT_EQ(w.kb.HistoryWindow, history);
}

TEST(KeyboardForms, PageOrientationChoiceTurnsThePrintedPages)
{
    OpenWindow w;
    whenShown([] {
        auto *dialog = modal<TPageSetup>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->RBLandscape->isChecked());
        dialog->RBPortrait->setChecked(true);
        QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
    });
    w.kb.PageSetup1->trigger();
    // The choice is a static member of TKeyboard and so outlives this window; the layout's overlay
    // document has to follow it.
    EXPECT_FALSE(TKeyboard::PageLandscape);
    EXPECT_EQ(OverlayDocument(w.layout, 600, 600, true).page.Orientation, print::Orientation::Portrait);
    // Cancel keeps the choice.
    whenShown([] {
        auto *dialog = modal<TPageSetup>();
        ASSERT_NE(dialog, nullptr);
        dialog->RBLandscape->setChecked(true);
        QTest::mouseClick(dialog->BitBtn2, Qt::LeftButton);
    });
    w.kb.PageSetup1->trigger();
    EXPECT_FALSE(w.layout.Landscape());
}

TEST(KeyboardForms, KeyPictureKeepsTheFormatOfItsFile)
{
    testsupport::RecordingDialogs dialogs;
    QTemporaryDir dir;
    const struct {
        const char *file;
        const char *className;
    } cases[] = {{"key.bmp", "TBitmap"}, {"key.ICO", "TIcon"}, {"key.emf", "TMetafile"}, {"key.wmf", "TMetafile"}};
    KeyLists lists(1);
    for (const auto &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Each file gets the same bytes whatever its extension, so the picture's class can come
        // only from the file name. The name "key.ICO" checks that case does not matter.
        file.write(QByteArray::fromStdString(std::string(samplePicture()->Data())));
        file.close();
        TButtonType dialog(nullptr);
        dialog.SetFunctions(lists.functions);
        // Supplies the path that the open dialog will return, so it must come before the click.
        dialogs.answerFile(plat::FilePath::Host(path.toStdString()));
        dialog.IconButtonClick();
        ASSERT_NE(dialog.KeyPicture, nullptr) << c.file;
        EXPECT_EQ(dialog.KeyPicture->ClassName(), c.className);
        ASSERT_FALSE(dialogs.calls().empty());
        EXPECT_EQ(dialogs.calls().back().kind, "open");
    }
    EXPECT_EQ(std::string(TButtonType::kPictureFilter).substr(0, 30), "All (*.bmp;*.ico;*.emf;*.wmf)|");
}

} // namespace
