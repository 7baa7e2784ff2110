#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

#include "platform/ui/field_link.h"

class QToolButton;

namespace ui {

enum NavigateBtn { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh };
constexpr unsigned navButton(NavigateBtn b) { return 1u << b; }
constexpr unsigned kAllNavButtons = (1u << (nbRefresh + 1)) - 1;

// The record buttons of a data source: first, prior, next, last, insert,
// delete, edit, post, cancel and refresh, each enabled when its action is
// possible. Buttons are named "nbFirst" ... "nbRefresh".
class DBNavigator : public QWidget, public DataAware {
    Q_OBJECT
public:
    DBNavigator(QWidget *parent, const char *name, DataSource *source = nullptr);

    DataSource *dataSource() const override { return source_; }
    void setDataSource(DataSource *source) override;

    unsigned VisibleButtons() const { return visible_; }
    void setVisibleButtons(unsigned buttons);
    // Delete asks "Delete record?" first (OK / Cancel).
    bool ConfirmDelete = true;

    // Runs before a button's action; setting abort skips the action.
    std::function<void(NavigateBtn button, bool &abort)> BeforeAction;
    // Runs after a button's action.
    std::function<void(NavigateBtn button)> OnClick;

    // Does what clicking the button does (when it is enabled).
    void BtnClick(NavigateBtn button);
    QToolButton *button(NavigateBtn b) const { return buttons_[size_t(b)]; }

private:
    void act(NavigateBtn button);
    void updateButtons();

    QPointer<DataSource> source_;
    std::array<QToolButton *, nbRefresh + 1> buttons_{};
    unsigned visible_ = kAllNavButtons;
};

} // namespace ui
