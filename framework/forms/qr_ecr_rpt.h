#pragma once

#include <memory>

#include "framework/form_registry.h"
#include "platform/db/table.h"
#include "platform/print/report.h"

class tEcrRpt;
namespace print {
class DataSetRows;
}

// The base of the report print forms (portrait Letter, the header on the
// first page too, nothing printed without rows). TheTable is the report's
// detail table; Present links it to the poll index on "Poll Id", so it holds
// the rows of the poll shown. The page header TitleBand1 carries the report
// title, "Date Printed:" and "Page:", and the poll's identification from the
// current AllPolls row (elements named after their fields: "qrlMachineId" and
// "qrdMachineId" for "Machine ID:" and "Machine Id", and so on); a derived
// form fills ColumnHeaderBand1 and DetailBand1 with its columns and fields
// of TheTable ("TheTable" is also the name expressions use).
//
// Register a derived form under its class name with RegisterQrEcrRpt<T>.
class TQrEcrRpt : public TEcrRptForm {
public:
    explicit TQrEcrRpt(tEcrRpt &Owner);
    ~TQrEcrRpt() override;

    tEcrRpt &Owner() const { return FOwner; }

    db::Table TheTable;
    print::Report QuickRep;
    print::Band &TitleBand1;
    print::Band &ColumnHeaderBand1;
    print::Band &DetailBand1;

    db::Table &RptTable() override { return TheTable; }
    void Print() override;
    void Preview() override;
    // The laid-out pages (what Print and Preview show).
    print::Document Prepare();

    // For a consolidated poll ("Misc Info 3" -1) the captions say "First
    // Store:", "Last Store:", "First Machine:", "Last Machine:", "First
    // Date:", "Last Date:", and "Poll Date", "Ecr Date" and "Z Counter" move
    // to the left position 370. The band always prints.
    virtual void TitleBand1BeforePrint(print::Band &Sender, bool &PrintBand);

protected:
    // "From Reg:" with the poll's "Misc Data 2" and "To Reg:" with its "Misc
    // Data 3" on a row of their own under the identification (the band grows
    // to hold it): "qrlFromReg", "qrdFromReg", "qrlToReg", "qrdToReg".
    void AddRegisterRange();

private:
    void attachPollIndex();

    tEcrRpt &FOwner;
    std::unique_ptr<print::DataSetRows> FRows;
    std::unique_ptr<print::DataSetRows> FPollRows;
};

template <class T>
void RegisterQrEcrRpt(const std::string &Name)
{
    RegisterReportForm(Name, [](tEcrRpt &Owner) -> std::unique_ptr<TEcrRptForm> { return std::make_unique<T>(Owner); });
}
