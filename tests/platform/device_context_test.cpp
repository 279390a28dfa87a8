// The device context over cairo checked at the pixels that carry its rules: where lines start and
// end, which pixels an ellipse's outline and inside take, where text lands for each alignment,
// clipping, copies between bitmaps and the PNG form.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "temp_folder.h"
#include "vetra/platform/gfx/bitmap.h"

namespace vetra::gfx {
namespace {

// This colour differs from paper, from black and from every other colour these tests paint, so a
// pixel equal to it was painted by the call under test, and an antialiased half-tone matches
// neither it nor paper.
constexpr Colour kInk = rgb(200, 30, 40);
constexpr Colour kPaper = kWhite;

// A new Bitmap starts black, so the whole area is filled with paper first; inkBounds and the pixel
// checks treat any pixel that is not paper as drawn.
Bitmap paper(int width, int height) {
    Bitmap b(width, height);
    b.dc().fillRect({0, 0, width, height}, kPaper);
    return b;
}

// The pixels of one colour inside a rectangle.
std::vector<Point> pixelsOf(const Bitmap& b, Colour c, const Rect& area) {
    // Rows are scanned from top to bottom and each row from left to right, so the result comes out
    // sorted by y and then by x; right and bottom are exclusive.
    std::vector<Point> found;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (b.pixel(x, y) == c)
                found.push_back({x, y});
        }
    }
    return found;
}

Rect whole(const Bitmap& b) {
    return {0, 0, b.width(), b.height()};
}

// The smallest rectangle holding all pixels that are not paper; empty when there are none.
Rect inkBounds(const Bitmap& b) {
    // Starts inverted, with left and top at the far edge and right and bottom at zero, so the
    // first ink pixel sets all four edges; a single ink pixel at (3, 4) gives {3, 4, 4, 5}. With
    // no ink the rectangle stays inverted and Rect{} is returned in its place.
    Rect r{b.width(), b.height(), 0, 0};
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            if (b.pixel(x, y) != kPaper) {
                r.left = std::min(r.left, x);
                r.top = std::min(r.top, y);
                // Adding one makes right and bottom exclusive, as in every other Rect here.
                r.right = std::max(r.right, x + 1);
                r.bottom = std::max(r.bottom, y + 1);
            }
        }
    }
    return r.empty() ? Rect{} : r;
}

// ---- Lines ------------------------------------------------------------------------------------

struct LineCase {
    const char* what;
    Point from, to;
    std::vector<Point> painted;  // exactly these, in any order
};

// Windows paints a line from its start up to, not including, its end point.
const LineCase kLines[] = {
    {"right", {2, 5}, {6, 5}, {{2, 5}, {3, 5}, {4, 5}, {5, 5}}},
    {"left", {6, 5}, {2, 5}, {{6, 5}, {5, 5}, {4, 5}, {3, 5}}},
    {"down", {3, 1}, {3, 4}, {{3, 1}, {3, 2}, {3, 3}}},
    {"up", {3, 4}, {3, 1}, {{3, 4}, {3, 3}, {3, 2}}},
    {"diagonal", {1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}}},
    {"shallow: one pixel per step along x", {0, 0}, {4, 2}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
    {"to its own start: nothing", {4, 4}, {4, 4}, {}},
};

TEST(DeviceContextLine, PaintsFromTheStartUpToTheEndPoint) {
    for (const LineCase& c : kLines) {
        Bitmap b = paper(10, 10);
        b.dc().setPen({PenStyle::Solid, 0, kInk});
        b.dc().moveTo(c.from);
        b.dc().lineTo(c.to);
        std::vector<Point> got = pixelsOf(b, kInk, whole(b));
        std::vector<Point> want = c.painted;
        // This is the same y-then-x order that pixelsOf scans in, so the two vectors can be
        // compared whole; the "left" case's {6,5}…{3,5} is sorted into {3,5}, {4,5}, {5,5}, {6,5}.
        auto order = [](Point p, Point q) { return p.y != q.y ? p.y < q.y : p.x < q.x; };
        std::sort(want.begin(), want.end(), order);
        EXPECT_EQ(got, want) << c.what;
    }
}

