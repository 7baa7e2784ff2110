/*
 * Builds a row of record buttons and runs their actions on the data source's data set. A click
 * goes to BtnClick, which calls BeforeAction, act and OnClick in that order. updateButtons works
 * out the enabled flags again after each click and whenever the source reports an event or another
 * data set. The order of NavigateBtn ties the parts together: it indexes the looks, the buttons
 * and the flags, and numbers the visibility bits.
 */
#include "platform/ui/db_navigator.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "platform/core/dialogs.h"
#include "platform/ui/application.h"

namespace ui {
namespace {

struct ButtonLook {
    const char *name, *glyph, *hint;
};
// Indexed by NavigateBtn, so the rows must stay in the enum's order. Glyphs are read as UTF-8,
// names and hints as Latin-1.
constexpr ButtonLook kLooks[] = {
    {"nbFirst", "|\u25c0", "First record"}, {"nbPrior", "\u25c0", "Prior record"},
    {"nbNext", "\u25b6", "Next record"},    {"nbLast", "\u25b6|", "Last record"},
    {"nbInsert", "+", "Insert record"},     {"nbDelete", "\u2212", "Delete record"},
    {"nbEdit", "\u25b2", "Edit record"},    {"nbPost", "\u2714", "Post edit"},
    {"nbCancel", "\u2716", "Cancel edit"},  {"nbRefresh", "\u21bb", "Refresh data"},
};

} // namespace

DBNavigator::DBNavigator(QWidget *parent, const char *name, DataSource *source) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(name));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int b = nbFirst; b <= nbRefresh; ++b) {
        auto *button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(kLooks[b].name));
        button->setText(QString::fromUtf8(kLooks[b].glyph));
        button->setToolTip(QString::fromLatin1(kLooks[b].hint));
        // A click leaves the focus in the control being edited.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, [this, b] { BtnClick(NavigateBtn(b)); });
        layout->addWidget(button);
        buttons_[size_t(b)] = button;
    }
    setDataSource(source);
}

void DBNavigator::setDataSource(DataSource *source)
{
    if (source_) disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source_) {
        connect(source_, &DataSource::dataEvent, this, &DBNavigator::updateButtons);
        connect(source_, &DataSource::dataSetChanged, this, &DBNavigator::updateButtons);
    }
    updateButtons();
}

void DBNavigator::setVisibleButtons(unsigned buttons)
{
    visible_ = buttons;
    // Bit b stands for button b: nbInsert is 1 << 4 = 16, and all ten buttons together are 1023.
    for (int b = nbFirst; b <= nbRefresh; ++b) buttons_[size_t(b)]->setVisible(buttons & navButton(NavigateBtn(b)));
}

void DBNavigator::updateButtons()
{
    db::DataSet *ds = source_ ? source_->DataSet() : nullptr;
    const bool active = ds && ds->Active();
    const bool editing = active && (ds->State() == db::dsEdit || ds->State() == db::dsInsert);
    const bool modifiable = active && ds->CanModify();
    // Without an active data set both ends count as reached. Both at once also means there is no
    // row, so Delete and Edit are off while Insert needs only a modifiable set.
    const bool bof = !active || ds->Bof(), eof = !active || ds->Eof();
    const bool empty = !active || (bof && eof);
    const bool enabled[] = {
        active && !bof, active && !bof, active && !eof, active && !eof,
        modifiable,     modifiable && !empty,
        modifiable && !editing && !empty, editing, editing, active,
    };
    for (int b = nbFirst; b <= nbRefresh; ++b) buttons_[size_t(b)]->setEnabled(enabled[b]);
}

void DBNavigator::BtnClick(NavigateBtn button)
{
    // act dereferences the data set unchecked and relies on this test: updateButtons disables
    // every button when no data set is active.
    if (!buttons_[size_t(button)]->isEnabled()) return;
    guarded([&] {
        bool abort = false;
        if (BeforeAction) BeforeAction(button, abort);
        // Leaves only the lambda, so the buttons are still updated below.
        if (abort) return;
        act(button);
        if (OnClick) OnClick(button);
    });
    updateButtons();
}

void DBNavigator::act(NavigateBtn button)
{
    // Moving, inserting, refreshing and posting write the bound controls'
    // pending changes and post them first: the data set sees to that.
    db::DataSet &ds = *source_->DataSet();
    switch (button) {
    case nbFirst: ds.First(); break;
    case nbPrior: ds.Prior(); break;
    case nbNext: ds.Next(); break;
    case nbLast: ds.Last(); break;
    case nbInsert: ds.Insert(); break;
    case nbDelete:
        // With ConfirmDelete off the dialog is skipped; otherwise any answer but OK keeps the row.
        if (!ConfirmDelete ||
            plat::dialogs().MessageDlg("Delete record?", plat::MsgDlgType::Confirmation, plat::mbOKCancel) == plat::mrOk)
            ds.Delete();
        break;
    case nbEdit: ds.Edit(); break;
    case nbPost: ds.Post(); break;
    case nbCancel: ds.Cancel(); break;
    case nbRefresh: ds.Refresh(); break;
    }
}

} // namespace ui
