#pragma once

#include <memory>
#include <string>

// An OpenGL compatibility context on Mesa's surfaceless EGL platform, drawing into a pbuffer:
// needs neither an X server nor a Wayland compositor. Current on the calling thread from
// makeCurrent until it is released or destroyed.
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

    // Makes the context current on a pbuffer of that size (the last one when it had that size);
    // the reason when it cannot.
    std::string makeCurrent(int width, int height);
    // Makes the context current on no thread, so that another thread can make it current.
    void release();

private:
    HeadlessContext() = default;

    void* display_ = nullptr;
    void* config_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    int surfaceWidth_ = 0;
    int surfaceHeight_ = 0;
    int maxWidth_ = 0;
    int maxHeight_ = 0;
};
