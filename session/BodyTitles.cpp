/*
 * Keeps two maps in step: titles by place, and the set of places by title, so that the smallest
 * place in a set is the title's first entry. Changes only mark the flat list stale, and all()
 * rebuilds it in place on the next call, so many removals cost one rebuild.
 */
#include "BodyTitles.h"

const std::vector<std::string>& BodyTitles::all() const {
    if (stale_) {
        stale_ = false;
        all_.clear();
        all_.reserve(entries_.size());
        for (const auto& [place, title] : entries_)
            all_.push_back(title);
    }
    return all_;
}

void BodyTitles::append(std::string title) {
    const std::uint64_t place = nextPlace_++;
    std::set<std::uint64_t>& places = places_[title];
    places.insert(places.end(), place);
    entries_.emplace_hint(entries_.end(), place, std::move(title));
    stale_ = true;
}

std::map<std::uint64_t, std::string>::iterator BodyTitles::takeFirst(std::string_view title) {
    const auto found = places_.find(title);
    if (found == places_.end())
        return entries_.end();
    const std::uint64_t place = *found->second.begin();
    found->second.erase(found->second.begin());
    // No empty set may stay behind, since begin() is dereferenced above without a check.
    if (found->second.empty())
        places_.erase(found);
    return entries_.find(place);
}

bool BodyTitles::remove(std::string_view title) {
    const auto entry = takeFirst(title);
    if (entry == entries_.end())
        return false;
    entries_.erase(entry);
    stale_ = true;
    return true;
}

bool BodyTitles::retitle(std::string_view title, const std::function<std::string()>& newTitle) {
    const auto entry = takeFirst(title);
    if (entry == entries_.end())
        return false;
    entry->second = newTitle();
    // The entry keeps its place: retitling A to C in A, B, A gives C, B, A.
    places_[entry->second].insert(entry->first);
    stale_ = true;
    return true;
}

void BodyTitles::assign(std::vector<std::string> titles) {
    entries_.clear();
    places_.clear();
    nextPlace_ = 0;
    stale_ = true;
    for (std::string& title : titles)
        append(std::move(title));
}
