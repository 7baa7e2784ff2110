// Started by the object database tests as a second process: locks the first
// record of the table <table> under the alias <alias> of the system root in
// TILLHOST_ROOT, says "LOCKED" and holds the lock until its input ends.
#include <cstdio>
#include <exception>

#include "platform/core/owner_only_file.h"
#include "platform/db/table.h"

int main(int argc, char **argv)
{
    plat::UseOwnerOnlyUmask();
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <alias> <table>\n", argv[0]);
        return 2;
    }
    try {
        db::Table table;
        table.SetDatabaseName(argv[1]);
        table.SetTableName(argv[2]);
        table.Open();
        table.LockRecord();
        std::printf("\nLOCKED\n");
        std::fflush(stdout);
        char c;
        while (std::fread(&c, 1, 1, stdin) == 1) {
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
