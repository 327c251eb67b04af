#pragma once

namespace gravitas {

// Limits that keep every document openable and every world savable, checked before memory is
// committed. A saved body takes about 632 bytes, so 250,000 of them fit well within the 256 MiB
// a property list may have (kMaxPropertyListBytes); a trace point takes about 100 bytes.
inline constexpr int kMaxViewWindows = 64;
inline constexpr int kMaxBodies = 250000;
inline constexpr int kMaxTraceHistoryPoints = 1000000;

} // namespace gravitas
