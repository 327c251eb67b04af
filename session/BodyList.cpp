#include "BodyList.h"

#include <algorithm>

std::vector<std::string>::iterator BodyList::entry(std::string_view title) {
    return std::find(titles_.begin(), titles_.end(), title);
}

void BodyList::append(std::string_view title) {
    titles_.emplace_back(title);
    ++revision_;
}

bool BodyList::remove(std::string_view title) {
    const auto found = entry(title);
    if (found == titles_.end())
        return false;
    titles_.erase(found);
    ++revision_;
    return true;
}

bool BodyList::retitle(std::string_view title, const std::function<std::string()>& newTitle) {
    const auto found = entry(title);
    if (found == titles_.end())
        return false;
    *found = newTitle();
    ++revision_;
    return true;
}

void BodyList::replaceAll(std::vector<std::string> titles) {
    titles_ = std::move(titles);
    ++revision_;
}
