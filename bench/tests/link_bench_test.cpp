// link_bench's exchange with a register on a port (--trace FILE) writes the
// port's byte trace: every byte of the exchange both ways, as the register at
// the other end sent and heard them.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/link_families.h"
#include "testsupport/pump.h"
#include "testsupport/simreg/register.h"
#include "testsupport/virtual_time.h"

namespace {

// The bytes of a trace's lines of one direction ("<seconds> <Direction> 10 02 ..."), in order, as hex.
std::string tracedHex(const std::string &Trace, const std::string &Direction)
{
    std::istringstream lines(Trace);
    std::string out;
    for (std::string line; std::getline(lines, line);) {
        const std::string marker = " " + Direction + " ";
        const std::size_t at = line.find(marker);
        if (at != std::string::npos)
            out += (out.empty() ? "" : " ") + line.substr(at + marker.size());
    }
    return out;
}

std::string fileText(const std::string &Path)
{
    std::ifstream in(Path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct TraceCase {
    const char *Model;
    const char *Sim;
    const char *Exchange;
};

class LinkBenchTrace : public ::testing::TestWithParam<TraceCase> {};

TEST_P(LinkBenchTrace, HoldsTheExchangesBytesBothWays)
{
    testsupport::VirtualTime clock;
    QTemporaryDir dir;
    const std::string traceFile = dir.filePath("exchange.trace").toStdString();
    simreg::Register reg(*simreg::profileFor(GetParam().Sim));

    EXPECT_EQ(linkbench::RunOnPort(*linkbench::familyOf(GetParam().Model), reg.SlavePath(), GetParam().Exchange, "",
                                   traceFile),
              0);

    const std::string trace = fileText(traceFile);
    const std::string sent = tracedHex(trace, "Tx");
    const std::string received = tracedHex(trace, "Rx");
    EXPECT_FALSE(sent.empty());
    EXPECT_FALSE(received.empty());
    EXPECT_TRUE(testsupport::PumpUntil([&] { return tracedHex(reg.TraceText(), "H>R") == sent; }))
        << "the register heard\n" << tracedHex(reg.TraceText(), "H>R") << "\nthe trace says\n" << sent;
    EXPECT_EQ(received, tracedHex(reg.TraceText(), "R>H"));
}

INSTANTIATE_TEST_SUITE_P(Exchanges, LinkBenchTrace,
                         ::testing::Values(TraceCase{"5100", "5100", "logon"}, TraceCase{"5100", "5100", "receive"}));

} // namespace
