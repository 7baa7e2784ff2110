#pragma once

#include <cstddef>
#include <sqlite3.h>
#include <string>
#include <vector>

// Data the queue and start-up benches store through the system's own files
// (the data folder of TILLHOST_ROOT, every class registered).

// Stores Count SAM5100 machines "M1", "M2", ... on the ports "Direct to COM1", ...
void StoreBenchMachines(int Count);
// Stores Count machines "M<First + 1>", ... as StoreBenchMachines does, their
// models taken in turn from every family's ROM versions (the classes must be
// registered): a shop of every family.
void StoreBenchMachinesOfEveryFamily(int Count, int First = 0);
// Queues Count report events over the first Ports of those machines, in turn
// (each machine's SAM5100 financial report, or its model's first report).
void QueueBenchEvents(int Count, int Ports);
// The host path of the file Name in the data folder.
std::string BenchDataFile(const std::string &Name);
// The raw side of listing a port's events: the stored object of each event
// id, read by key from the Pending file Db has as its main database, in one
// read transaction; the number found.
std::size_t ReadPendingObjectsByKey(sqlite3 *Db, const std::vector<std::string> &Ids);
// The port text of the machine "M<Index + 1>".
std::string BenchPort(int Index);
