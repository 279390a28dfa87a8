// The binary interface between the Veltan host and its plug-ins.
//
// Names of commands and events are 8-bit ASCII; every other text crossing this interface is
// NUL-terminated UTF-16. Records keep the field order the plug-ins were built against; pointers and
// handles are native (pointer-sized), so on a 32-bit target every record has exactly the 4-byte
// layout the host reads, which the static_asserts below pin down.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

// A handler served to the host: a command handler or an event subscriber.
typedef int32_t (*VeltanHandler)(uintptr_t wparam, intptr_t lparam);

typedef uintptr_t VeltanHandle;  // 0 is "no handle"

struct HostFunctions {
    void* reserved[3];  // entries the plug-ins never call
    VeltanHandle (*SubscribeEvent)(const char* name, VeltanHandler handler);
    void (*UnsubscribeEvent)(VeltanHandle handle);
    VeltanHandle (*CreateCommand)(const char* name, VeltanHandler handler);
    void (*DestroyCommand)(VeltanHandle handle);
    intptr_t (*CallCommand)(const char* name, uintptr_t wparam, intptr_t lparam);
    int32_t (*CommandExists)(const char* name);
};

// Returned by a plug-in's GetPluginInfo; the host reads it and never frees it.
struct PluginInfo {
    int32_t size;  // byte size of this record
    const char16_t* name;
    uint32_t version;  // one byte per component, most significant first
    const char16_t* flag;
    const char16_t* author;
    const char16_t* email;
    const char16_t* notice;
    const char16_t* homepage;
    uint8_t uuid[16];  // Windows GUID layout: the first three groups little-endian
};

// lparam of "MainMenu/CreateNewMenu".
struct MenuItemRecord {
    int32_t flags;
    const char16_t* text;  // menu path, levels separated by "/"
    int32_t param;
    const char* command;  // command called when the item is chosen
};

// wparam of "Main/OpenAssayIdDlgEx"; the result is the number of identifiers written.
struct AssayIdRequest {
    int32_t* ids;
    int32_t capacity;
};

// lparam of "Profile/GetString": the host writes at most capacity - 1 characters and a NUL.
struct TextBuffer {
    char16_t* text;
    int32_t capacity;
};

// lparam of "Export/ExportToOdt"; wparam is the report's root element as pugixml's node record
// (pugi::xml_node::internal_object()), which both sides read through the same shared pugixml.
// The host reads the tree during the call only. The template path is relative to the host's
// templates folder, "\\" or "/" between levels. The result is 0 or more when the report was
// written, else a negative code: -1 template missing, -2 no temporary file, -3 to -5 the template
// unusable (no zip, no content.xml, content not XML), -6 the report data unusable, -7 to -10 the
// document could not be finished (packed, written, put in place, given a free name).
struct OdtExportRequest {
    int32_t reserved;  // 0
    uint8_t flag;      // 1
    const char16_t* templatePath;
};

// wparam of "Main/MessageBox": a message box of a plug-in, shown by the host; the result is the
// button chosen (1 OK, 2 Cancel, 6 Yes, 7 No).
struct MessageBoxRequest {
    const char16_t* text;
    const char16_t* caption;
    uint32_t type;  // buttons in the low four bits (0 OK, 1 OK/Cancel, 4 Yes/No), then the icon
};

// wparam of "vetra/Calculate", the plug-in's batch calculation: the assays are added to a
// chromatogram list of the command's own (the operator's window is not touched), the channels get
// their detector types, the settings come from the host profile, and the run's outputs are handed
// to `deliver` as UTF-8 documents, each whole in one call. The result is 0 when the run calculated,
// a positive CalculationOutcome when it ran but could not calculate as GOST R 57975.1 asks (its
// log says why; the outputs are delivered all the same), or a negative CalculationRefusal when it
// did not run (the reason then comes as a CalculationMessage part).
struct CalculationChannel {
    int32_t channel;   // 0-based, as stored in the peaks
    int32_t detector;  // 0 thermal conductivity ("ДТП"), 1 flame ionisation ("ПИД")
};

enum CalculationPart {
    CalculationLog = 1,      // the message log as the log panel renders it
    CalculationTables = 2,   // the six result tables as JSON, cell by cell as the window shows them
    CalculationReport = 4,   // the report data (XML) the host's report export receives
    CalculationMessage = 8,  // a line for the operator: a refusal or a warning about the input
    CalculationData = 16,    // the outcome, settings, log and results as numbers (JSON) for
                             // laboratory information systems; data/calc-data.schema.json
    CalculationCharts = 32,  // asked for: the run's calibration is stored in the control charts
                             // as the chart window stores it; delivered: the outcome (JSON:
                             // outcome stored | alreadyStored | noCalibration | failed, text,
                             // database)
};

enum CalculationRefusal {
    CalculationBadRequest = -1,          // an unknown record size or a null pointer
    CalculationNoDatabase = -2,          // the host named no database
    CalculationNoComponents = -3,        // the components table file is missing
    CalculationAssayMissing = -4,        // an assay is not in the database, or hidden
    CalculationChannelWithoutPeak = -5,  // no peak of the chosen assays lies on a channel given
    CalculationDatabaseFailure = -6,     // reading the host database failed
    CalculationUnknownDetector = -7,     // a detector other than 0 and 1
};

enum CalculationOutcome {
    CalculationNoDetectorTypes = 1,     // no channel was given a detector type: nothing evaluated
    CalculationNoCalibrations = 2,      // no calibration among the assays: nothing evaluated
    CalculationTooFewCalibrations = 3,  // fewer than three calibrations
    CalculationDifferentMixtures = 4,   // calibrations of different calibration mixtures
    CalculationTooFewAnalyses = 5,      // fewer than two analyses
};

typedef void (*CalculationSink)(void* context, int32_t part, const char* data, size_t size);

struct CalculationRequest {
    int32_t size;             // byte size of this record
    const int32_t* assayIds;  // in the order to add
    int32_t assayCount;
    const CalculationChannel* channels;
    int32_t channelCount;
    int64_t reportTime;  // creation time of the report data, seconds since 1970 UTC
    int32_t parts;       // the CalculationPart values wanted, or-ed; messages always come
    void* context;       // handed back to deliver
    CalculationSink deliver;
};

typedef const PluginInfo* (*GetPluginInfoFn)(void);
typedef int32_t (*LoadFn)(const HostFunctions* host);
typedef int32_t (*UnloadFn)(void);

}  // extern "C"

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(PluginInfo) == 48);
static_assert(offsetof(PluginInfo, uuid) == 32);
static_assert(sizeof(MenuItemRecord) == 16);
static_assert(sizeof(AssayIdRequest) == 8);
static_assert(sizeof(TextBuffer) == 8);
static_assert(offsetof(OdtExportRequest, flag) == 4);
static_assert(offsetof(OdtExportRequest, templatePath) == 8);
static_assert(sizeof(MessageBoxRequest) == 12);
#endif
static_assert(offsetof(HostFunctions, SubscribeEvent) == 3 * sizeof(void*));
static_assert(offsetof(OdtExportRequest, flag) == 4);