TEST(DeviceContextLine, ConnectedLinesLeaveOnlyTheLastEndUnpainted) {
    Bitmap b = paper(10, 10);
    DeviceContext& dc = b.dc();
    dc.setPen({PenStyle::Solid, 1, kInk});
    // The first lineTo leaves (5, 1) unpainted as its end, but the second lineTo starts there and
    // paints it, so only the last end point, (5, 5), stays paper.
    dc.moveTo({1, 1});
    dc.lineTo({5, 1});
    dc.lineTo({5, 5});
    EXPECT_EQ(b.pixel(5, 1), kInk);  // the corner, as the start of the second line
    EXPECT_EQ(b.pixel(5, 4), kInk);
    EXPECT_EQ(b.pixel(5, 5), kPaper);

    const Point path[] = {{1, 7}, {4, 7}, {4, 9}};
    // polyline keeps the same rule: the corner (4, 7) is painted as the start of the second
    // segment, and the final point (4, 9) is not.
    dc.polyline(path);
    EXPECT_EQ(b.pixel(4, 7), kInk);
    EXPECT_EQ(b.pixel(4, 9), kPaper);
}

TEST(DeviceContextLine, DottedPenPaintsThreeAndSkipsThree) {
    Bitmap b = paper(20, 3);
    b.dc().setPen({PenStyle::Dot, 0, kInk});
    b.dc().moveTo({0, 1});
    // Pixels 0 to 12 are painted with the pattern: on at 0–2, off at 3–5, on at 6–8, off at 9–11,
    // on at 12. Pixel 13 is the end point and stays paper.
    b.dc().lineTo({13, 1});
    std::string row;
    for (int x = 0; x < 14; ++x)
        row += b.pixel(x, 1) == kInk ? '#' : '.';
    EXPECT_EQ(row, "###...###...#.");
}

TEST(DeviceContextLine, PatternRunsOnAcrossConnectedLinesAndRestartsAtAMove) {
    Bitmap b = paper(20, 5);
    DeviceContext& dc = b.dc();
    dc.setPen({PenStyle::Dot, 0, kInk});
    dc.moveTo({0, 1});
    // The first segment paints 0–3 and ends one pixel into the gap. The second segment continues
    // the pattern, so 4–5 are off, 6–8 on and 9 off, giving "###...###.".
    dc.lineTo({4, 1});
    dc.lineTo({10, 1});
    dc.moveTo({0, 3});
    dc.lineTo({2, 3});
    // Moving to the same point still restarts the pattern. Pixels 0–1 are on from the first line;
    // 2–4 are on again and 5–7 off; 8 is the end point and 9 is never reached.
    dc.moveTo({2, 3});
    dc.lineTo({8, 3});
    auto row = [&](int y) {
        std::string r;
        for (int x = 0; x < 10; ++x)
            r += b.pixel(x, y) == kInk ? '#' : '.';
        return r;
    };
    EXPECT_EQ(row(1), "###...###.");
    // Two pixels, then a move: three on again, three off.
    EXPECT_EQ(row(3), "#####.....");
}

TEST(DeviceContextLine, WidePenDrawsSolidWithWholePixels) {
    Bitmap b = paper(20, 12);
    b.dc().setPen({PenStyle::Dash, 2, kInk});
    b.dc().moveTo({4, 6});
    // A two-pixel pen on row 6 covers rows 5 and 6. The Dash style must not leave gaps at this
    // width, so every column from 5 to 14 is checked on both rows, with rows 4 and 7 as paper.
    b.dc().lineTo({15, 6});
    // Two rows thick, solid along the line, no half-tones anywhere.
    for (int x = 5; x < 15; ++x) {
        EXPECT_EQ(b.pixel(x, 5), kInk) << x;
        EXPECT_EQ(b.pixel(x, 6), kInk) << x;
        EXPECT_EQ(b.pixel(x, 4), kPaper) << x;
        EXPECT_EQ(b.pixel(x, 7), kPaper) << x;
    }
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            const Colour c = b.pixel(x, y);
            EXPECT_TRUE(c == kInk || c == kPaper) << x << "," << y;
        }
    }
}

TEST(DeviceContextLine, NullPenDrawsNothing) {
    Bitmap b = paper(10, 10);
    b.dc().setPen({PenStyle::Null, 0, kInk});
    b.dc().moveTo({0, 0});
    b.dc().lineTo({9, 9});
    // No brush is set here, so the test shows that neither the line nor the ellipse leaves a
    // single non-paper pixel.
    b.dc().ellipse({1, 1, 8, 8});
    EXPECT_TRUE(inkBounds(b).empty());
}

// ---- Ellipses and rectangles -------------------------------------------------------------------

