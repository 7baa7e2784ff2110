/*
 * Runs the installer's work from a command line: packing, splitting, listing and unpacking
 * archives, attaching one to a setup, installing and uninstalling. RunCommand picks a function by
 * the first word; that function parses the rest with Words, checks it, hands the job to the
 * archive component or the install classes, and returns 0. Problems travel as exceptions up to
 * RunCommand, which turns them into a message on err and an exit code. Archive and folder
 * arguments of the archive component go through hostArgument, while names of files in an archive
 * go through SystemPathOf.
 */
#include "installer/command_line.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>

#include "installer/archive_errors.h"
#include "installer/binary_file.h"
#include "installer/headless_dialogs.h"
#include "installer/install_run.h"
#include "installer/setup_steps.h"
#include "installer/sfx_trailer.h"
#include "installer/vara_compress.h"
#include "platform/core/datetime.h"

namespace fs = std::filesystem;

namespace installer {
namespace {

// Thrown for a mistake in the command line itself. It does not derive from std::exception, so
// RunCommand can tell it from a failed job, print the usage text and return 2 instead of 1.
struct UsageError {
    std::string text;
};

// Printed after a usage error. The options named here have to match the tables the commands pass
// to Words, which are what decides whether an option is accepted.
constexpr const char *kUsage =
    "usage: tillsetup pack ARCHIVE [--update] [--group N] [--level none|fastest|default|max] [--file-version V]"
    " [--base DIR] FILE...\n"
    "       tillsetup span ARCHIVE FOLDER [--volume-size N]\n"
    "       tillsetup list ARCHIVE\n"
    "       tillsetup extract ARCHIVE FOLDER [--overwrite always|never|version|date|version-date] [NAME...]\n"
    "       tillsetup attach SETUP ARCHIVE OUT\n"
    "       tillsetup install [--prefix P] [--root R] [--archive A] [--no-shortcuts] [--assume-yes|--assume-no]\n"
    "       tillsetup uninstall --prefix P\n";

// The words of a command: options (with their values) and positional words.
class Words {
public:
    // known maps each option to whether it takes a value. Parsing starts at 1 because word 0 is
    // the command. Options and positional words may be mixed in any order, and an option given
    // twice keeps its last value.
    Words(const std::vector<std::string> &arguments, const std::map<std::string, bool> &known)
    {
        for (size_t i = 1; i < arguments.size(); ++i) {
            const std::string &word = arguments[i];
            if (word.rfind("--", 0) != 0) {
                positional.push_back(word);
                continue;
            }
            const auto option = known.find(word);
            if (option == known.end()) throw UsageError{"unknown option " + word};
            if (!option->second) {
                options[word] = "";
            } else {
                if (i + 1 >= arguments.size()) throw UsageError{word + " needs a value"};
                // Takes the next word whatever it looks like, so "--base --update" makes
                // "--update" the value of --base. The increment keeps that word from being read
                // again as an option.
                options[word] = arguments[++i];
            }
        }
    }
    bool has(const std::string &option) const { return options.count(option) != 0; }
    std::string value(const std::string &option, const std::string &fallback = {}) const
    {
        const auto it = options.find(option);
        return it == options.end() ? fallback : it->second;
    }
    // The whole text must be a decimal number that fits: "12" and "-3" pass, while "12k", "+5", an
    // empty value and one too big for long long are usage errors. The fallback is used only when
    // the option is absent.
    long long number(const std::string &option, long long fallback) const
    {
        if (!has(option)) return fallback;
        const std::string text = value(option);
        long long n = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
        if (ec != std::errc() || end != text.data() + text.size()) throw UsageError{option + " needs a number"};
        return n;
    }

