#pragma once

#include <vector>

// The bodies too small on screen for a sphere, drawn as round points of their size in one call.
// Each point is lit as the full sphere is on average: with the colour that GL's fixed-function
// lighting gives a normal of the sphere's mean shade towards the light (behind the eye), so that
// a body keeps its mean colour when it shrinks from a sphere to a point. Made, used and
// destroyed with the same context current (its program lives in it).
class BodyPoints {
public:
    // The points' program, compiled and linked in the current context; 0 when the context cannot
    // run it, and the points are then drawn a pixel wide by fixed-function GL.
    static unsigned makeProgram();
    static void deleteProgram(unsigned program);

    // Draws with that program (see makeProgram), which outlives it.
    explicit BodyPoints(unsigned program) : program_(program) {}

    // A body at that place in eye coordinates, of that diameter in device pixels (drawn to the
    // nearest whole pixel, at least 1).
    void add(float x, float y, float z, const float (&color)[3], float diameterPixels);
    // Draws the points added since the last call, with the current projection and lighting, and
    // forgets them.
    void draw();

private:
    unsigned program_ = 0;
    std::vector<float> places_, colors_, diameters_;
};
