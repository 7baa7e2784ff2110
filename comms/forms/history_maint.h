#pragma once

#include <string>
#include <vector>

#include "comms/history.h"
#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;
class QWidget;
class THistoryRows;
namespace ui {
class RowGrid;
}

// The queue's window onto one port (its pending events) or, for the port
// text "History", the history window (the events that ended). One row per
// event: Id, Machine Id, Type, Event Name, Successful, Date, Time, and the
// hidden COLOR column with the colour number of its status. The rows hold
// the events' values, not the events: Retry, Cancel Event and Properties read
// an event again by its id.
class TfmHistoryMaint : public ui::Form, public THistoryMaintWindow {
    Q_OBJECT
public:
    TfmHistoryMaint(QWidget *Owner, const std::string &PortName);
    ~TfmHistoryMaint() override;

    ui::RowGrid *grdHistory;
    QLineEdit *edtActive, *edtPending, *edtRetry, *edtCancel, *edtFail, *edtSuccess, *edtRetrySuccess;
    QWidget *pnlHistory;
    QPushButton *btnHistoryRetry, *btnHistoryDelete, *bntHistoryView, *btnHistoryClose;
    QWidget *pnlComPort;
    QPushButton *btnCancelEvent, *btnCancelAll, *btnComPortRetry, *btnComPortDelete, *btnComPortView,
        *btnComPortClose;
    QPushButton *btnFirst, *btnPrev, *btnNext, *btnLast;

    const std::string &PortName() const { return FPortName; }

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
    void fillHistory(const ui::FormWork &Work);
    // Lists the port's pending events anew.
    void fillPort();
    void place();
    // The id shown in a grid row.
    std::string rowId(int Row) const;
    // Cancels one of the port's events after reading it again.
    void cancelEvent(const std::string &Id);
    // Cancels the events with the ids in turn, then lists the port anew,
    // for as long as the window stays open.
    void cancelEvents(const ui::FormWork &Work, const std::vector<std::string> &Ids);

    std::string FPortName;
    THistoryRows *FRows;
};
