#pragma once

#include <cstring>

// `<bench> --smoke`: the bench at its smallest sizes and one round, seconds
// in all, as the test suite runs it (bench/CMakeLists.txt). Its figures mean
// nothing; the run shows that every case still runs to its end.

// Whether Argv holds "--smoke"; the flag is taken out of Argv (and Argc
// lowered), so that what reads the arguments afterwards (Google Benchmark's
// Initialize among them) never sees it.
inline bool TakeSmokeFlag(int &Argc, char **Argv)
{
    bool smoke = false;
    int kept = 0;
    for (int i = 0; i < Argc; ++i) {
        if (i > 0 && std::strcmp(Argv[i], "--smoke") == 0)
            smoke = true;
        else
            Argv[kept++] = Argv[i];
    }
    Argc = kept;
    Argv[kept] = nullptr;
    return smoke;
}
