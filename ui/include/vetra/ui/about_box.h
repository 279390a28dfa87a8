// "О плагине": the modal about box of the main window's system menu. Its texts come from the
// module's version record, so that it always matches the build.
#pragma once

#include "vetra/platform/ui/dialog.h"
#include "vetra/ui/version_record.h"

namespace vetra {

inline constexpr int kAboutTemplate = 100;
inline constexpr int kAboutCompany = 1007;
inline constexpr int kAboutProduct = 1008;
inline constexpr int kAboutVersionLabel = 1009;
inline constexpr int kAboutVersion = 1010;
inline constexpr int kAboutDescription = 1011;
inline constexpr int kAboutCopyright = 1012;
inline constexpr int kAboutIcon = 1013;

// The plug-in's icon, in the main window's frame and in the about box.
inline constexpr int kPluginIcon = 119;
inline constexpr int kAboutIconPixels = 80;

class CAboutDlg : public ui::Dialog {
public:
    // `record` outlives the dialog; it is read anew at every opening.
    explicit CAboutDlg(const VersionRecord& record);

protected:
    bool onInitDialog() override;

private:
    const VersionRecord& record_;
};

}  // namespace vetra
