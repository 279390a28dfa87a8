// The font files behind the face names the plug-in asks for, loaded once per process through
// FreeType, and the metrics a Windows program reads off a font.
#pragma once

#include <cairo.h>

#include "vetra/platform/gfx/drawing_tools.h"

namespace vetra::gfx::fonts {

struct Face {
    cairo_font_face_t* cairoFace = nullptr;  // owned by the process-wide cache
    int unitsPerEm = 0;
    int winAscent = 0;   // OS/2 usWinAscent: the part of the cell above the baseline
    int winDescent = 0;  // OS/2 usWinDescent: the part below
    // Weighted average of the lower-case letters and the space, in font units (the OS/2 table's
    // first definition of xAvgCharWidth, which Arial stores; later versions of the table average
    // all glyphs and give a wider value).
    int averageWidth = 0;
};

// The face for a description: bold from weight 600 on, regular below. Faces are loaded once and
// kept for the process (each binary linking this library keeps its own, which costs one more load
// of the file and nothing else). Throws std::runtime_error
// when the font file cannot be loaded (the package fonts-liberation2 is missing).
const Face& faceFor(const FontDescription& font);

// The em size in pixels (cairo's font size) that gives the description's cell height: the cell
// is the Windows ascent plus descent.
double emPixels(const Face& face, int cellHeight);

// Cell height, ascent and descent scaled from the font's Windows metrics and rounded, so that
// ascent + descent is the cell height; the average width likewise. These are design metrics, not
// hinted ones: they do not depend on the hinting of a FreeType version.
TextMetrics metricsOf(const Face& face, int cellHeight);

}  // namespace vetra::gfx::fonts
