#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

// One line of text as coverage, one byte a pixel (0 blank, 255 covered), top row first.
struct TextImage {
    int width = 0;
    int height = 0;
    // Rows from the top edge down to the baseline.
    int ascent = 0;
    std::vector<std::uint8_t> coverage;
};

// Text for the overlays, rasterised with FreeType in the desktop's sans-serif font, which
// fontconfig picks as every Qt program of the desktop would. Plain C++ with no Qt, so that
// the viewport, its exports and movies, gravitas-render and the Python module draw the same
// text through the scene renderer. Glyphs follow one another by their advances and the
// font's kerning, without shaping: enough for names and numbers in Latin, Greek or Cyrillic
// script.
class TextRaster {
public:
    TextRaster();
    ~TextRaster();
    TextRaster(const TextRaster&) = delete;
    TextRaster& operator=(const TextRaster&) = delete;

    // False when no font could be found or opened: every text is then empty.
    bool hasFont() const { return face_ != nullptr; }

    // UTF-8 text (invalid bytes drawn as U+FFFD) at a font size of that many pixels; its
    // height is the font's line height at that size.
    TextImage render(std::string_view text, int pixelSize);

private:
    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_* face_ = nullptr;
};
