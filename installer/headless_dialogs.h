#pragma once

#include <iosfwd>

#include "platform/core/dialogs.h"

namespace installer {

// The Dialogs of a run without a window: every message goes to the error
// stream, every question gets the answer the command line chose (Yes with
// --assume-yes, else No) except a question to replace a file (one offering
// "Yes to All"), which is answered No, and text or file questions are cancelled.
// Installs itself for its lifetime.
class HeadlessDialogs : public plat::Dialogs {
public:
    HeadlessDialogs(std::ostream &err, bool assumeYes);
    ~HeadlessDialogs() override;
    HeadlessDialogs(const HeadlessDialogs &) = delete;
    HeadlessDialogs &operator=(const HeadlessDialogs &) = delete;

    int MessageDlg(const std::string &text, plat::MsgDlgType type, unsigned buttons,
                   const std::string &caption) override;
    // Written in UTF-8, as the terminal shows it.
    int MessageText(const QString &text, plat::MsgDlgType type, unsigned buttons,
                    const std::string &caption) override;
    bool InputQuery(const std::string &caption, const std::string &prompt, std::string &value) override;
    bool OpenFileName(const std::string &title, const std::string &filter, plat::FilePath &fileName) override;
    bool SaveFileName(const std::string &title, const std::string &filter, plat::FilePath &fileName) override;

private:
    int answer(unsigned buttons) const;

    std::ostream &err_;
    bool assumeYes_;
    plat::Dialogs *previous_;
};

} // namespace installer
