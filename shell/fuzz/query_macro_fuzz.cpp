// Feeds damaged macro text to the query server's line framing and macro
// parser: a taken line never holds a control character other than TAB and never
// exceeds the limit, and the parsed fields always put the line back together.

#include <string>
#include <vector>

#include "platform/dde/line_reader.h"
#include "shell/query_macro.h"
#include "testsupport/fuzz_runner.h"

namespace {

const std::vector<std::string> kSamples = {
    "MachineList\t\tmachines.txt\n",
    "Poll\tM1\tC:\\answers\\poll.txt\t17\t1\r\n",
    "PollList\tStore 1\t/tmp/list.txt\t0\n",
    "Available\tx\" or \"1\"=\"1\tanswer.txt\t2\nsecond line\n",
    "Poll\tM1\tpoll.txt\t17 or 1=1\t1",
    "\t\t\t\t\t\n",
};

void decode(const std::string &input)
{
    std::string line;
    const dde::LineState state = dde::TakeLine(input, line);
    if (state != dde::LineState::Ready)
        return;
    if (line.size() > dde::kMaxMacroLine)
        fuzz::Fault(input, "a taken line is over the limit");
    for (const char c : line)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F)
            fuzz::Fault(input, "a taken line holds a control character other than TAB");
    const shell::TQueryMacro macro = shell::ParseQueryMacro(line);
    const std::string first = line.substr(0, line.find_first_of("\r\n"));
    for (const std::string *field : {&macro.Command, &macro.MachineId, &macro.AnswerFile})
        if (field->find('\t') != std::string::npos)
            fuzz::Fault(input, "a leading field holds a TAB");
    std::string joined = macro.Command;
    for (const std::string *field : {&macro.MachineId, &macro.AnswerFile, &macro.Param})
        if (!field->empty() || joined.size() < first.size())
            joined += "\t" + *field;
    if (joined != first)
        fuzz::Fault(input, "the fields do not make up the line");
}

} // namespace

int main(int argc, char **argv)
{
    const fuzz::Options options = fuzz::ParseOptions(argc, argv);
    fuzz::UseTemporaryRoot();
    fuzz::ForbidDialogs();
    return fuzz::Run(options, {{"QueryMacro", kSamples, decode}});
}
