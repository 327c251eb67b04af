#pragma once

#include "BodyTitles.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The body list: every body's title in creation order, kept from the model's notices as titles
// (a step with adaptive stepping renews every body), and a count that moves whenever it may have
// changed, so that a menu or palette showing it brings itself up to date only then.
class BodyList {
public:
    const std::vector<std::string>& titles() const { return titles_.all(); }
    std::uint64_t revision() const { return revision_; }

    void append(std::string_view title);
    // Removes the first entry of that title; false when there is none.
    bool remove(std::string_view title);
    // Gives the first entry of that title the title newTitle returns; false, without calling it,
    // when there is none.
    bool retitle(std::string_view title, const std::function<std::string()>& newTitle);
    void replaceAll(std::vector<std::string> titles);

private:
    BodyTitles titles_;
    std::uint64_t revision_ = 0;
};
