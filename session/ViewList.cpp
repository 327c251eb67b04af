/*
 * Keeps views in a vector in the order they were added and finds them by a linear search on id. Id
 * 0 stands for no view: idOf returns it for a view outside the list, and removing the main view
 * sets mainId_ to it. Looking up an unknown id gives a null pointer or a null rectangle.
 */
#include "ViewList.h"

#include "View.h"

#include <algorithm>

using namespace gravitas;

void ViewList::add(int viewId, std::shared_ptr<View> view, QRect frame) {
    entries_.push_back({viewId, std::move(view), frame});
}

bool ViewList::remove(int viewId) {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [viewId](const Entry& e) { return e.id == viewId; });
    if (found == entries_.end())
        return false;
    entries_.erase(found);
    if (mainId_ == viewId)
        mainId_ = 0;
    return true;
}

// The pointer goes into the vector, so it holds only until the next add or remove.
const ViewList::Entry* ViewList::entry(int viewId) const {
    for (const Entry& e : entries_)
        if (e.id == viewId)
            return &e;
    return nullptr;
}

View* ViewList::find(int viewId) {
    const Entry* e = entry(viewId);
    return e ? e->view.get() : nullptr;
}

std::shared_ptr<View> ViewList::shared(int viewId) const {
    const Entry* e = entry(viewId);
    return e ? e->view : nullptr;
}

int ViewList::idOf(const View& view) const {
    for (const Entry& e : entries_)
        if (e.view.get() == &view)
            return e.id;
    return 0;
}

std::vector<int> ViewList::ids() const {
    std::vector<int> ids;
    for (const Entry& e : entries_)
        ids.push_back(e.id);
    return ids;
}

std::vector<const View*> ViewList::all() const {
    std::vector<const View*> views;
    for (const Entry& e : entries_)
        views.push_back(e.view.get());
    return views;
}

void ViewList::renumber(const std::vector<int>& ids) {
    // The comparison needs the old main id, since new ids can repeat old ones: with ids 1, 2 and
    // main 1, renumbering to 2, 3 would otherwise match the second view too and leave the main id
    // at 3.
    const int oldMain = mainId_;
    for (std::size_t i = 0; i < entries_.size() && i < ids.size(); ++i) {
        if (entries_[i].id == oldMain)
            mainId_ = ids[i];
        entries_[i].id = ids[i];
    }
}

QRect ViewList::frame(int viewId) const {
    const Entry* e = entry(viewId);
    return e ? e->frame : QRect();
}

void ViewList::setFrame(int viewId, QRect frame) {
    for (Entry& e : entries_)
        if (e.id == viewId)
            e.frame = frame;
}
