/*
 * Asks fontconfig for a sans-serif font, keeps one FreeType face open for the object's lifetime
 * and turns a line of UTF-8 into a coverage image. Rendering takes two passes, because the image's
 * width is known only after the last glyph: the first decodes, kerns and copies the glyph bitmaps,
 * the second merges them into the image. Each call changes the shared face's size and glyph slot,
 * so calls on one object must not overlap.
 */
#include "TextRaster.h"

#include "CleanText.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <string>

namespace {

// The file and face index fontconfig picks for "sans-serif"; empty when it has none.
std::pair<std::string, int> sansSerifFont() {
    std::pair<std::string, int> found{{}, 0};
    if (!FcInit())
        return found;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    if (!pattern)
        return found;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            // The string belongs to the match, so it is copied before the match is destroyed.
            found = {reinterpret_cast<const char*>(file), index};
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

// The code points of UTF-8 text, each invalid byte as U+FFFD.
std::u32string codePoints(std::string_view text) {
    std::u32string points;
    while (!text.empty()) {
        const std::size_t n = gravitas::utf8SequenceLength(text);
        if (n == 0) {
            points.push_back(0xFFFD);
            text.remove_prefix(1);
            continue;
        }
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
        // A lead byte keeps its low 7 - n bits: for C3 A9, n is 2 and the mask 0x1F, leaving 3;
        // the loop then appends 0x29 to make 0xE9.
        char32_t c = n == 1 ? byte(0) : byte(0) & (0x7F >> n);
        for (std::size_t i = 1; i < n; ++i)
            c = (c << 6) | (byte(i) & 0x3F);
        points.push_back(c);
        text.remove_prefix(n);
    }
    return points;
}

// FreeType's 26.6 fixed point to whole pixels.
int pixels(long value) {
    // Adding 32, half a pixel, rounds to the nearest: 96 (1.5 pixels) gives 2.
    return static_cast<int>((value + 32) >> 6);
}

} // namespace

TextRaster::TextRaster() {
    const auto [file, index] = sansSerifFont();
    if (file.empty() || FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        return;
    }
    if (FT_New_Face(library_, file.c_str(), index, &face_) != 0)
        face_ = nullptr;
}

TextRaster::~TextRaster() {
    // The face goes first: FT_Done_FreeType also frees the faces still open, so the other order
    // would free it twice.
    if (face_)
        FT_Done_Face(face_);
    if (library_)
        FT_Done_FreeType(library_);
}

TextImage TextRaster::render(std::string_view text, int pixelSize) {
    TextImage image;
    if (!face_ || pixelSize < 1 || FT_Set_Pixel_Sizes(face_, 0, pixelSize) != 0)
        return image;
    const FT_Size_Metrics& metrics = face_->size->metrics;
    image.ascent = pixels(metrics.ascender);
    // The descender is negative below the baseline, so subtracting it adds those rows.
    image.height = std::max(1, image.ascent - pixels(metrics.descender));

    // Each glyph's bitmap where the pen puts it: first the width, then the pixels.
    struct Placed {
        int left = 0;
        int top = 0; // rows above the baseline
        int width = 0;
        int rows = 0;
        std::vector<std::uint8_t> bitmap;
    };
    std::vector<Placed> glyphs;
    long pen = 0; // 26.6
    FT_UInt previous = 0;
    const bool kerning = FT_HAS_KERNING(face_);
    for (const char32_t c : codePoints(text)) {
        const FT_UInt glyph = FT_Get_Char_Index(face_, c);
        // Index 0 means the font lacks the character, and also stands for no previous glyph at the
        // start; neither is kerned.
        if (kerning && previous && glyph) {
            FT_Vector delta{};
            if (FT_Get_Kerning(face_, previous, glyph, FT_KERNING_DEFAULT, &delta) == 0)
                pen += delta.x;
        }
        previous = glyph;
        if (FT_Load_Glyph(face_, glyph, FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        // The next FT_Load_Glyph overwrites the slot, so the bitmap is copied out.
        Placed placed{pixels(pen) + slot->bitmap_left,
                      slot->bitmap_top,
                      static_cast<int>(bitmap.width),
                      static_cast<int>(bitmap.rows),
                      {}};
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
            for (int row = 0; row < placed.rows; ++row) {
                // Rows lie pitch bytes apart, which can exceed the width; only the width is
                // copied.
                const unsigned char* from = bitmap.buffer + row * bitmap.pitch;
                placed.bitmap.insert(placed.bitmap.end(), from, from + placed.width);
            }
        else
            placed.rows = 0;
        glyphs.push_back(std::move(placed));
        pen += slot->advance.x;
    }
    // Both the pen and the glyph edges count: a trailing space has no bitmap, and a slanted glyph
    // can reach past its advance.
    int right = pixels(pen);
    for (const Placed& g : glyphs)
        right = std::max(right, g.left + g.width);
    image.width = std::max(0, right);
    image.coverage.assign(static_cast<std::size_t>(image.width) * image.height, 0);
    for (const Placed& g : glyphs)
        for (int row = 0; row < g.rows; ++row) {
            const int y = image.ascent - g.top + row;
            if (y < 0 || y >= image.height)
                continue;
            for (int col = 0; col < g.width; ++col) {
                const int x = g.left + col;
                if (x < 0 || x >= image.width)
                    continue;
                std::uint8_t& pixel = image.coverage[static_cast<std::size_t>(y) * image.width + x];
                // Where neighbouring glyphs overlap, the stronger coverage wins, so a blank corner
                // cannot erase ink.
                pixel = std::max(pixel, g.bitmap[static_cast<std::size_t>(row) * g.width + col]);
            }
        }
    return image;
}
