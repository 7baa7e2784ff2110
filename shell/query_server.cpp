#include "shell/query_server.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <vector>

#include "framework/data_paths.h"
#include "framework/ecr.h"
#include "framework/machine.h"
#include "platform/core/cp1252.h"
#include "platform/core/datetime.h"
#include "platform/core/dialogs.h"
#include "platform/core/exception.h"
#include "platform/core/named_file.h"
#include "platform/core/paths.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/aliases.h"
#include "shell/query_macro.h"

namespace shell {

namespace {

using Lines = std::vector<std::string>;

// The answer file, open from its creation to the last line written. A name
// without a folder goes under the data directory.
class TAnswerFile {
public:
    explicit TAnswerFile(const std::string &name)
        : host_(plat::hostPath(hasFolder(name) ? name : plat::IncludeTrailingBackslash(DataFolder()) + name)),
          file_(host_, "the answer file " + name)
    {
    }

    void Save(const Lines &lines)
    {
        std::string bytes;
        for (const std::string &line : lines)
            bytes += line + "\r\n";
        file_.Write(bytes);
    }
    const std::string &HostPath() const { return host_; }

private:
    static bool hasFolder(const std::string &name)
    {
        if (name.empty())
            throw plat::Exception("No answer file named");
        return name[0] == '\\' || name[0] == '/' ||
               (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])));
    }

    std::string host_;
    plat::NamedFile file_;
};

std::unique_ptr<tMachine> findMachine(const std::string &id)
{
    return std::unique_ptr<tMachine>(FindMachine(id));
}

int areaOf(const std::string &text)
{
    return plat::StrToInt(text);
}

// The report class that holds an area's polls, with the "RCC2A" rule for the
// PLU and group areas when asked for.
std::string reportClass(tEcr &ecr, int area, bool rcc2a)
{
    const bool twoA = rcc2a && ecr.RomName() == "RCC2A";
    switch (area) {
    case 0: {
        TPLURptFields f;
        twoA ? ecr.GetPLURpt2AFields(f) : ecr.GetPLURptFields(f);
        return f.RptClass;
    }
    case 1: {
        TFnclRptFields f;
        ecr.GetFnclRptFields(f);
        return f.RptClass;
    }
    case 2: {
        TGroupRptFields f;
        twoA ? ecr.GetGroupRpt2AFields(f) : ecr.GetGroupRptFields(f);
        return f.RptClass;
    }
    case 3: {
        TEmplRptFields f;
        ecr.GetEmplRptFields(f);
        return f.RptClass;
    }
    default:
        throw plat::Exception("Unknown area " + std::to_string(area));
    }
}

void machineList(Lines &lines)
{
    std::vector<TMachineNames> machines;
    LoadMachineNames(machines);
    for (const TMachineNames &m : machines)
        lines.push_back(m.HasModel ? m.MachineId + "\t" + m.MfgName + "\t" + m.ModelName + "\t" + m.RomName
                                   : m.MachineId);
}

void pollList(tEcr &ecr, const std::string &machineId, int area, Lines &lines)
{
    const std::string rptClass = reportClass(ecr, area, true);
    // No poll was stored yet: the poll index is not made for a query.
    db::Table index;
    index.SetDatabaseName(db::kDataAlias);
    index.SetTableName("AllPolls.DB");
    if (!index.Exists()) {
        lines.push_back("0");
        return;
    }
    db::Query query;
    query.SetDatabaseName(db::kDataAlias);
    // A map may spell the class otherwise than the class itself.
    query.SetSQL("select * from \"AllPolls.DB\" where \"EcrRptClass\" = ? collate nocase and \"Machine Id\" = ? "
                 "order by \"Poll Id\"");
    query.Params(0).SetAsString(rptClass);
    query.Params(1).SetAsString(machineId);
    query.Open();
    Lines rows;
    for (query.First(); !query.Eof(); query.Next()) {
        rows.push_back(std::to_string(query.FieldByName("Poll Id").AsInteger()));
        rows.push_back(plat::DateTimeToStr(query.FieldByName("Poll Date").AsDateTime()));
        rows.push_back(query.FieldByName("Poll Type").AsString());
        rows.push_back(query.FieldByName("Polled Area").AsString());
    }
    query.Close();
    lines.push_back(std::to_string(rows.size() / 4));
    lines.insert(lines.end(), rows.begin(), rows.end());
}

