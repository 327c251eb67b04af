#pragma once

#include <memory>
#include <string>

// An OpenGL compatibility context on Mesa's surfaceless EGL platform, drawing into a pbuffer:
// needs neither an X server nor a Wayland compositor. Current on the calling thread from
// makeCurrent until it is destroyed.
class HeadlessContext {
public:
    // The display, its config (asked for pbuffers: the window bit matches none there) and the
    // context; null with the reason in `error`.
    static std::unique_ptr<HeadlessContext> open(std::string& error);
    ~HeadlessContext();
    HeadlessContext(const HeadlessContext&) = delete;
    HeadlessContext& operator=(const HeadlessContext&) = delete;

    // The largest pbuffer the config offers.
    int maxWidth() const { return maxWidth_; }
    int maxHeight() const { return maxHeight_; }

    // Makes a pbuffer of that size and the context current on it; the reason when it cannot.
    std::string makeCurrent(int width, int height);

private:
    HeadlessContext() = default;

    void* display_ = nullptr;
    void* config_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    int maxWidth_ = 0;
    int maxHeight_ = 0;
};
