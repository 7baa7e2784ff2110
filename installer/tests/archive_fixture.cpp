/*
 * Gives the archive tests their files, repeatable bytes, environment and an in-process command
 * line. A test makes a Workspace first, which fixes the time zone and owns the folder; it then
 * writes sources below it, runs the command and compares the archive bytes or the extracted files.
 * The file helpers raise little themselves, so a failed read or write shows up in the test's
 * comparison.
 */
#include "installer/tests/archive_fixture.h"

#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <zlib.h>

#include "installer/command_line.h"

namespace fs = std::filesystem;

namespace installer::test {

std::string ReadFile(const std::string &hostPath)
{
    std::ifstream in(hostPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const std::string &hostPath, const std::string &bytes, std::optional<int64_t> mtime)
{
    fs::create_directories(fs::path(hostPath).parent_path());
    std::ofstream(hostPath, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
    // The time is set after the temporary stream has closed the file, since a later write would
    // replace it.
    if (mtime) {
        const timespec times[2] = {{time_t(*mtime), 0}, {time_t(*mtime), 0}};
        ::utimensat(AT_FDCWD, hostPath.c_str(), times, 0);
    }
}

std::string Compress2(const std::string &bytes, int level)
{
    // compressBound gives room for the worst case; compress2 then sets size to the length it
    // wrote, to which out is cut.
    uLongf size = compressBound(uLong(bytes.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(bytes.data()),
              uLong(bytes.size()), level);
    out.resize(size);
    return out;
}

std::string NoiseBytes(size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::string out(count, '\0');
    for (char &c : out) c = char(random());
    return out;
}

unsigned ModeOf(const std::string &hostPath)
{
    struct stat st{};
    // 0 stands for a failed stat as well as for a file with no mode bits.
    return ::stat(hostPath.c_str(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0;
}

std::map<std::string, std::string> Snapshot(const std::string &hostFolder)
{
    std::map<std::string, std::string> files;
    std::error_code ec;
    // An error ends the walk without a throw, so a missing folder gives an empty map.
    for (fs::recursive_directory_iterator it(hostFolder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() || it->is_symlink())
            files[fs::relative(it->path(), hostFolder).string()] = ReadFile(it->path().string());
    return files;
}

EnvInForce::EnvInForce(const char *name, std::optional<std::string> value) : name_(name)
{
    // The old value is copied before setenv, which may invalidate getenv's pointer.
    if (const char *old = std::getenv(name)) previous_ = old;
    if (value) ::setenv(name, value->c_str(), 1);
    else ::unsetenv(name);
    ::tzset();
}

EnvInForce::~EnvInForce()
{
    if (previous_) ::setenv(name_.c_str(), previous_->c_str(), 1);
    else ::unsetenv(name_.c_str());
    ::tzset();
}

Workspace::Workspace() : zone_("TZ", std::string("UTC")) {}

std::string Workspace::path(const std::string &relative) const
{
    const std::string base = dir_.path().toStdString();
    return relative.empty() ? base : base + "/" + relative;
}

int Tillsetup(const std::vector<std::string> &arguments, std::string *out, std::string *err)
{
    std::ostringstream o, e;
    const int status = RunCommand(arguments, o, e);
    if (out) *out = o.str();
    if (err) *err = e.str();
    return status;
}

TFileHeader HeaderAt(const std::string &archive, size_t position)
{
    TFileHeader header;
    // At least a whole header must follow position, as no length is passed.
    header.Decode(reinterpret_cast<const unsigned char *>(archive.data() + position));
    return header;
}

void PutHeader(std::string &archive, size_t position, const TFileHeader &header)
{
    header.Encode(reinterpret_cast<unsigned char *>(archive.data() + position));
}

} // namespace installer::test