TEST(DeviceContextEllipse, OutlineFillsItsBoundingBoxWithoutRightAndBottomEdges) {
    Bitmap b = paper(30, 30);
    DeviceContext& dc = b.dc();
    dc.setPen({PenStyle::Solid, 0, kInk});
    // With no brush, only the outline can put ink down, which is what makes the inside checks
    // below meaningful.
    dc.setBrush(Brush::none());
    // A circle of radius 4 around (14, 14): the bounds a chart marker uses.
    dc.ellipse({10, 10, 19, 19});
    // Right and bottom are exclusive, so the outline spans columns and rows 10 to 18, centre 14,
    // which are the four extreme points checked next.
    EXPECT_EQ(inkBounds(b), (Rect{10, 10, 19, 19}));
    for (Point p : {Point{10, 14}, Point{18, 14}, Point{14, 10}, Point{14, 18}})
        EXPECT_EQ(b.pixel(p.x, p.y), kInk) << p.x << "," << p.y;
    // Hollow inside, and the outline is closed: every row between the top and bottom has its
    // two ends.
    EXPECT_EQ(b.pixel(14, 14), kPaper);
    EXPECT_EQ(b.pixel(12, 13), kPaper);
    for (int y = 11; y < 18; ++y)
        EXPECT_GE(pixelsOf(b, kInk, {10, y, 19, y + 1}).size(), 2u) << y;
    // Symmetric about the centre.
    for (int y = 10; y < 19; ++y) {
        // 28 is 10 + 18, the first plus the last column, so (x, y) is compared with its reflection
        // through (14, 14); for example, (10, 14) pairs with (18, 14).
        for (int x = 10; x < 19; ++x)
            EXPECT_EQ(b.pixel(x, y), b.pixel(28 - x, 28 - y)) << x << "," << y;
    }
}

TEST(DeviceContextEllipse, SolidBrushFillsTheInside) {
    constexpr Colour kFill = rgb(10, 200, 10);
    Bitmap b = paper(30, 30);
    b.dc().setPen({PenStyle::Solid, 0, kInk});
    b.dc().setBrush(Brush::solid(kFill));
    // Row 12 is the middle of rows 6 to 17. Its outline pixels are at columns 4 and 23, column 24
    // lies outside the exclusive right edge, and (14, 12) lies in the brush's fill.
    b.dc().ellipse({4, 6, 24, 18});
    EXPECT_EQ(b.pixel(14, 12), kFill);
    EXPECT_EQ(b.pixel(4, 12), kInk);
    EXPECT_EQ(b.pixel(23, 12), kInk);
    EXPECT_EQ(b.pixel(24, 12), kPaper);
    EXPECT_EQ(inkBounds(b), (Rect{4, 6, 24, 18}));
}

TEST(DeviceContextRect, FillTakesLeftAndTopButNotRightAndBottom) {
    Bitmap b = paper(10, 10);
    b.dc().fillRect({2, 3, 7, 8}, kInk);
    EXPECT_EQ(inkBounds(b), (Rect{2, 3, 7, 8}));
    // Columns 2 to 6 and rows 3 to 7 give 5 × 5 = 25 pixels, so no pixel outside the rectangle was
    // touched.
    EXPECT_EQ(pixelsOf(b, kInk, whole(b)).size(), 25u);
}

TEST(DeviceContextClip, DrawingStaysInsideTheClipRectangles) {
    Bitmap b = paper(20, 20);
    DeviceContext& dc = b.dc();
    dc.intersectClip({2, 2, 15, 15});
    // Clips intersect: {2, 2, 15, 15} and {5, 0, 20, 10} leave {5, 2, 15, 10}, which is where the
    // full-bitmap fill must end up.
    dc.intersectClip({5, 0, 20, 10});
    dc.fillRect({0, 0, 20, 20}, kInk);
    EXPECT_EQ(inkBounds(b), (Rect{5, 2, 15, 10}));
    // After the reset, row 19 lies outside both old clip rectangles, so ink at (0, 19) shows that
    // the clip is gone.
    dc.resetClip();
    dc.setPen({PenStyle::Solid, 0, kInk});
    dc.moveTo({0, 19});
    dc.lineTo({20, 19});
    EXPECT_EQ(b.pixel(0, 19), kInk);
}

// ---- Text ------------------------------------------------------------------------------------

TEST(DeviceContextText, ArialOfCellHeight14HasWindowsMetrics) {
    Bitmap b(1, 1);
    // An empty description selects the default font, which the test's name gives as Arial with a
    // cell height of 14; the cell height is ascent plus descent, 11 + 3.
    b.dc().setFont({});
    const TextMetrics m = b.dc().textMetrics();
    EXPECT_EQ(m.height, 14);
    EXPECT_EQ(m.ascent, 11);
    EXPECT_EQ(m.descent, 3);
    // Arial's average character width, 904 of 2048 units, at 12.53 pixels to the em.
    EXPECT_EQ(m.averageCharWidth, 6);

    FontDescription small;
    small.height = 12;
    b.dc().setFont(small);
    // A height of 12 sets the cell height, not the em size, so ascent and descent must add up to
    // it.
    EXPECT_EQ(b.dc().textMetrics().ascent + b.dc().textMetrics().descent, 12);
}

