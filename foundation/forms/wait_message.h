#pragma once

#include <string_view>

#include "platform/ui/form.h"

class QLabel;

// The wait window shown while databases and object files open. A caller
// holds it in a ui::HeldWindow, may replace the message, shows it, lets
// pending messages run, does its work and lets it go.
class TfrmWaitMessage : public ui::Form {
    Q_OBJECT
public:
    explicit TfrmWaitMessage(QWidget *owner = nullptr);

    void setMessage(std::string_view text);

    QLabel *OpenMessage;

protected:
    // Freed only as its holder lets it go: a box over it keeps it.
    ~TfrmWaitMessage() override = default;
};
