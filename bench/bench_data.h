#pragma once

#include <string>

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
// The port text of the machine "M<Index + 1>".
std::string BenchPort(int Index);
