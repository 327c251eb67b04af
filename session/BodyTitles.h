#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The body list's titles in order, where the first entry of a title is found in logarithmic
// time: bodies come and go one by one, a hundred thousand of them in one Delete All, Reset or
// Open, and each is found by its title.
class BodyTitles {
public:
    // Every title in order, brought up to date when it is asked for after a change.
    const std::vector<std::string>& all() const;
    std::size_t size() const { return entries_.size(); }

    void append(std::string title);
    // Removes the first entry of that title; false when there is none.
    bool remove(std::string_view title);
    // Gives the first entry of that title the title newTitle returns; false, without calling it,
    // when there is none.
    bool retitle(std::string_view title, const std::function<std::string()>& newTitle);
    void assign(std::vector<std::string> titles);

private:
    // The entry that comes first with that title; entries_.end() when there is none. Takes it
    // out of that title's places.
    std::map<std::uint64_t, std::string>::iterator takeFirst(std::string_view title);

    // The entries by their place in the order: a new one goes after every other, and a removal
    // leaves the others' places as they are.
    std::map<std::uint64_t, std::string> entries_;
    std::uint64_t nextPlace_ = 0;
    // The places of each title's entries.
    std::map<std::string, std::set<std::uint64_t>, std::less<>> places_;
    mutable std::vector<std::string> all_;
    mutable bool stale_ = false;
};
