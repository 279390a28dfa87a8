// The report data document: an XML tree with the date of the report, a few header values and up to
// nine tables taken from the results of the last calculation run. The host's ODT renderer reads it
// by its element names. Every value is a text, numbers with a decimal comma, "---" where there is
// no value.
#pragma once

#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "vetra/report/report_settings.h"

namespace vetra {

struct CalcRun;
struct CalcSettings;

// Results of appendReportData.
inline constexpr int kReportDataWritten = 0;
inline constexpr int kReportDataNoRoot = -1;
inline constexpr int kReportDataNoCalibration = -2;

// Replaces the content of `doc` with the whole document: the XML declaration (version "1.0",
// encoding "utf-8") and "root" holding "DateCreated" (`now`, seconds since 1970, in local time),
// then what appendReportData adds. Without calibration chromatograms "root" holds only the date.
void buildReportData(pugi::xml_document& doc, const CalcRun& run, const CalcSettings& settings,
                     const ReportSettings& report, int64_t now);

// Appends the header elements and the tables that `report` switches on to `root`, which already
// holds "DateCreated". Returns kReportDataWritten; kReportDataNoRoot for an empty handle;
// kReportDataNoCalibration, adding nothing, when the run has no calibration chromatogram (the
// header describes the calibration, and nothing was evaluated without one).
int appendReportData(pugi::xml_node root, const CalcRun& run, const CalcSettings& settings,
                     const ReportSettings& report);

// The document as UTF-8 text with pugixml's default formatting (tab indentation), as the command
// line prints it.
std::string reportDataText(const pugi::xml_document& doc);

}  // namespace vetra