void poll(tEcr &ecr, const std::string &param, Lines &lines)
{
    const std::size_t tab = param.find('\t');
    const std::string pollId = param.substr(0, tab);
    const int area = areaOf(tab == std::string::npos ? std::string() : param.substr(tab + 1));
    const bool twoA = ecr.RomName() == "RCC2A";
    switch (area) {
    case 0: twoA ? ecr.GetPLU2APoll(lines, pollId) : ecr.GetPLUPoll(lines, pollId); break;
    case 1: ecr.GetFnclPoll(lines, pollId); break;
    case 2: twoA ? ecr.GetGroup2APoll(lines, pollId) : ecr.GetGroupPoll(lines, pollId); break;
    case 3: ecr.GetTKPoll(lines, pollId); break;
    default: break;
    }
}

// The box of a "PollList" on an unknown machine, one at a time: while it is
// open, further queries that fail so answer their callers only.
void showMachineNotFound()
{
    static bool shown = false;
    if (shown)
        return;
    shown = true;
    struct Closed {
        ~Closed() { shown = false; }
    } closed;
    plat::dialogs().ShowMessage("Machine not found");
}

// The TABs a macro line may hold: those between its four fields, and for
// "Poll" the one inside its parameter.
bool tabsAreSeparators(const std::string &line, const TQueryMacro &macro)
{
    const auto tabs = std::count(line.begin(), line.end(), '\t');
    return tabs <= (macro.Command == "Poll" ? 4 : 3);
}

// Fills the answer's lines; a machine that is not found leaves them empty
// (for "PollList" it is said, after the reply). False for an unknown command.
bool run(const TQueryMacro &macro, Lines &lines, std::function<void()> &after)
{
    const std::string &cmd = macro.Command;
    if (cmd == "MachineList") {
        machineList(lines);
        return true;
    }
    static const char *const known[] = {"PLUList", "PLU2AList", "UPCList", "GroupList", "Group2AList", "FnclList",
                                        "EmplList", "Available", "PollList", "Poll", "PLUPrg", "UPCPrg"};
    if (std::find(std::begin(known), std::end(known), cmd) == std::end(known))
        return false;
    std::int64_t pollId = 0;
    if (cmd == "Poll" && !plat::TryStrToInt64(macro.Param.substr(0, macro.Param.find('\t')), pollId))
        throw plat::Exception("'" + macro.Param.substr(0, macro.Param.find('\t')) + "' is not a valid poll id");
    const auto machine = findMachine(macro.MachineId);
    if (!machine || !machine->GetEcr()) {
        if (cmd == "PollList")
            after = showMachineNotFound;
        return true;
    }
    tEcr &ecr = *machine->GetEcr();
    if (cmd == "PLUList") ecr.GetPLUList(lines);
    else if (cmd == "UPCList") ecr.GetUPCList(lines);
    else if (cmd == "GroupList") ecr.GetGroupList(lines);
    else if (cmd == "Group2AList") ecr.GetGroup2AList(lines);
    else if (cmd == "FnclList") ecr.GetFnclList(lines);
    else if (cmd == "EmplList") ecr.GetEmplList(lines);
    else if (cmd == "PLUPrg") ecr.GetPLUPrgInfo(lines);
    else if (cmd == "UPCPrg") ecr.GetUPCPrgInfo(lines);
    else if (cmd == "Available") {
        const std::string rptClass = reportClass(ecr, areaOf(macro.Param), false);
        lines.assign(1, rptClass);
    } else if (cmd == "PollList")
        pollList(ecr, macro.MachineId, areaOf(macro.Param), lines);
    else if (cmd == "Poll")
        poll(ecr, macro.Param, lines);
    return true;
}

} // namespace

dde::Reply ExecuteQueryMacro(const std::string &line)
{
    const TQueryMacro macro = ParseQueryMacro(line);
    if (!tabsAreSeparators(line, macro))
        return {false, "The macro line holds a TAB inside a field", nullptr};
    dde::Reply reply;
    std::unique_ptr<TAnswerFile> answer;
    try {
        answer = std::make_unique<TAnswerFile>(macro.AnswerFile);
        Lines lines;
        if (!run(macro, lines, reply.after))
            return {false, plat::cp1252ToUtf8("Unknown command " + macro.Command), nullptr};
        answer->Save(lines);
        reply.text = answer->HostPath();
    } catch (const std::exception &e) {
        // Reasons are 8-bit text that may name host paths in UTF-8.
        return {false, plat::eightBitTextToUtf8(e.what()), nullptr};
    }
    if (reply.after)
        reply.ok = false, reply.text = "Machine not found";
    return reply;
}

} // namespace shell
