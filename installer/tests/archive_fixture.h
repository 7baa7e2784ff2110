#pragma once

#include <QTemporaryDir>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "installer/file_header.h"

namespace installer::test {

std::string ReadFile(const std::string &hostPath);
// Writes a file (its folders made); mtime in seconds since 1970 when given.
void WriteFile(const std::string &hostPath, const std::string &bytes, std::optional<int64_t> mtime = {});
std::string Compress2(const std::string &bytes, int level);
// Bytes that do not compress, the same for the same seed.
std::string NoiseBytes(size_t count, unsigned seed);
unsigned ModeOf(const std::string &hostPath);

// Every file under a folder, by relative path, with its bytes.
std::map<std::string, std::string> Snapshot(const std::string &hostFolder);

// An environment variable set for the object's lifetime (nullopt: unset).
class EnvInForce {
public:
    EnvInForce(const char *name, std::optional<std::string> value);
    ~EnvInForce();
    EnvInForce(const EnvInForce &) = delete;
    EnvInForce &operator=(const EnvInForce &) = delete;

private:
    std::string name_;
    std::optional<std::string> previous_;
};

// A temporary folder for one test, with the local time zone UTC.
class Workspace {
public:
    Workspace();
    std::string path(const std::string &relative = {}) const;

private:
    QTemporaryDir dir_;
    EnvInForce zone_;
};

// Runs the command line in this process; out and err receive its streams.
int Tillsetup(const std::vector<std::string> &arguments, std::string *out = nullptr, std::string *err = nullptr);

// The header at a byte position of archive bytes, and writing one back.
TFileHeader HeaderAt(const std::string &archive, size_t position);
void PutHeader(std::string &archive, size_t position, const TFileHeader &header);

} // namespace installer::test
