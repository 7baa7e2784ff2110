#pragma once

// The numbers of the options of a report action (tEcrRpt::GetIntOpt) the register link reads.
namespace comms {

inline constexpr int kAreaOption = 1;
inline constexpr int kPrintOption = 2;
inline constexpr int kFirstRegisterOption = 3;
inline constexpr int kLastRegisterOption = 4;
inline constexpr int kModeOption = 5;
inline constexpr int kRegisterMaskOption = 7;

} // namespace comms
