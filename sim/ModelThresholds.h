#pragma once

namespace gravitas {

// The model's fixed thresholds, in the document's units whatever they are.
// Pairs closer than this exert no force and hold no potential energy (coincident centres).
inline constexpr double kCoincident = 1e-12;
// Masses that sum to no more than this exchange nothing in a bounce, and merge at the origin.
inline constexpr double kMassless = 1e-12;

} // namespace gravitas
