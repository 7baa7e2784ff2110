#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

class TBaseInstallForm;

// The wizard of the pages shown before the install: the pages registered, in
// the order of their Order values (among equal values the order of
// registration), one page at a time.
class TDialogManager : public QObject {
    Q_OBJECT
public:
    TDialogManager();
    ~TDialogManager() override;

    // Registers a page; the manager owns it.
    void Add(std::unique_ptr<TBaseInstallForm> page);
    // Orders the pages and shows the first one.
    void Start();
    void Next();
    void Previous();
    // The platform's cancel: when the install agrees, the wizard ends with mrAbort.
    void Cancel();
    // Start, then waits until the wizard ends: mrOk after the last page, mrAbort when cancelled.
    int Execute();

    const std::vector<TBaseInstallForm *> &Pages() const { return order_; }
    TBaseInstallForm *CurrentPage() const;
    bool Finished() const { return result_ != 0; }
    int Result() const { return result_; }

    // Whether the install agrees to be cancelled (asks the user by default).
    std::function<bool()> CanCancel;

signals:
    void finished(int result);

private:
    void showPage(int index);
    void finish(int result);

    std::vector<std::unique_ptr<TBaseInstallForm>> pages_;
    std::vector<TBaseInstallForm *> order_;
    int current_ = -1;
    int result_ = 0;
};
