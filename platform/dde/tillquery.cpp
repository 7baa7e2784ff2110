// tillquery: asks a running tillhost about its machines, programs and polls.
//
//   tillquery COMMAND MACHINEID ANSWERFILE [PARAM...]
//
// The arguments, joined by TABs, are one macro line for tillhost's query
// server; tillhost writes the answer file and tillquery prints its reply in
// UTF-8, as it reads its arguments. An argument must be Windows-1252 text
// without control characters (a TAB or line break would move the fields).
// Exit status: 0 on OK, 1 on ERROR, 2 when tillhost is not running, 3 on
// wrong arguments.

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/core/cp1252.h"
#include "platform/core/owner_only_file.h"
#include "platform/dde/client.h"

int main(int argc, char **argv)
{
    plat::UseOwnerOnlyUmask();
    if (argc < 4) {
        std::fprintf(stderr, "usage: tillquery COMMAND MACHINEID ANSWERFILE [PARAM...]\n");
        return 3;
    }
    std::string line;
    for (int i = 1; i < argc; ++i) {
        std::string arg;
        if (!plat::utf8ToCp1252(argv[i], arg)) {
            std::fprintf(stderr, "tillquery: argument %d has characters outside Windows-1252\n", i);
            return 3;
        }
        if (std::any_of(arg.begin(), arg.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; })) {
            std::fprintf(stderr, "tillquery: argument %d holds a control character\n", i);
            return 3;
        }
        line += (i > 1 ? "\t" : "") + arg;
    }
    std::string text;
    const dde::ClientStatus status = dde::ExecuteMacro("tillhost", "ddeQBServer", line, text);
    switch (status) {
    case dde::ClientStatus::Ok:
        std::printf("OK %s\n", text.c_str());
        return 0;
    case dde::ClientStatus::Error:
        std::printf("ERROR %s\n", text.c_str());
        return 1;
    case dde::ClientStatus::NoServer:
        std::fprintf(stderr, "tillhost is not running\n");
        return 2;
    }
    return 1;
}
