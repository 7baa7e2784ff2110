#pragma once

#include "platform/ui/form.h"

// "Opening Tables": the wait window of the polled-data windows, with the two
// large lines "Opening Tables." and "Please Wait..."; the caller shows,
// hides and frees it.
class TfrmOpenTable : public ui::Form {
    Q_OBJECT
public:
    explicit TfrmOpenTable(QWidget *Owner = nullptr);
};
