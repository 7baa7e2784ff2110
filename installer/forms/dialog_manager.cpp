/*
 * Runs the wizard's pages in ascending Order. Start() builds the sorted list, showPage() swaps the
 * visible page, and Next(), Previous() and Cancel() move through it until finish() stores the
 * result and emits finished(). Execute() wraps this in a local event loop and returns the result.
 * The pages are owned by pages_, while order_ merely points to them.
 */
#include "installer/forms/dialog_manager.h"

#include <QEventLoop>
#include <algorithm>

#include "installer/forms/install_page.h"
#include "platform/core/dialogs.h"

TDialogManager::TDialogManager()
{
    // The default question; a caller may replace it, and with an empty function Cancel() goes
    // through unasked.
    CanCancel = [] { return plat::dialogs().Confirm("Are you sure you want to cancel the install?"); };
}

TDialogManager::~TDialogManager() = default;

void TDialogManager::Add(std::unique_ptr<TBaseInstallForm> page)
{
    page->DialogManager = this;
    pages_.push_back(std::move(page));
}

TBaseInstallForm *TDialogManager::CurrentPage() const
{
    return current_ >= 0 && current_ < int(order_.size()) ? order_[size_t(current_)] : nullptr;
}

void TDialogManager::Start()
{
    // A selection sort that takes only a strictly smaller Order and moves it
    // up without exchanging, so that pages of equal Order keep their
    // registration order whatever the rest.
    order_.clear();
    for (auto &page : pages_) order_.push_back(page.get());
    for (size_t i = 0; i < order_.size(); ++i) {
        size_t least = i;
        for (size_t j = i + 1; j < order_.size(); ++j)
            if (order_[j]->Order < order_[least]->Order) least = j;
        // Orders 3, 3, 1 become 1, 3, 3 with the two threes still in sequence; an exchange would
        // have reversed them.
        std::rotate(order_.begin() + long(i), order_.begin() + long(least), order_.begin() + long(least) + 1);
    }
    result_ = 0;
    if (order_.empty()) finish(plat::mrOk);
    else showPage(0);
}

void TDialogManager::showPage(int index)
{
    // Hidden before current_ changes, since CurrentPage() depends on it.
    if (TBaseInstallForm *page = CurrentPage()) page->hide();
    current_ = index;
    TBaseInstallForm *page = CurrentPage();
    page->Show();
    page->PageShow(index == 0);
}

void TDialogManager::Next()
{
    if (Finished()) return;
    if (current_ + 1 < int(order_.size())) showPage(current_ + 1);
    else finish(plat::mrOk);
}

void TDialogManager::Previous()
{
    if (!Finished() && current_ > 0) showPage(current_ - 1);
}

void TDialogManager::Cancel()
{
    if (!Finished() && (!CanCancel || CanCancel())) finish(plat::mrAbort);
}

void TDialogManager::finish(int result)
{
    if (TBaseInstallForm *page = CurrentPage()) page->hide();
    result_ = result;
    emit finished(result);
}

int TDialogManager::Execute()
{
    QEventLoop loop;
    connect(this, &TDialogManager::finished, &loop, &QEventLoop::quit);
    Start();
    // With no pages Start() has already finished, and a quit sent before exec() has no effect, so
    // the loop would not end.
    if (!Finished()) loop.exec();
    return result_;
}
