#pragma once

#include <string>

namespace gravitas {

class View;
class World;

// What drawing a picture came to: empty on success; `tooLarge` when the size is beyond what
// this context draws (the text then says so), else no context could be had or made current.
struct PictureOutcome {
    std::string error;
    bool tooLarge = false;
    bool ok() const { return error.empty(); }
};

// Draws the view of the world at width x height pixels, as gravitas-render draws a frame, into
// `rgb`: height rows of width red, green and blue bytes, the top row first. One OpenGL context
// on EGL's surfaceless platform serves the whole process, one thread at a time: a call waits for
// another thread's to end. Needs no display.
PictureOutcome drawPicture(const World& world, View& view, int width, int height,
                           unsigned char* rgb);

// Destroys the context, if one was made; the next picture makes another.
void closePictureContext();

} // namespace gravitas
