/*
 * Passes each change on to the titles and moves the revision unless no entry matched.
 */
#include "BodyList.h"

void BodyList::append(std::string_view title) {
    titles_.append(std::string(title));
    ++revision_;
}

bool BodyList::remove(std::string_view title) {
    if (!titles_.remove(title))
        return false;
    ++revision_;
    return true;
}

bool BodyList::retitle(std::string_view title, const std::function<std::string()>& newTitle) {
    if (!titles_.retitle(title, newTitle))
        return false;
    ++revision_;
    return true;
}

void BodyList::replaceAll(std::vector<std::string> titles) {
    titles_.assign(std::move(titles));
    // Counts as a change even when the new titles equal the old.
    ++revision_;
}
