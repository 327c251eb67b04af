#include "OverlayRenderer.h"

#include "NumberText.h"
#include "ScaleBar.h"
#include "TimeText.h"
#include "View.h"
#include "ViewFraming.h"
#include "World.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

using namespace gravitas;

namespace {

constexpr float kWhite[3] = {1.0f, 1.0f, 1.0f};
constexpr float kBlack[3] = {0.0f, 0.0f, 0.0f};
constexpr float kLabelGrey[3] = {0.85f, 0.85f, 0.85f};
// The axis marker's colours, blue lightened to read on black.
constexpr float kAxisColors[3][3] = {{1.0f, 0.25f, 0.25f}, {0.3f, 1.0f, 0.3f}, {0.4f, 0.6f, 1.0f}};
constexpr const char* kAxisNames[3] = {"x", "y", "z"};

// A filled rectangle between two corners.
void box(double x0, double y0, double x1, double y1) {
    glVertex2d(x0, y0);
    glVertex2d(x1, y0);
    glVertex2d(x1, y1);
    glVertex2d(x0, y1);
}

// A line of that width as a rectangle: wide lines are optional in GL and drivers differ.
void segment(double x0, double y0, double x1, double y1, double width) {
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double length = std::hypot(dx, dy);
    if (!(length > 0.0))
        return;
    const double nx = -dy / length * width / 2.0;
    const double ny = dx / length * width / 2.0;
    glVertex2d(x0 + nx, y0 + ny);
    glVertex2d(x1 + nx, y1 + ny);
    glVertex2d(x1 - nx, y1 - ny);
    glVertex2d(x0 - nx, y0 - ny);
}

// Each text and the scale bar are drawn twice: a black shadow a little down and to the right,
// so that white reads over a white body too, then the thing itself.
struct Layer {
    const float (*color)[3];
    double dx, dy;
};
std::array<Layer, 2> layers(const float (&color)[3], int pixelSize) {
    const double offset = std::max(1, pixelSize / 14);
    return {{{&kBlack, offset, -offset}, {&color, 0.0, 0.0}}};
}

} // namespace

bool OverlayRenderer::anyShown(const World& world, const View& view) {
    return view.showScaleBar || view.showLabels || view.showTime || view.showAxes ||
           legendBody(world, view);
}

const Body* OverlayRenderer::legendBody(const World& world, const View& view) {
    if (!view.showVectors)
        return nullptr;
    for (const ListNode* n = world.bodies->getFirst(); n; n = n->next)
        if (bodyAt(n)->showVectors)
            return bodyAt(n);
    return nullptr;
}

// A 480-pixel side gets 13-pixel text, 1080 pixels 30.
int OverlayRenderer::textPixels(int deviceWidth, int deviceHeight) {
    return std::max(9, static_cast<int>(std::lround(std::min(deviceWidth, deviceHeight) / 36.0)));
}

void OverlayRenderer::draw(const World& world, const View& view, const SceneRenderer::Size& size) {
    if (size.deviceWidth < 1 || size.deviceHeight < 1)
        return;
    glGetDoublev(GL_PROJECTION_MATRIX, projection_);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView_);
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_TRANSFORM_BIT |
                 GL_LIGHTING_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_POLYGON_SMOOTH);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, size.deviceWidth, 0.0, size.deviceHeight, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    const int pixelSize = textPixels(size.deviceWidth, size.deviceHeight);
    if (view.showLabels)
        drawLabels(world, pixelSize, size);
    if (view.showTime)
        drawTime(world, pixelSize, size);
    if (view.showScaleBar)
        drawScaleBar(world, view, pixelSize, size);
    if (view.showAxes)
        drawAxes(pixelSize, size);
    if (const Body* body = legendBody(world, view))
        drawLegend(world, view, *body, pixelSize, size);

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
}

const TextImage& OverlayRenderer::text(const std::string& line, int pixelSize) {
    // The elapsed time is new in every frame: the cache starts again before it grows large.
    if (textsPixelSize_ != pixelSize || texts_.size() > 2 * kMaxLabels) {
        texts_.clear();
        textsPixelSize_ = pixelSize;
    }
    const auto found = texts_.find(line);
    if (found != texts_.end())
        return found->second;
    return texts_.emplace(line, raster_.render(line, pixelSize)).first->second;
}

