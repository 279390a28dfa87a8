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

// lparam of "Export/ExportToOdt".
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
