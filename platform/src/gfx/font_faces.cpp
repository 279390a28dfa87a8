#include "font_faces.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

namespace vetra::gfx::fonts {
namespace {

// Liberation Sans has Arial's advance widths and vertical metrics, and Cyrillic; it is loaded
// by its path so that every machine draws the same pixels, whatever fontconfig would choose.
constexpr const char* kRegularFile =
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
constexpr const char* kBoldFile = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";
constexpr int kBoldFromWeight = 600;

// Weights per thousand of the lower-case letters a to z and the space in English text, from
// which the first version of the OS/2 table defines the average character width.
constexpr int kLetterWeights[26] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3,  6, 35, 20,
                                    56, 56, 17, 4,  49,  56, 71, 31, 10, 18, 3, 18, 2};
constexpr int kSpaceWeight = 166;

FT_Pos advanceOf(FT_Face face, FT_ULong character) {
    FT_Fixed advance = 0;
    const FT_UInt glyph = FT_Get_Char_Index(face, character);
    if (FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance) != 0)
        return 0;
    return static_cast<FT_Pos>(advance);
}

int weightedAverageWidth(FT_Face face) {
    long long sum = advanceOf(face, ' ') * kSpaceWeight;
    for (int i = 0; i < 26; ++i)
        sum += advanceOf(face, 'a' + i) * kLetterWeights[i];
    return static_cast<int>(std::lround(sum / 1000.0));
}

void releaseFace(void* face) {
    FT_Done_Face(static_cast<FT_Face>(face));
}

const cairo_user_data_key_t kFaceKey{};

class Cache {
public:
    const Face& face(const std::string& file) {
        std::lock_guard lock(mutex_);
        auto it = faces_.find(file);
        if (it != faces_.end())
            return it->second;
        if (library_ == nullptr && FT_Init_FreeType(&library_) != 0)
            throw std::runtime_error("cannot start FreeType");
        FT_Face ftFace = nullptr;
        if (FT_New_Face(library_, file.c_str(), 0, &ftFace) != 0)
            throw std::runtime_error("cannot load the font " + file);
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ftFace, FT_SFNT_OS2));
        Face f;
        f.unitsPerEm = ftFace->units_per_EM;
        f.winAscent = os2 != nullptr ? os2->usWinAscent : ftFace->ascender;
        f.winDescent = os2 != nullptr ? os2->usWinDescent : -ftFace->descender;
        f.averageWidth = weightedAverageWidth(ftFace);
        f.cairoFace = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
        // The FreeType face lives as long as the cairo face that uses it.
        cairo_font_face_set_user_data(f.cairoFace, &kFaceKey, ftFace, releaseFace);
        return faces_.emplace(file, f).first->second;
    }

private:
    std::mutex mutex_;
    FT_Library library_ = nullptr;
    std::map<std::string, Face> faces_;
};

Cache& cache() {
    static Cache c;
    return c;
}

}  // namespace

const Face& faceFor(const FontDescription& font) {
    return cache().face(font.weight >= kBoldFromWeight ? kBoldFile : kRegularFile);
}

double emPixels(const Face& face, int cellHeight) {
    return static_cast<double>(cellHeight) * face.unitsPerEm / (face.winAscent + face.winDescent);
}

TextMetrics metricsOf(const Face& face, int cellHeight) {
    TextMetrics m;
    m.height = std::max(cellHeight, 0);
    m.ascent = static_cast<int>(std::lround(static_cast<double>(m.height) * face.winAscent /
                                            (face.winAscent + face.winDescent)));
    m.descent = m.height - m.ascent;
    m.averageCharWidth = static_cast<int>(
        std::lround(emPixels(face, m.height) * face.averageWidth / face.unitsPerEm));
    return m;
}

}  // namespace vetra::gfx::fonts
