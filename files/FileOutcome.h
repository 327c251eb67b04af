#pragma once

#include <string>
#include <utility>

namespace gravitas {

// How a file operation ended: success, or failure with the text the user is shown ("FILE:
// reason" where the operation names its file). Every read and write of a file returns one.
class [[nodiscard]] FileOutcome {
public:
    // Success.
    FileOutcome() = default;
    static FileOutcome failure(std::string error) {
        FileOutcome outcome;
        outcome.failed_ = true;
        outcome.error_ = std::move(error);
        return outcome;
    }

    bool ok() const { return !failed_; }
    // Empty on success.
    const std::string& error() const { return error_; }

private:
    bool failed_ = false;
    std::string error_;
};

} // namespace gravitas
