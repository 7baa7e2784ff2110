#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "comms/history.h"
#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;
class QWidget;
namespace ui {
class StringGrid;
}

// The queue's window onto one port (its pending events) or, for the port
// text "History", the history window (the events that ended). One row per
// event: Id, Machine Id, Type, Event Name, Successful, Date, Time, and the
// hidden COLOR column with the colour number of its status.
class TfmHistoryMaint : public ui::Form, public THistoryMaintWindow {
    Q_OBJECT
public:
    TfmHistoryMaint(QWidget *Owner, const std::string &PortName);
    ~TfmHistoryMaint() override;

    // The colour number of a status.
    static int StatusColor(std::int32_t Status);

    ui::StringGrid *grdHistory;
    QLineEdit *edtActive, *edtPending, *edtRetry, *edtCancel, *edtFail, *edtSuccess, *edtRetrySuccess;
    QWidget *pnlHistory;
    QPushButton *btnHistoryRetry, *btnHistoryDelete, *bntHistoryView, *btnHistoryClose;
    QWidget *pnlComPort;
    QPushButton *btnCancelEvent, *btnCancelAll, *btnComPortRetry, *btnComPortDelete, *btnComPortView,
        *btnComPortClose;
    QPushButton *btnFirst, *btnPrev, *btnNext, *btnLast;

    const std::string &PortName() const { return FPortName; }
    // The port window's events: id and a copy, in grid order.
    const tHistory::TEventList &PortEvents() const { return FPortEvents; }

    void btnRetryClick();
    void btnDeleteClick();
    void btnCancelEventClick();
    void btnCancelAllClick();
    void btnViewClick();
    void btnFirstClick();
    void btnPrevClick();
    void btnNextClick();
    void btnLastClick();

    void BringToFront() override;

protected:
    void FormClose(ui::CloseAction &Action) override;

private:
    bool isHistory() const { return FPortName == "History"; }
    void addColorColumn();
    void showEvent(const tHistoryEvent &Event);
    void fillHistory();
    void fillPort();
    void place();
    // The selected data rows, top to bottom.
    std::vector<int> selectedRows() const;
    // Cancels one of the port's events after reading it again.
    void cancelEvent(const std::string &Id);

    std::string FPortName;
    tHistory::TEventList FPortEvents;
};
