#pragma once

#include "SceneRenderer.h"
#include "TextRaster.h"

#include <string>
#include <unordered_map>

namespace gravitas {
class Body;
class View;
class World;
} // namespace gravitas

// The overlays of a view, drawn over its frame in device pixels: the elapsed time at the top
// left, the vectors' legend at the top right, the scale bar at the bottom left, the axes at the
// bottom right and each body's name beside it. Their size follows the picture's shorter side, so
// that an export or a movie frame at twice the size shows them twice as large. Needs the frame's
// camera still loaded; leaves GL's state as it found it.
class OverlayRenderer {
public:
    // At most this many bodies are named, the first in the world's list that are in view.
    static constexpr int kMaxLabels = 500;

    static bool anyShown(const gravitas::World& world, const gravitas::View& view);
    // The body whose colour the legend's velocity arrow takes: the first whose arrows the view
    // draws; null while the view draws none, when there is no legend.
    static const gravitas::Body* legendBody(const gravitas::World& world,
                                            const gravitas::View& view);

    void draw(const gravitas::World& world, const gravitas::View& view,
              const SceneRenderer::Size& size);

    // The font size for a picture of that many device pixels.
    static int textPixels(int deviceWidth, int deviceHeight);

private:
    enum class Align { Left, Centre };
    const TextImage& text(const std::string& line, int pixelSize);
    void drawText(const std::string& line, int pixelSize, double x, double baseline, Align align,
                  const float (&color)[3]);
    void drawTime(const gravitas::World& world, int pixelSize, const SceneRenderer::Size& size);
    void drawScaleBar(const gravitas::World& world, const gravitas::View& view, int pixelSize,
                      const SceneRenderer::Size& size);
    void drawAxes(int pixelSize, const SceneRenderer::Size& size);
    void drawLegend(const gravitas::World& world, const gravitas::View& view,
                    const gravitas::Body& body, int pixelSize, const SceneRenderer::Size& size);
    void drawLabels(const gravitas::World& world, int pixelSize, const SceneRenderer::Size& size);

    TextRaster raster_;
    // The texts drawn lately, at the size they were drawn at: names and the scale bar's label
    // come back frame after frame.
    std::unordered_map<std::string, TextImage> texts_;
    int textsPixelSize_ = 0;
    double projection_[16] = {};
    double modelView_[16] = {};
    std::vector<std::uint8_t> rgba_;
};
