#pragma once

#include <string>

// Data the queue and start-up benches store through the system's own files
// (the data folder of TILLHOST_ROOT, every class registered).

// Stores Count SAM5100 machines "M1", "M2", ... on the ports "Direct to COM1", ...
void StoreBenchMachines(int Count);
// Queues Count report events over the first Ports of those machines, in turn.
void QueueBenchEvents(int Count, int Ports);
// The port text of the machine "M<Index + 1>".
std::string BenchPort(int Index);
