// The about box: which texts of the module's version record it shows, and that a record without
// a Russian translation leaves them empty.
#include "vetra/ui/about_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui_driver_scopes.h"
#include "vetra/platform/ui/controls.h"

namespace vetra {
namespace {

VersionRecord recordWith(std::vector<std::pair<uint16_t, uint16_t>> translations) {
    VersionRecord record;
    record.translations = std::move(translations);
    record.strings["041904b0"] = {{"CompanyName", "Лаборатория"}, {"FileDescription", "Расчёт"},
                                  {"ProductName", "vetra"},       {"ProductVersion", "1.0.0.1"},
                                  {"LegalCopyright", "©"},        {"InternalName", "vetra"}};
    record.strings["00190000"] = {{"CompanyName", "Лаборатория (без страны)"}};
    record.strings["040904b0"] = {{"CompanyName", "Laboratory"}, {"ProductName", "vetra"}};
    return record;
}

struct TranslationCase {
    const char* name;
    std::vector<std::pair<uint16_t, uint16_t>> translations;
    std::string company;
    std::string product;
};

const TranslationCase kTranslations[] = {
    {"Russia in UTF-16", {{0x0419, 1200}}, "Лаборатория", "vetra"},
    {"English first, then Russia", {{0x0409, 1200}, {0x0419, 1200}}, "Лаборатория", "vetra"},
    // Russian without a country: its own table, which lacks the product.
    {"Russian without country", {{25, 0}, {0x0419, 1200}}, "Лаборатория (без страны)", ""},
    {"English only", {{0x0409, 1200}}, "", ""},
    {"Russian with a code page the record has no table for", {{0x0419, 1251}}, "", ""},
    {"no translation", {}, "", ""},
};

TEST(VersionRecordTexts, AreReadFromTheFirstRussianTranslation) {
    for (const TranslationCase& c : kTranslations) {
        SCOPED_TRACE(c.name);
        const VersionTexts texts = readVersionTexts(recordWith(c.translations));
        EXPECT_EQ(texts.companyName, c.company);
        EXPECT_EQ(texts.productName, c.product);
        // A key the table lacks is empty.
        EXPECT_EQ(texts.originalFilename, "");
    }
}

std::vector<std::string> shownTexts(const VersionRecord& record) {
    std::vector<std::string> texts;
    testing::ModalDriverScope driver([&](ui::Dialog& d) {
        for (int id : {kAboutCompany, kAboutProduct, kAboutVersionLabel, kAboutVersion,
                       kAboutCopyright, kAboutDescription})
            texts.push_back(d.item(id)->text());
        texts.push_back(d.text());
    });
    CAboutDlg about(record);
    EXPECT_EQ(about.doModal(nullptr), ui::kIdCancel);
    return texts;
}

TEST(AboutBox, ShowsFiveTextsOfTheRecordBesideTheFixedVersionLabel) {
    EXPECT_EQ(shownTexts(recordWith({{0x0419, 1200}})),
              (std::vector<std::string>{"Лаборатория", "vetra", "Версия:", "1.0.0.1", "©", "Расчёт",
                                        "О плагине"}));
    // A build whose record is only English still opens, with the five texts empty.
    EXPECT_EQ(shownTexts(recordWith({{0x0409, 1200}})),
              (std::vector<std::string>{"", "", "Версия:", "", "", "", "О плагине"}));
}

}  // namespace
}  // namespace vetra
