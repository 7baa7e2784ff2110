#pragma once

#include "foundation/settings.h"

// The sections and keys of the settings file with their readers' defaults.
namespace SettingKeys {

// Event queue retries (written by the preferences).
inline constexpr TIntegerSetting InitRetry{"History", "InitRetry", 1};
inline constexpr TIntegerSetting DefRetry{"History", "DefRetry", 1};
inline constexpr TIntegerSetting WaitTime{"History", "WaitTime", 30};   // seconds
// End of a session: append the progress lines to "C:\CommError.txt" instead of replacing it.
inline constexpr TBooleanSetting AppendCommErr{"History", "AppendCommErr", false};

// True switches the serial port's log off; true adds the dialing log.
inline constexpr TBooleanSetting CommMonitorPort{"COMM_MONITOR", "PORT", false};
inline constexpr TBooleanSetting CommMonitorTapi{"COMM_MONITOR", "TAPI", false};

// Report-file export type.
inline constexpr TIntegerSetting ExportFormat{"ExportFormat", "Format", 0};

// Calendar of automatic schedules.
inline constexpr TBooleanSetting CalendarActive{"CalendarFiles", "Active", false};
inline constexpr TDateTimeSetting CalendarStartTime{"CalendarFiles", "Start Time", 0};
inline constexpr TDateTimeSetting CalendarLastTimeRan{"CalendarFiles", "Last Time Ran", 0};
// The rows the calendar's record could not take (automation/calendar_record_aside.h).
inline constexpr TStringSetting CalendarRowsAside{"CalendarFiles", "Unrecorded Runs", ""};

// Storing of polled reports.
inline constexpr TBooleanSetting ReportsZeroSkip{"Reports", "Zero Skip", true};
// One record per CRS 3000 financial report.
inline constexpr TBooleanSetting ReportingCrs3000Fncl{"Reporting", "CRS3000Fncl", false};

// PLU listing export of the PLU grids. The exports read a missing "Headers"
// as true; the preferences window shows it as false (it reads with that default).
inline constexpr TIntegerSetting SamsungListingIndex{"SamsungExport", "ListingIndex", 0};
inline constexpr TBooleanSetting SamsungHeaders{"SamsungExport", "Headers", true};
inline constexpr TBooleanSetting SamsungDefault{"SamsungExport", "Default", true};

// Output file of the inventory interface.
inline constexpr TStringSetting InventoryFileName{"KorvelInvtUpdate", "File Name", "NO FILE ON RECORD"};

// Send option of the date-and-time programs (two SAM5200 readers default to 0).
inline constexpr TIntegerSetting DateTimeSendType{"DateTime", "SendType", 1};
inline constexpr TIntegerSetting DateTime90SendType{"DateTime90", "SendType", 1};
inline constexpr TIntegerSetting DateTime160SendType{"DateTime160", "SendType", 1};
inline constexpr TIntegerSetting DateTime600SendType{"DateTime600", "SendType", 1};

// Other makers' pages, read by the preferences window only, never written.
inline constexpr TBooleanSetting SharpHeaders{"SharpExport", "Headers", false};
inline constexpr TBooleanSetting SharpDefault{"SharpExport", "Default", true};
inline constexpr TIntegerSetting SharpListingIndex{"SharpExport", "ListingIndex", 0};
inline constexpr TBooleanSetting CrsHeaders{"CRSExport", "Headers", false};
inline constexpr TBooleanSetting CrsDefault{"CRSExport", "Default", true};
inline constexpr TIntegerSetting CrsListingIndex{"CRSExport", "ListingIndex", 0};
inline constexpr TBooleanSetting TecHeaders{"TecExport", "Headers", false};
inline constexpr TBooleanSetting TecDefault{"TecExport", "Default", true};
inline constexpr TIntegerSetting TecListingIndex{"TecExport", "ListingIndex", 0};
inline constexpr TBooleanSetting TecPluExport{"TecExport", "PLU Export", false};
inline constexpr TBooleanSetting SharpFailPoll{"Sharp", "SharpFailPoll", false};

} // namespace SettingKeys
