#pragma once

#include <QObject>
#include <string>
#include <vector>

// The progress lines of one session, as the Communicate window shows them
// and the communication log stores them; Changed fires after every change.
class TProgressLog : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The time of day, one blank and the text; with Blank an empty line follows.
    void AddLine(const std::string &Text, bool Blank = false);
    // Appends to the last line (a new line when there is none).
    void Append(const std::string &Text);
    const std::vector<std::string> &Lines() const { return FLines; }
    // The lines joined with CR LF.
    std::string Text() const;
    // The last line that is not empty, without its time of day.
    std::string LastText() const;
    // Why the work the log ends with failed: the last line that says more
    // than the failure mark "F" appended to it, without that mark, its time
    // of day and the line ends around it.
    std::string LastFailure() const;

signals:
    void Changed();

private:
    std::vector<std::string> FLines;
    std::vector<std::size_t> FTextStart; // where each line's text starts after its time
    std::vector<std::size_t> FLastAppend; // where the text last appended to each line starts
};
