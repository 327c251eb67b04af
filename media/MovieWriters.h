#pragma once

#include "FileOutcome.h"
#include "FrameQueue.h"
#include "MovieSettings.h"

#include <functional>
#include <string>

// The two ends of a recording's worker. Each opens its output, calls `opened` once frames may
// come, takes frames from the queue until it is closed (then completes the output and puts it
// in place of the target) or stopped (then removes what it wrote), and returns its outcome
// ("PATH: reason" on failure). Neither touches the target before it succeeds.

// An H.264 movie in an MP4 file, written through the program's safe file writer.
gravitas::FileOutcome writeMp4Movie(const MovieSettings& settings, FrameQueue& frames,
                                    const std::function<void()>& opened);

// Numbered PNG files, written into a new folder beside the target that replaces the (empty or
// missing) target folder at the end.
gravitas::FileOutcome writePngSequence(const MovieSettings& settings, FrameQueue& frames,
                                       const std::function<void()>& opened);

// The text of a recording that ended without a frame.
inline constexpr const char* kNoFramesRecorded = "no frames were recorded";
