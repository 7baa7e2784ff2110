// Feeds damaged settings, alias and registry files to the INI reader: every
// key of every section is read in each form, then one key is written and must
// read back. A file that is no text file must fail that write and stay as it
// was.

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/exception.h"
#include "platform/core/ini_file.h"
#include "platform/core/paths.h"
#include "testsupport/fuzz_runner.h"

namespace {

constexpr const char *kFile = "C:\\Windows\\DbAliases.ini";

const std::vector<std::string> kSamples = {
    "; settings\r\n[History]\r\nAppendCommErr=TRUE\r\nUnknown=kept\r\n\r\n[Reports]\r\nZero Skip=FALSE\r\n",
    "[Korvel_SAMSUNG_DATA]\r\nTYPE=STANDARD\r\nPATH=C:\\Program Files\\MERLOW SYSTEMS\\Korvel_SAMSUNG_DATA\r\n"
    "DEFAULT DRIVER=PARADOX\r\n",
    "[History]\nInitRetry=$1F\nDefRetry=-3\nWaitTime=30\n[CalendarFiles]\nStart Time=45123.5\nActive=1\n",
    "no equals sign\n\x81\xfe high bytes\r\n[A]\r\n=x\r\nk=v=w\r\n[a]\r\nK = spaced \r\n",
};

std::string contents(const std::string &host)
{
    std::ifstream in(host, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void decode(const std::string &input)
{
    const std::string host = plat::hostPath(kFile);
    std::ofstream(host, std::ios::binary | std::ios::trunc) << input;
    {
        const plat::IniFile ini(kFile);
        for (const std::string &section : ini.ReadSections()) {
            ini.ReadSectionValues(section);
            for (const std::string &key : ini.ReadSection(section)) {
                ini.ReadString(section, key, "");
                ini.ReadInteger(section, key, 0);
                ini.ReadBool(section, key, false);
                ini.ReadFloat(section, key, 0);
            }
        }
    }
    plat::IniFile ini(kFile);
    ini.WriteString("Fuzz", "Key", "value");
    try {
        ini.UpdateFile();
    } catch (const plat::Exception &) {
        if (contents(host) != input)
            fuzz::Fault(input, "a file that could not be written was changed");
        throw;
    }
    if (plat::IniFile(kFile).ReadString("Fuzz", "Key", "") != "value")
        fuzz::Fault(input, "a written key does not read back");
}

} // namespace

int main(int argc, char **argv)
{
    const fuzz::Options options = fuzz::ParseOptions(argc, argv);
    fuzz::UseTemporaryRoot();
    fuzz::ForbidDialogs();
    std::filesystem::create_directories(plat::hostPath("C:\\Windows"));
    return fuzz::Run(options, {{"IniFile", kSamples, decode}});
}
