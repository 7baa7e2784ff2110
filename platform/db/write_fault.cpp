/*
 * Keeps one fault callback for the whole process and raises the engine's write error when it
 * answers true; an empty one is skipped.
 */
#include "platform/db/write_fault.h"

#include "platform/db/errors.h"

namespace db {
namespace {

TWriteFault &installed()
{
    static TWriteFault fault;
    return fault;
}

} // namespace

void SetWriteFault(TWriteFault Fault)
{
    installed() = std::move(Fault);
}

void CheckWriteFault(const std::string &HostFile)
{
    if (installed() && installed()(HostFile))
        RaiseEngineError(err::kWriteError, "database or disk is full");
}

} // namespace db