    std::vector<std::string> positional;
    std::map<std::string, std::string> options;
};

void expectPositional(const Words &words, size_t least, size_t most)
{
    if (words.positional.size() < least || words.positional.size() > most) throw UsageError{"wrong number of arguments"};
}

// A folder or archive named on the command line, as the archive component
// takes a host path: absolute, its text never converted.
std::string hostArgument(const std::string &path)
{
    std::error_code ec;
    const fs::path full = fs::absolute(path, ec);
    return ec ? path : full.string();
}

// An archive on its own or inside a self-extracting setup.
void openArchive(TVaraCompress &archive, const std::string &hostPath)
{
    archive.Offset = ArchiveOffsetOf(hostPath, false);
    archive.setCompressedFile(hostArgument(hostPath));
}

// Called after the component has finished its work, so that a run stopped through the Abort flag
// does not end with exit code 0.
void failOnAbort(const TVaraCompress &archive)
{
    if (archive.Abort) throw EycAborted(msg::kAborted);
}

int pack(const std::vector<std::string> &arguments)
{
    const Words words(arguments, {{"--update", false}, {"--group", true}, {"--level", true}, {"--file-version", true},
                                  {"--base", true}});
    // One archive and at least one file; the upper bound is left open.
    expectPositional(words, 2, SIZE_MAX);
    static const std::map<std::string, TCompressionLevel> levels = {
        {"none", colNone}, {"fastest", colFastest}, {"default", colDefault}, {"max", colMax}};
    const auto level = levels.find(words.value("--level", "max"));
    // "max" is in the table, so this can fail only when --level was given, and the message then
    // has a word to show.
    if (level == levels.end()) throw UsageError{"unknown level " + words.value("--level")};
    const long long group = words.number("--group", 0);
    // number() answers a long long, while Compress gets an int32_t. Without this check 3000000000
    // would be narrowed to a different group.
    if (group < INT32_MIN || group > INT32_MAX) throw UsageError{"--group is out of range"};

    TVaraCompress archive;
    archive.setCompressedFile(hostArgument(words.positional[0]));
    archive.CompressionLevel = level->second;
    archive.FileVersion = words.value("--file-version");
    if (words.has("--base")) archive.SourceDirectory = hostArgument(words.value("--base"));
    std::vector<std::string> files;
    // Starts at 1 because word 0 is the archive. A name that Windows-1252 cannot hold raises here,
    // before Compress is called.
    for (size_t i = 1; i < words.positional.size(); ++i) files.push_back(SystemPathOf(words.positional[i]));
    archive.setFilesToProcess(files);
    archive.Compress(words.has("--update"), int32_t(group));
    failOnAbort(archive);
    return 0;
}

int span(const std::vector<std::string> &arguments)
{
    const Words words(arguments, {{"--volume-size", true}});
    expectPositional(words, 2, 2);
    TVaraCompress archive;
    openArchive(archive, words.positional[0]);
    archive.VolumeSize = words.number("--volume-size", 0);
    // Leaving the option out passes 0 on to the component, whereas an explicit "--volume-size 0"
    // is refused; has() tells the two apart.
    if (words.has("--volume-size") && archive.VolumeSize <= 0) throw UsageError{"--volume-size must be positive"};
    // Every new disk goes into the same folder.
    archive.OnNewDisk = [](TVaraCompress *, int, std::string &) {};
    archive.Span(hostArgument(words.positional[1]), "files.1");
    failOnAbort(archive);
    return 0;
}

int list(const std::vector<std::string> &arguments, std::ostream &out)
{
    const Words words(arguments, {});
    expectPositional(words, 1, 1);
    TVaraCompress archive;
    openArchive(archive, words.positional[0]);
    const TFileHeaders &headers = archive.Headers();
    for (int i = 0; i < headers.Count(); ++i) {
        const TFileHeader &h = headers.GetFileHeaders(i);
        // One line per file with tabs between the fields. The name is written as the header holds
        // it, without conversion to UTF-8.
        out << h.FileName << '\t' << h.UncompressedSize << '\t' << h.CompressedSize << '\t' << h.GroupNumber << '\t'
            << h.Version << '\t' << plat::FormatDateTime("yyyy-mm-dd hh:nn:ss", h.FileDate) << '\n';
    }
    return 0;
}

int extract(const std::vector<std::string> &arguments)
{
    const Words words(arguments, {{"--overwrite", true}});
    expectPositional(words, 2, SIZE_MAX);
    static const std::map<std::string, TOverwriteType> rules = {{"always", owAlways},
                                                                 {"never", owNever},
                                                                 {"version", owVersion},
                                                                 {"date", owDate},
                                                                 {"version-date", owVersionDate}};
    const auto rule = rules.find(words.value("--overwrite", "always"));
    if (rule == rules.end()) throw UsageError{"unknown overwrite rule " + words.value("--overwrite")};
    TVaraCompress archive;
    openArchive(archive, words.positional[0]);
    archive.Overwrite = rule->second;
    archive.ExtractDirectory = hostArgument(words.positional[1]);
    std::vector<std::string> names;
    // Words 0 and 1 are the archive and the folder. The names are converted to the 8-bit text that
    // archived names use, so that they can match.
    for (size_t i = 2; i < words.positional.size(); ++i) names.push_back(SystemPathOf(words.positional[i]));
    // With no names given, the list is filled from the archive's own headers. Those names are
    // already in the archive's text and need no conversion.
    if (names.empty()) {
        const TFileHeaders &headers = archive.Headers();
        for (int i = 0; i < headers.Count(); ++i) names.push_back(headers.GetFileHeaders(i).FileName);
    }
    archive.setFilesToProcess(names);
    archive.Extract();
    failOnAbort(archive);
    return 0;
}

int attach(const std::vector<std::string> &arguments)
{
    const Words words(arguments, {});
    expectPositional(words, 3, 3);
    AttachArchive(words.positional[0], words.positional[1], words.positional[2]);
    return 0;
}

int install(const std::vector<std::string> &arguments, std::ostream &err)
{
    const Words words(arguments, {{"--prefix", true}, {"--root", true}, {"--archive", true}, {"--no-shortcuts", false},
                                  {"--assume-yes", false}, {"--assume-no", false}});
    expectPositional(words, 0, 0);
    if (words.has("--assume-yes") && words.has("--assume-no")) throw UsageError{"--assume-yes or --assume-no, not both"};
    // With neither --assume option the flag is false, the same as with --assume-no.
    HeadlessDialogs dialogs(err, words.has("--assume-yes"));
    // Options left out arrive as empty strings. The last field is turned round: it is true when
    // shortcuts are wanted.
    InstallRun run({words.value("--prefix"), words.value("--root"), words.value("--archive"), !words.has("--no-shortcuts")});
    TSetupSteps setup;
    // Both hooks use the one setup object, so what DivideData leaves in it is there for
    // AfterInstallObjects. They capture it by reference, which holds because Execute is called
    // before this function returns.
    run.OnBeforeInstall = [&](InstallRun &) { return setup.DivideData(); };
    run.OnAfterInstallObjects = [&](InstallRun &) { setup.AfterInstallObjects(); };
    const InstallRun::Result result = run.Execute();
    // Cancelled and Refused come back as results, not exceptions; they are raised here so that the
    // command does not report success.
    if (result == InstallRun::Result::Cancelled) throw EycAborted(msg::kAborted);
    if (result == InstallRun::Result::Refused) throw EDarozuroAbnormal("Nothing was installed.");
    return 0;
}

int uninstall(const std::vector<std::string> &arguments)
{
    const Words words(arguments, {{"--prefix", true}});
    expectPositional(words, 0, 0);
    // Unlike install, which passes an empty prefix on when none is given, removal insists on being
    // told where.
    if (!words.has("--prefix")) throw UsageError{"uninstall needs --prefix"};
    Uninstall(words.value("--prefix"));
    return 0;
}

} // namespace

// Returns 0 when the command finished, 2 for a usage error and 1 for other failures. Only list
// writes to out; messages go to err, so a listing can be piped on its own.
int RunCommand(const std::vector<std::string> &arguments, std::ostream &out, std::ostream &err)
{
    try {
        const std::string command = arguments.empty() ? std::string() : arguments[0];
        if (command == "pack") return pack(arguments);
        if (command == "span") return span(arguments);
        if (command == "list") return list(arguments, out);
        if (command == "extract") return extract(arguments);
        if (command == "attach") return attach(arguments);
        if (command == "install") return install(arguments, err);
        if (command == "uninstall") return uninstall(arguments);
        throw UsageError{command.empty() ? "no command" : "unknown command " + command};
    } catch (const UsageError &e) {
        err << "tillsetup: " << e.text << '\n' << kUsage;
        return 2;
    } catch (const std::exception &e) {
        err << e.what() << '\n';
        return 1;
    }
}

} // namespace installer
