#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class tEcrFnct;
class tEcrPrg;
class tEcrPrgMaint;
class tEcrRpt;
namespace db {
class Table;
}

// Programs and reports name their windows by class name; the GUI layers
// register a factory under each name at start-up, so the data side builds and
// runs without widgets. A name nobody registered counts as a class that is
// not implemented.

// The options-form class that means "no options".
inline constexpr const char *TfmEcrRptOptNone = "TfmEcrRptOptNone";

// A program's maintenance form, shown modally on the program's open table.
using TPrgMaintForm =
    std::function<void(tEcrPrg &Prg, db::Table &Table, tEcrPrgMaint &Source, const std::string &Caption)>;
// An options form, shown modally; true when it closed with OK.
using TOptionsForm = std::function<bool(tEcrFnct &Owner, const std::string &Caption)>;

// A report print form: its detail table (linked by "Poll Id" to the AllPolls
// row shown), and printing or previewing what it shows.
class TEcrRptForm {
public:
    virtual ~TEcrRptForm() = default;
    virtual db::Table &RptTable() = 0;
    virtual void Print() = 0;
    virtual void Preview() = 0;
};
using TReportFormFactory = std::function<std::unique_ptr<TEcrRptForm>(tEcrRpt &Owner)>;

// The All Polls window's export of the newest poll to FileName (the automatic
// export of a stored poll), with the report object as the sender.
using TAllPollsExport = std::function<void(tEcrRpt &Sender, const std::string &FileName)>;

void RegisterPrgMaintForm(const std::string &FormClass, TPrgMaintForm Form);
void RegisterOptionsForm(const std::string &FormClass, TOptionsForm Form);
void RegisterReportForm(const std::string &FormClass, TReportFormFactory Factory);
void SetAllPollsExport(TAllPollsExport Export);

// Nil when nothing is registered under the name.
const TPrgMaintForm *FindPrgMaintForm(const std::string &FormClass);
const TOptionsForm *FindOptionsForm(const std::string &FormClass);
// The names of the options forms registered, sorted.
std::vector<std::string> RegisteredOptionsForms();
const TReportFormFactory *FindReportForm(const std::string &FormClass);
const TAllPollsExport &AllPollsExport();
