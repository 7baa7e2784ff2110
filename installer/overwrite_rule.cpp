/*
 * Decides whether an archive entry replaces an existing file. Versions are turned into four
 * numbers and compared one by one, so "1.10" is newer than "1.9"; ShouldReplace combines that
 * order with the dates as the rule asks.
 */
#include "installer/overwrite_rule.h"

#include <vector>

#include "installer/archive_errors.h"
#include "installer/binary_file.h"

namespace {

// The numbers of a version; empty for no version.
std::vector<long> versionNumbers(const std::string &version)
{
    std::vector<long> numbers;
    if (version.empty()) return numbers;
    size_t start = 0;
    for (;;) {
        const size_t dot = version.find('.', start);
        const std::string part = version.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // Rejects empty parts, as in "1..2" or "1.", and a fifth number. Nine digits at most keep
        // stol within a 32-bit long.
        if (part.empty() || part.size() > 9 || part.find_first_not_of("0123456789") != std::string::npos ||
            numbers.size() == 4)
            throw EVaraCompress(installer::msg::kCompareVersions);
        numbers.push_back(std::stol(part));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    numbers.resize(4, 0);
    return numbers;
}

// <0 when a is older than b, 0 when equal, >0 when newer.
int compareVersions(const std::string &a, const std::string &b)
{
    const std::vector<long> x = versionNumbers(a), y = versionNumbers(b);
    // No version against some version gives -1 or 1; none on both sides gives 0.
    if (x.empty() || y.empty()) return int(!x.empty()) - int(!y.empty());
    for (size_t i = 0; i < 4; ++i)
        if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
    return 0;
}

} // namespace

bool ShouldReplace(TOverwriteType rule, const std::string &entryVersion, plat::TDateTime entryDate,
                   const std::string &existingVersion, plat::TDateTime existingDate)
{
    const auto olderDate = [&] { return WholeSeconds(existingDate) < WholeSeconds(entryDate); };
    switch (rule) {
    case owAlways: return true;
    case owNever: return false;
    case owVersion: return compareVersions(existingVersion, entryVersion) < 0;
    case owDate: return olderDate();
    case owVersionDate: {
        const int order = compareVersions(existingVersion, entryVersion);
        // Dates decide only between equal versions, and equal dates keep the existing file.
        return order < 0 || (order == 0 && olderDate());
    }
    }
    return false;
}
