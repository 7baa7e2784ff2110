#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

// A figure in KB of a process's status file (Key with its colon: "VmHWM:",
// "VmRSS:"); 0 when the file or the key is missing.
inline long ProcStatusKb(const char *Key, const std::string &Process = "self")
{
    std::ifstream status("/proc/" + Process + "/status");
    const std::string key(Key);
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0)
            return std::atol(line.c_str() + key.size());
    return 0;
}
