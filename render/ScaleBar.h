#pragma once

#include <optional>
#include <string>

// The scale bar of a frame: the longest length of 1, 2 or 5 times a power of ten whose bar,
// at the scale of the focus, fits in the room given, and its label in the document's length unit.
struct ScaleBar {
    double length = 0.0; // in world units
    double pixels = 0.0;
    std::string text; // "200 au", "5×10¹² m", "0.02"

    // None when the scale is not a positive finite number or the longest length that fits is
    // below 1e-300 or above 1e300.
    static std::optional<ScaleBar> fitting(double pixelsPerUnit, double roomPixels,
                                           const std::string& unitSymbol);
};
