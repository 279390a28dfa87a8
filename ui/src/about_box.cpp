#include "vetra/ui/about_box.h"

#include "vetra/platform/ui/controls.h"

namespace vetra {
namespace {

constexpr const char* kAboutCaption = "О плагине";

// Template 100: the icon at the upper left, the texts beside and below it, OK at the lower right.
// The texts other than "Версия:" are placeholders until the dialog opens.
ui::DialogTemplate aboutTemplate() {
    ui::DialogTemplate t;
    t.id = kAboutTemplate;
    t.caption = "About";
    t.cx = 241;
    t.cy = 170;
    t.systemMenu = true;
    t.controls = {
        {ui::Dialog::kIdOkButton, ui::Kind::Button, "OK", 184, 149, 50, 14},
        {kAboutCompany, ui::Kind::Static, "CompanyName", 78, 15, 156, 14},
        {kAboutProduct, ui::Kind::Static, "ProductName", 78, 29, 156, 14},
        {kAboutVersionLabel, ui::Kind::Static, "Версия:", 78, 43, 27, 14},
        {kAboutVersion, ui::Kind::Static, "ProductVersion", 109, 43, 84, 14},
        {kAboutCopyright, ui::Kind::Static, "LegalCopyright", 78, 57, 156, 14},
        {kAboutDescription, ui::Kind::Static, "FileDescription", 15, 78, 219, 67},
        {kAboutIcon, ui::Kind::Static, "", 7, 16, 21, 20},
    };
    return t;
}

}  // namespace

CAboutDlg::CAboutDlg(const VersionRecord& record) : ui::Dialog(aboutTemplate()), record_(record) {}

bool CAboutDlg::onInitDialog() {
    ui::Dialog::onInitDialog();
    setIcon(ui::IconSize::Large, {kPluginIcon, ui::kLargeIconPixels, ui::kLargeIconPixels});
    setIcon(ui::IconSize::Small, {kPluginIcon, ui::kSmallIconPixels, ui::kSmallIconPixels});
    setText(kAboutCaption);
    // Larger than the control: the icon is drawn at its own size.
    itemAs<ui::Static>(kAboutIcon).setImage({kPluginIcon, kAboutIconPixels, kAboutIconPixels});
    const VersionTexts texts = readVersionTexts(record_);
    item(kAboutDescription)->setText(texts.fileDescription);
    item(kAboutCompany)->setText(texts.companyName);
    item(kAboutProduct)->setText(texts.productName);
    item(kAboutVersion)->setText(texts.productVersion);
    item(kAboutCopyright)->setText(texts.legalCopyright);
    return true;
}

}  // namespace vetra
