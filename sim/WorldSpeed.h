#pragma once

namespace gravitas {

// The clamp of the world's milliseconds per update: 0 stays 0 (step as often as possible), a
// value above 0.01 or NaN stays as it is, anything else (negative, or up to 0.01) becomes 0.01.
float clampWorldSpeed(float milliseconds);

} // namespace gravitas
