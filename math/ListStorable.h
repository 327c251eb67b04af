#pragma once

namespace gravitas {

// Root of every object a LinkedList can hold; the list destroys its objects through this.
class ListStorable {
public:
    ListStorable() = default;
    ListStorable(const ListStorable&) = default;
    ListStorable& operator=(const ListStorable&) = default;
    virtual ~ListStorable() = default;
};

} // namespace gravitas
