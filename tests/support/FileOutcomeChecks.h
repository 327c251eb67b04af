#pragma once

#include "FileOutcome.h"

#include <gtest/gtest.h>

#include <string>

// A file operation that succeeded; a failure shows its text.
inline ::testing::AssertionResult succeeded(const gravitas::FileOutcome& outcome) {
    if (outcome.ok())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "failed: " << outcome.error();
}

// A file operation that failed with exactly this text.
inline ::testing::AssertionResult failedWith(const gravitas::FileOutcome& outcome,
                                             const std::string& text) {
    if (outcome.ok())
        return ::testing::AssertionFailure() << "succeeded, not failed with \"" << text << "\"";
    if (outcome.error() != text)
        return ::testing::AssertionFailure()
               << "failed with \"" << outcome.error() << "\", not \"" << text << "\"";
    return ::testing::AssertionSuccess();
}
