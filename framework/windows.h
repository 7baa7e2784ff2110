#pragma once

#include <functional>
#include <memory>
#include <string>

// The small windows the data side shows while it works: the wait window of
// table checks and the progress window of stores. The GUI installs factories
// at start-up; without them (tests, tools) nothing is shown. Freeing the
// object a factory made takes its window off the screen; the window itself
// goes once no box shown over it is open, so a work may end, and free the
// object, from an event that such a box's loop delivers.
class TProgressWindow {
public:
    virtual ~TProgressWindow() = default;
    virtual void SetPercent(int Percent) = 0;
};

class TWaitWindow {
public:
    virtual ~TWaitWindow() = default;
    // Replaces the text the window shows (a wait that says how long it may last).
    virtual void SetText(const std::string &Text) = 0;
};

using TProgressWindowFactory = std::function<std::unique_ptr<TProgressWindow>(const std::string &Caption)>;
using TWaitWindowFactory = std::function<std::unique_ptr<TWaitWindow>(const std::string &Text)>;

void SetProgressWindowFactory(TProgressWindowFactory Factory);
void SetWaitWindowFactory(TWaitWindowFactory Factory);

// The "Save Progress" window, shown without waiting; nil without a GUI.
std::unique_ptr<TProgressWindow> ShowSaveProgress(const std::string &Caption = "Save Progress");
// The wait window with its text, shown while messages are processed; nil without a GUI.
std::unique_ptr<TWaitWindow> ShowWaitMessage(const std::string &Text);
