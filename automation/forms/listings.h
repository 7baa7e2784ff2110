#pragma once

#include <string>
#include <vector>

namespace print {
class Report;
}

// The memo lines of one listed script or schedule: as many of Items as fit
// the band on the report's page, then "More Events Not Listed." when some are
// left. BandHeight is the band's height with one line.
std::vector<std::string> ListingMemo(const std::vector<std::string> &Items, double BandHeight, double ReportHeight);

// "Script Listing" of the scripts with these ids (header "Script Id",
// "Actions"), shown in the previewer.
void PreviewScriptListing(const std::vector<std::string> &Ids);
// "Schedule Listing" of the schedules with these ids (headers "Schedule Id",
// "Auto Export", "Auto Report", "Events"), shown in the previewer.
void PreviewScheduleListing(const std::vector<std::string> &Ids);
// Prints the lines of a running-schedule window on the default printer.
void PrintScheduleLines(const std::vector<std::string> &Lines);
