#pragma once

#include <string_view>

#include "platform/ui/form.h"

class QLabel;

// The wait window shown while databases and object files open. A caller
// creates it, may replace the message, shows it, lets pending messages run,
// does its work and frees it.
class TfrmWaitMessage : public ui::Form {
    Q_OBJECT
public:
    explicit TfrmWaitMessage(QWidget *owner = nullptr);

    void setMessage(std::string_view text);

    QLabel *OpenMessage;
};
