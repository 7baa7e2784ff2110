#include <QAbstractButton>
#include <QCheckBox>
#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/radio_group.h"

namespace {

TEST(Controls, NamedControlsCarryTheirCaptions)
{
    QWidget w;
    QLineEdit *edit = ui::newEdit(&w, "edtSearchValue", 5);
    QLabel *plain = ui::newLabel(&w, "Label1", "&Value");
    QLabel *withBuddy = ui::newLabel(&w, "Label2", "&Value", edit);
    QLabel *named = ui::newLabelFor(&w, edit, "&Search");
    QCheckBox *check = ui::newCheckBox(&w, "cbxZeroSkip", "Zero Skip");
    QComboBox *combo = ui::newComboBox(&w, "cboKind", {"Report", "Program"});
    QGroupBox *group = ui::newGroupBox(&w, "grpRange", "&Range");
    EXPECT_EQ(edit->maxLength(), 5);
    EXPECT_EQ(plain->text(), QStringLiteral("Value"));
    EXPECT_EQ(withBuddy->text(), QStringLiteral("&Value"));
    EXPECT_EQ(named->objectName(), QStringLiteral("lblSearchValue"));
    EXPECT_EQ(named->buddy(), edit);
    EXPECT_EQ(ui::textOf(check), "Zero Skip");
    EXPECT_EQ(ui::textOf(combo), "Report");
    EXPECT_EQ(ui::textOf(group), "Range");
    ui::setTextOf(edit, "12\xe9");
    EXPECT_EQ(edit->text(), QStringLiteral("12\u00e9"));
    ui::setTextOf(combo, "Program");
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(w.findChild<QCheckBox *>(QStringLiteral("cbxZeroSkip")), check);

    EXPECT_EQ(ui::tag(check), 0);
    ui::setTag(check, 1);
    EXPECT_EQ(ui::tag(check), 1);
}

TEST(Controls, EnterAndExitFollowFocusBetweenControls)
{
    QWidget w;
    auto *layout = new QVBoxLayout(&w);
    QLineEdit *a = ui::newEdit(&w, "edtA");
    QLineEdit *b = ui::newEdit(&w, "edtB");
    layout->addWidget(a);
    layout->addWidget(b);
    std::vector<std::string> events;
    ui::onEnter(a, [&] { events.push_back("enter A"); });
    ui::onExit(a, [&] { events.push_back("exit A"); });
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    a->setFocus(Qt::TabFocusReason);
    b->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(events, (std::vector<std::string>{"enter A", "exit A"}));
}

// Focus taken from every control leaves none: a control freed with the focus,
// alone or with the panel or window holding it, is never left (its exit would
// run over half-freed controls); one whose focus was cleared is left when the
// focus arrives at another control of its window.
TEST(Controls, AControlLosingTheFocusToNoControlIsLeftOnlyForAnotherControl)
{
    const struct {
        const char *name;
        bool freesWindow;
        std::function<void(QWidget &Panel, QLineEdit &A)> take;
        std::vector<std::string> events;   // after B is entered, when the window stays
    } cases[] = {
        {"the window freed", true, [](QWidget &, QLineEdit &) {}, {"enter A"}},
        {"the panel holding it freed", false, [](QWidget &Panel, QLineEdit &) { delete &Panel; }, {"enter A"}},
        {"the control freed", false, [](QWidget &, QLineEdit &A) { delete &A; }, {"enter A"}},
        {"its focus cleared", false, [](QWidget &, QLineEdit &A) { A.clearFocus(); }, {"enter A", "exit A"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto *window = new QWidget;
        auto *panel = new QWidget(window);
        auto *layout = new QVBoxLayout(window);
        QLineEdit *a = ui::newEdit(panel, "edtA");
        QLineEdit *b = ui::newEdit(window, "edtB");
        b->setFocusPolicy(Qt::ClickFocus);
        layout->addWidget(panel);
        layout->addWidget(b);
        std::vector<std::string> events;
        ui::onEnter(a, [&] { events.push_back("enter A"); });
        ui::onExit(a, [&] { events.push_back("exit A"); });
        // Active without being shown: its close does not take the focus with the window first.
        QApplication::setActiveWindow(window);
        a->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), a);
        if (c.freesWindow) {
            delete window;
            EXPECT_EQ(events, c.events);
            continue;
        }
        c.take(*panel, *a);
        EXPECT_EQ(events, std::vector<std::string>{"enter A"});
        b->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(events, c.events);
        QApplication::setActiveWindow(nullptr);
        delete window;
    }
}

// Focus going to a Cancel button of the window leaves nothing yet: the
// control is left as the focus moves on from the button to another control,
// not when it comes back, and never when the window closes first (the Cancel
// closed it), however the focus moves once it is shown again. The focus
// going to any other button leaves it at once.
TEST(Controls, AControlLeftForACancelButtonIsLeftOnlyWhenTheFocusMovesOn)
{
    const struct {
        const char *name;
        const char *button;   // the caption of the button the focus goes to
        std::function<void(QWidget &Window, QLineEdit &A, QLineEdit &B)> then;
        std::vector<std::string> events;   // at the button, and after then
        std::vector<std::string> after;
    } cases[] = {
        {"on to another control", "C&ancel",
         [](QWidget &, QLineEdit &, QLineEdit &B) { B.setFocus(Qt::TabFocusReason); }, {"enter A"},
         {"enter A", "exit A"}},
        {"back to the control", "&Cancel",
         [](QWidget &, QLineEdit &A, QLineEdit &) { A.setFocus(Qt::MouseFocusReason); }, {"enter A"}, {"enter A"}},
        {"the window closed and shown again", "Cancel",
         [](QWidget &Window, QLineEdit &, QLineEdit &B) {
             Window.hide();
             Window.show();
             QApplication::setActiveWindow(&Window);
             B.setFocus(Qt::TabFocusReason);
         },
         {"enter A"}, {"enter A"}},
        {"a button that does not cancel", "OK", [](QWidget &, QLineEdit &, QLineEdit &) {}, {"enter A", "exit A"},
         {"enter A", "exit A"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        QLineEdit *a = ui::newEdit(&window, "edtA");
        QLineEdit *b = ui::newEdit(&window, "edtB");
        QPushButton *button = ui::newButton(&window, "btnButton", c.button);
        for (QWidget *w : std::initializer_list<QWidget *>{a, b, button})
            layout->addWidget(w);
        std::vector<std::string> events;
        ui::onEnter(a, [&] { events.push_back("enter A"); });
        ui::onExit(a, [&] { events.push_back("exit A"); });
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        a->setFocus(Qt::TabFocusReason);
        button->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(events, c.events);
        c.then(window, *a, *b);
        EXPECT_EQ(events, c.after);
    }
}

TEST(Controls, KeyPressCanSwallowACharacter)
{
    QLineEdit edit;
    std::string seen;
    ui::onKeyPress(&edit, [&](QChar &key) {
        seen += char(key.unicode());
        if (key == u'x') key = QChar();
    });
    edit.show();
    QTest::keyClicks(&edit, QStringLiteral("axb"));
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(edit.text(), QStringLiteral("ab"));
    EXPECT_EQ(seen, "axb\r");
}

TEST(Controls, RadioGroupItemsAndClicks)
{
    ui::RadioGroup rg(nullptr, "rgArea", "Area to Poll",
                      {"Daily ( X1/Z1 area)", "Periodic (X2/Z2 area)", "Monthly (X3/Z3 area)"});
    EXPECT_EQ(rg.ItemIndex(), -1);
    rg.setItemIndex(0);
    EXPECT_EQ(rg.ItemIndex(), 0);
    int clicks = 0;
    rg.OnClick = [&] { ++clicks; };
    rg.button(2)->click();
    EXPECT_EQ(rg.ItemIndex(), 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(rg.findChild<QAbstractButton *>(QStringLiteral("rgArea_1"))->text(),
              QStringLiteral("Periodic (X2/Z2 area)"));
    rg.setItemIndex(-1);
    EXPECT_EQ(rg.ItemIndex(), -1);
    rg.setItems({"Field1", "Field2"});
    EXPECT_EQ(rg.Items().size(), 2u);
    EXPECT_EQ(clicks, 1);
}

// Laid out as tightly as its row allows, a drop-down list shows each item
// whole in the field of its choice (2 px a side); an editable one is left to
// its row.
TEST(Controls, DropDownListShowsAnyItemWhole)
{
    const std::vector<std::string> lists[] = {
        {"Pop Up After Item", "Item", "None"},
        {"Round Up At 0.5", "Round Down", "Standard"},
        {"RECEIPT PRINTER (for KP)", "SLIP PRINTER", "NONE"},
        {"W", "Wi", "WWW.III.www.iii"},
    };
    for (const auto &items : lists) {
        SCOPED_TRACE(items.front());
        QWidget w;
        auto *row = new QHBoxLayout(&w);
        QComboBox *list = ui::newComboBox(&w, "cbxList", items);
        row->addWidget(list);
        row->addStretch(1);
        w.resize(10, 10);
        w.show();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QStyleOptionComboBox option;
        option.initFrom(list);
        const int field =
            list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list).width();
        for (const std::string &item : items)
            EXPECT_LE(list->fontMetrics().horizontalAdvance(QString::fromStdString(item)), field - 4) << item;
    }
}

} // namespace
