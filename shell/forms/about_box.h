#pragma once

#include "platform/ui/form.h"

class QLabel;

// "About Polling": the program's version, the system it runs on, its memory,
// the pre-release mark of a pre-release build and the support contact.
class TAboutBox : public ui::Form {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *Owner = nullptr);

    QLabel *ProductName, *Version, *OSVersion, *PhysMem, *lblPreRelease, *Contact;
};

// Shows the About box modally and frees it.
void ShowAboutBox();

// The pre-release mark: whether the item "PreReleaseData" appended to the
// executable (the running one when ExeFile is empty) starts with the line
// "PRERELEASE"; false without the item.
bool IsPreRelease(const std::string &ExeFile);