// Drawn as pixels at the raster position, moved there by an empty bitmap: a position set
// outside the picture would be invalid and draw nothing, where a text partly outside is clipped.
void OverlayRenderer::drawText(const std::string& line, int pixelSize, double x, double baseline,
                               Align align, const float (&color)[3]) {
    const TextImage& image = text(line, pixelSize);
    if (image.width == 0 || image.height == 0)
        return;
    const double left = align == Align::Centre ? x - image.width / 2.0 : x;
    const double bottom = baseline - (image.height - image.ascent);
    for (const auto& [shade, dx, dy] : layers(color, pixelSize)) {
        rgba_.resize(static_cast<std::size_t>(image.width) * image.height * 4);
        std::size_t i = 0;
        for (int row = image.height - 1; row >= 0; --row) // GL takes the bottom row first
            for (int col = 0; col < image.width; ++col) {
                for (int c = 0; c < 3; ++c)
                    rgba_[i++] = static_cast<std::uint8_t>(std::lround((*shade)[c] * 255.0f));
                rgba_[i++] = image.coverage[static_cast<std::size_t>(row) * image.width + col];
            }
        glRasterPos2i(0, 0);
        glBitmap(0, 0, 0.0f, 0.0f, static_cast<float>(std::round(left + dx)),
                 static_cast<float>(std::round(bottom + dy)), nullptr);
        glDrawPixels(image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba_.data());
    }
}

void OverlayRenderer::drawTime(const World& world, int pixelSize, const SceneRenderer::Size& size) {
    const int ascent = text("t", pixelSize).ascent;
    drawText("t = " + timeText(world.elapsedTime, world.units), pixelSize, pixelSize,
             size.deviceHeight - pixelSize - ascent, Align::Left, kWhite);
}

// The scale at the depth of the camera's focus, from the projection GL drew with.
void OverlayRenderer::drawScaleBar(const World& world, const View& view, int pixelSize,
                                   const SceneRenderer::Size& size) {
    const Vector& f = view.cameraFocus;
    const double depth =
        -(modelView_[2] * f.x + modelView_[6] * f.y + modelView_[10] * f.z + modelView_[14]);
    const double pixelsPerUnit = projection_[5] * size.deviceHeight / 2.0 / depth;
    const std::optional<ScaleBar> bar = ScaleBar::fitting(
        depth > 0.0 ? pixelsPerUnit : 0.0, size.deviceWidth / 4.0, world.units.length().symbol);
    if (!bar)
        return;
    const double x0 = pixelSize;
    const double x1 = x0 + bar->pixels;
    const double y0 = pixelSize;
    const double thick = std::max(2.0, pixelSize / 6.0);
    const double tick = pixelSize / 2.0;
    glBegin(GL_QUADS);
    for (const auto& [shade, dx, dy] : layers(kWhite, pixelSize)) {
        glColor3fv(*shade);
        box(x0 + dx, y0 + dy, x1 + dx, y0 + thick + dy);
        box(x0 + dx, y0 + dy, x0 + thick + dx, y0 + tick + dy);
        box(x1 - thick + dx, y0 + dy, x1 + dx, y0 + tick + dy);
    }
    glEnd();
    const TextImage& label = text(bar->text, pixelSize);
    const double centre = std::max((x0 + x1) / 2.0, x0 + label.width / 2.0);
    const double baseline = y0 + tick + thick + (label.height - label.ascent);
    drawText(bar->text, pixelSize, centre, baseline, Align::Centre, kWhite);
}

// The world's axes as the camera turns them, nearest last.
void OverlayRenderer::drawAxes(int pixelSize, const SceneRenderer::Size& size) {
    const double length = 2.5 * pixelSize;
    const double cx = size.deviceWidth - pixelSize - length;
    const double cy = pixelSize + length;
    std::array<int, 3> order = {0, 1, 2};
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return modelView_[4 * a + 2] < modelView_[4 * b + 2]; });
    const double width = std::max(1.5, pixelSize / 7.0);
    for (const int axis : order) {
        const double dx = modelView_[4 * axis];
        const double dy = modelView_[4 * axis + 1];
        glBegin(GL_QUADS);
        glColor3fv(kAxisColors[axis]);
        segment(cx, cy, cx + length * dx, cy + length * dy, width);
        glEnd();
        const double reach = length + 0.6 * pixelSize;
        const int ascent = text(kAxisNames[axis], pixelSize).ascent;
        drawText(kAxisNames[axis], pixelSize, cx + reach * dx, cy + reach * dy - ascent / 2.0,
                 Align::Centre, kAxisColors[axis]);
    }
}

