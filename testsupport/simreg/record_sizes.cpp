/*
 * Decides whether a sent block fits the register's memory, by record size, records per block and
 * one-time refusals set per key.
 */
#include "testsupport/simreg/register.h"

namespace simreg {

void Register::SetRecordSize(std::string key, int Size, int PerBlock)
{
    std::lock_guard lock(mutex_);
    recordSizes_[std::move(key)] = {Size, PerBlock};
}

void Register::RefuseSendBlock(std::string key, int Index)
{
    std::lock_guard lock(mutex_);
    refuseAt_[std::move(key)] = Index;
}

bool Register::fitsMemory(const std::string &records)
{
    // Index 0 refuses the first block, once: the erase lets a repeat pass.
    if (const auto at = refuseAt_.find(sendKey_); at != refuseAt_.end() && at->second == int(sendBlocks_.size())) {
        refuseAt_.erase(at);
        return false;
    }
    const auto it = recordSizes_.find(sendKey_);
    if (it == recordSizes_.end())
        return true;
    const auto [size, perBlock] = it->second;
    // Size 10 with 3 per block takes 30 bytes, not 25 or 40.
    if (size <= 0 || records.size() % std::size_t(size) != 0)
        return false;
    return perBlock <= 0 || records.size() / std::size_t(size) <= std::size_t(perBlock);
}

} // namespace simreg