TEST(DeviceContextText, ExtentIsTheWidthOfWholePixelAdvancesAndTheCellHeight) {
    Bitmap b(1, 1);
    DeviceContext& dc = b.dc();
    const Size one = dc.textExtent("0");
    const Size three = dc.textExtent("000");
    EXPECT_EQ(one.height, 14);
    EXPECT_GT(one.width, 4);
    // Each advance is rounded to whole pixels, so three equal digits measure exactly three times
    // one digit.
    EXPECT_EQ(three.width, 3 * one.width);
    EXPECT_EQ(dc.textExtent("").width, 0);
    // The strings are UTF-8; eight Cyrillic letters must measure wider than four, which shows the
    // letters are measured rather than the bytes being treated as one unit.
    EXPECT_GT(dc.textExtent("Значение").width, dc.textExtent("Дата").width);
    FontDescription bold;
    bold.weight = kFontWeightBold;
    dc.setFont(bold);
    EXPECT_GE(dc.textExtent("Значение").width, three.width);
}

struct AlignCase {
    TextAlign align;
    Rect cell;  // where the cell lies for the reference point (50, 30) and a text w x 14
};

TEST(DeviceContextText, AlignmentPutsTheCellAroundTheReferencePoint) {
    const std::string text = "0.25";
    Bitmap probe(1, 1);
    // w is measured with the default font, which each case bitmap below also uses, so the expected
    // cells are computed from the same width.
    const int w = probe.dc().textExtent(text).width;
    // The Baseline case puts the cell's top one ascent (11) above y 30 and its bottom one descent
    // (3) below it. The Bottom case spans 30 − 14 to 30. The Centre case uses integer halving: if
    // w were 25, the cell would span 38 to 63.
    const AlignCase cases[] = {
        {{HorizontalAlign::Left, VerticalAlign::Top}, {50, 30, 50 + w, 44}},
        {{HorizontalAlign::Right, VerticalAlign::Baseline}, {50 - w, 30 - 11, 50, 33}},
        {{HorizontalAlign::Right, VerticalAlign::Bottom}, {50 - w, 16, 50, 30}},
        {{HorizontalAlign::Centre, VerticalAlign::Top}, {50 - w / 2, 30, 50 - w / 2 + w, 44}},
    };
    for (const AlignCase& c : cases) {
        Bitmap b = paper(100, 60);
        DeviceContext& dc = b.dc();
        dc.setTextColour(kInk);
        // The opaque yellow background fills the whole text cell, so inkBounds must equal the cell
        // exactly, not just the glyphs.
        dc.setBackgroundMode(BackgroundMode::Opaque);
        dc.setBackgroundColour(rgb(250, 250, 0));
        dc.setTextAlign(c.align);
        dc.textOut({50, 30}, text);
        // An opaque background paints the whole cell; the glyphs lie inside it.
        EXPECT_EQ(inkBounds(b), c.cell);
        EXPECT_FALSE(pixelsOf(b, kInk, c.cell).empty());
    }
}

TEST(DeviceContextText, TransparentTextPaintsOnlyGlyphsAndDigitsSitOnTheBaseline) {
    Bitmap b = paper(100, 60);
    DeviceContext& dc = b.dc();
    dc.setTextColour(kInk);
    dc.setBackgroundMode(BackgroundMode::Transparent);
    dc.setTextAlign({HorizontalAlign::Right, VerticalAlign::Baseline});
    dc.textOut({60, 30}, "0.5");
    const Rect ink = inkBounds(b);
    // Bottom is exclusive, so a value of 30 means the lowest glyph row is the one just above the
    // baseline point.
    EXPECT_EQ(ink.bottom, 30);  // digits have no descender
    EXPECT_LE(ink.right, 60);
    EXPECT_GE(ink.top, 30 - 11);
    // Every pixel must be either ink or paper, which means the glyphs are drawn without
    // antialiasing.
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            const Colour c = b.pixel(x, y);
            EXPECT_TRUE(c == kInk || c == kPaper) << "a half-tone at " << x << "," << y;
        }
    }
}

