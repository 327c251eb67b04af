/*
 * Draws pictures off screen through one OpenGL context that is opened at the first picture and
 * kept for later ones. The mutex is held for a whole picture, so the context is current in one
 * thread at a time. Each call makes the context current, draws, reads the pixels back and releases
 * it; failures return as text, not exceptions.
 */
#include "Pictures.h"

#include "HeadlessContext.h"
#include "SceneRenderer.h"

#include <GL/gl.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace gravitas {

namespace {

std::mutex contextMutex;
std::unique_ptr<HeadlessContext> context;

std::string sizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

} // namespace

PictureOutcome drawPicture(const World& world, View& view, int width, int height,
                           unsigned char* rgb) {
    const std::lock_guard<std::mutex> lock(contextMutex);
    std::string error;
    // A failed open leaves the pointer null, so the next picture tries again.
    if (!context)
        context = HeadlessContext::open(error);
    if (!context)
        return {"cannot draw without a display: " + error};
    if (width > context->maxWidth() || height > context->maxHeight())
        return {"pictures of " + sizeText(width, height) + " pixels are larger than " +
                    sizeText(context->maxWidth(), context->maxHeight()) +
                    ", the largest drawn here",
                true};
    if (error = context->makeCurrent(width, height); !error.empty())
        return {"cannot draw without a display: " + error};
    {
        // A renderer of its own for each picture: its projection follows the view it drew last.
        SceneRenderer renderer;
        renderer.drawFrame(
            world, view, {static_cast<double>(width), static_cast<double>(height), width, height});
        const std::size_t row = static_cast<std::size_t>(width) * 3;
        std::vector<unsigned char> bottomUp(row * static_cast<std::size_t>(height));
        // With GL's default alignment of 4, a width of 5 would take 16 bytes a row instead of 15
        // and overrun the buffer.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
        // GL reads the bottom row first.
        for (int y = 0; y < height; ++y)
            std::memcpy(rgb + row * static_cast<std::size_t>(y),
                        bottomUp.data() + row * static_cast<std::size_t>(height - 1 - y), row);
    }
    // The renderer's block has ended by now, so it was destroyed while the context was still
    // current.
    context->release();
    return {};
}

void closePictureContext() {
    const std::lock_guard<std::mutex> lock(contextMutex);
    context.reset();
}

} // namespace gravitas