// Each name to the right of its body's disc, for the bodies in front of the camera whose
// centre is in the picture.
void OverlayRenderer::drawLabels(const World& world, int pixelSize,
                                 const SceneRenderer::Size& size) {
    const double* m = modelView_;
    const double* p = projection_;
    int drawn = 0;
    for (const ListNode* n = world.bodies->getFirst(); n && drawn < kMaxLabels; n = n->next) {
        const Body& b = *bodyAt(n);
        if (b.name[0] == '\0')
            continue;
        const Vector& r = b.position;
        const double ex = m[0] * r.x + m[4] * r.y + m[8] * r.z + m[12];
        const double ey = m[1] * r.x + m[5] * r.y + m[9] * r.z + m[13];
        const double ez = m[2] * r.x + m[6] * r.y + m[10] * r.z + m[14];
        if (!(ez < -kNearPlane))
            continue;
        const double cw = p[3] * ex + p[7] * ey + p[11] * ez + p[15];
        const double x = (p[0] * ex + p[4] * ey + p[8] * ez + p[12]) / cw;
        const double y = (p[1] * ex + p[5] * ey + p[9] * ez + p[13]) / cw;
        if (!(std::abs(x) <= 1.0 && std::abs(y) <= 1.0))
            continue;
        const double radiusPixels =
            std::min(std::abs(b.radius) * p[5] * size.deviceHeight / 2.0 / -ez,
                     static_cast<double>(size.deviceWidth));
        const double px = (x + 1.0) / 2.0 * size.deviceWidth;
        const double py = (y + 1.0) / 2.0 * size.deviceHeight;
        drawText(b.name, pixelSize, px + radiusPixels + 0.3 * pixelSize, py - 0.35 * pixelSize,
                 Align::Left, kLabelGrey);
        ++drawn;
    }
}

// Two lines of white text at the top right, each after a short arrow in its colour: the velocity
// in a body's colour, the acceleration in white, with the scale each is drawn at in the document's
// time unit ("velocity × 2 d", "acceleration × (2 d)²").
void OverlayRenderer::drawLegend(const World& world, const View& view, const Body& body,
                                 int pixelSize, const SceneRenderer::Size& size) {
    const std::string symbol = world.units.time().symbol;
    const std::string scale = formatG(view.vectorScale) + (symbol.empty() ? "" : " " + symbol);
    const struct {
        std::string line;
        const float (&color)[3];
    } rows[] = {{"velocity × " + scale, body.color},
                {"acceleration × " + (symbol.empty() ? scale : "(" + scale + ")") + "²", kWhite}};
    int textWidth = 0;
    for (const auto& row : rows)
        textWidth = std::max(textWidth, text(row.line, pixelSize).width);
    const double arrow = 1.5 * pixelSize;
    const double left = size.deviceWidth - pixelSize - textWidth;
    const double width = std::max(1.5, pixelSize / 7.0);
    const double head = 0.4 * pixelSize;
    double baseline = size.deviceHeight - pixelSize - text(rows[0].line, pixelSize).ascent;
    for (const auto& row : rows) {
        const double tail = left - 0.4 * pixelSize - arrow;
        const double tip = left - 0.4 * pixelSize;
        const double y = baseline + 0.3 * pixelSize;
        glBegin(GL_QUADS);
        for (const auto& [shade, dx, dy] : layers(row.color, pixelSize)) {
            glColor3fv(*shade);
            segment(tail + dx, y + dy, tip - head + dx, y + dy, width);
            // The head as a quad whose last two corners meet at the tip.
            glVertex2d(tip - head + dx, y + head / 2.0 + dy);
            glVertex2d(tip - head + dx, y - head / 2.0 + dy);
            glVertex2d(tip + dx, y + dy);
            glVertex2d(tip + dx, y + dy);
        }
        glEnd();
        drawText(row.line, pixelSize, left, baseline, Align::Left, kWhite);
        baseline -= text(row.line, pixelSize).height;
    }
}