TEST(DeviceContextText, CyrillicIsDrawn) {
    Bitmap b = paper(120, 30);
    b.dc().setTextColour(kInk);
    b.dc().textOut({2, 2}, "Значение");
    const Rect ink = inkBounds(b);
    EXPECT_GT(ink.width(), 40);
    // The checks are on the drawn pixels, not on the text extent: more than 40 pixels wide with
    // more than 60 ink pixels.
    EXPECT_GT(pixelsOf(b, kInk, ink).size(), 60u);
}

TEST(DeviceContextText, TextTurnedUpwardsRunsUpFromTheReferencePoint) {
    Bitmap b = paper(40, 120);
    DeviceContext& dc = b.dc();
    FontDescription upwards;
    // Escapement is given in tenths of a degree, so 900 turns the text a quarter turn.
    upwards.escapement = 900;
    dc.setFont(upwards);
    dc.setTextColour(kInk);
    dc.setBackgroundMode(BackgroundMode::Transparent);
    const int w = dc.textExtent("Значение").width;
    // The extent stays measured along the text, so its height is still the cell height of 14 after
    // the turn.
    EXPECT_EQ(dc.textExtent("Значение").height, 14);
    // Right-aligned at its top: the text ends at the reference point's row and reaches down
    // its width; its top lies on the reference point's column, the glyphs to the right.
    dc.setTextAlign({HorizontalAlign::Right, VerticalAlign::Top});
    dc.textOut({10, 5}, "Значение");
    const Rect ink = inkBounds(b);
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 10 + 14);
    EXPECT_GE(ink.top, 5);
    EXPECT_LE(ink.bottom, 5 + w);
    // The lower bound leaves up to six pixels for the blank edges at the ends of the word, so the
    // glyphs must still span nearly the whole measured width.
    EXPECT_GT(ink.height(), w - 6);
}

// ---- Bitmaps and PNG ---------------------------------------------------------------------------

TEST(DeviceContextBitmap, StartsBlackAndCopiesPixelForPixel) {
    Bitmap source(4, 3);
    EXPECT_EQ(source.pixel(0, 0), kBlack);
    source.dc().fillRect({0, 0, 4, 3}, kInk);
    source.dc().fillRect({1, 1, 2, 2}, rgb(1, 2, 3));
    Bitmap target = paper(10, 10);
    // Source pixel (1, 1) lands at (6, 7), and the 4 × 3 source covers {5, 6, 9, 9}.
    target.dc().drawBitmap(source, {5, 6});
    EXPECT_EQ(inkBounds(target), (Rect{5, 6, 9, 9}));
    EXPECT_EQ(target.pixel(6, 7), rgb(1, 2, 3));
    EXPECT_EQ(target.pixel(8, 8), kInk);
    // Partly outside the target: clipped, no failure.
    target.dc().drawBitmap(source, {8, 8});
    EXPECT_EQ(target.pixel(9, 9), rgb(1, 2, 3));
}

TEST(DeviceContextBitmap, PngKeepsEveryPixel) {
    testing::TempFolder folder("vetra-gfx");
    Bitmap b = paper(7, 5);
    b.dc().fillRect({1, 1, 3, 4}, kInk);
    b.dc().fillRect({4, 0, 5, 5}, rgb(191, 191, 191));
    const auto file = folder / "picture.png";
    // writePng returns an empty string on success and an error message otherwise, as the
    // missing-folder test relies on.
    ASSERT_EQ(b.writePng(file), "");
    const std::optional<Bitmap> back = Bitmap::readPng(file);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->width(), 7);
    ASSERT_EQ(back->height(), 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(back->pixel(x, y), b.pixel(x, y)) << x << "," << y;
    }
    // png() gives the encoded bytes in memory; a PNG stream opens with one byte and then the
    // letters PNG, which substr(1, 3) picks out.
    EXPECT_EQ(b.png().substr(1, 3), "PNG");
}

TEST(DeviceContextBitmap, ReadingSomethingElseGivesNone) {
    testing::TempFolder folder("vetra-gfx");
    testing::writeBytes(folder / "not.png", "plain text");
    EXPECT_FALSE(Bitmap::readPng(folder / "not.png").has_value());
    // Content that is not a PNG and a missing file both give an empty optional rather than an
    // error.
    EXPECT_FALSE(Bitmap::readPng(folder / "missing.png").has_value());
}

TEST(DeviceContextBitmap, WritingIntoAMissingFolderSaysWhy) {
    testing::TempFolder folder("vetra-gfx");
    // The error text must contain the file's name, so a user can tell which write failed.
    const std::string error = paper(2, 2).writePng(folder / "no" / "such.png");
    EXPECT_NE(error.find("such.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace vetra::gfx
