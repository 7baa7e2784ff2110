#pragma once

#include "platform/ui/form.h"

// "Opening Tables": the wait window of the polled-data windows, with the two
// large lines "Opening Tables." and "Please Wait..."; the caller holds it in
// a ui::HeldWindow, shows it and lets it go.
class TfrmOpenTable : public ui::Form {
    Q_OBJECT
public:
    explicit TfrmOpenTable(QWidget *Owner = nullptr);

protected:
    // Freed only as its holder lets it go: a box over it keeps it.
    ~TfrmOpenTable() override = default;
};
