#pragma once

#include "ListStorable.h"

namespace gravitas {

// One node of a LinkedList; the list owns the node and the object it holds.
class ListNode {
public:
    ListNode* prev = nullptr;
    ListNode* next = nullptr;
    ListStorable* data = nullptr;

    void setData(ListStorable* object) { data = object; }
    ListStorable* getData() { return data; }
    const ListStorable* getData() const { return data; }
};

// Doubly linked list in insertion order that owns its nodes and their objects.
class LinkedList {
public:
    ListNode* head = nullptr;
    ListNode* tail = nullptr;
    int count = 0;

    LinkedList() = default;
    LinkedList(const LinkedList&) = delete;
    LinkedList& operator=(const LinkedList&) = delete;
    ~LinkedList() { removeAll(); }

    ListNode* getFirst() { return head; }
    const ListNode* getFirst() const { return head; }
    int getCount() const { return count; }

    void append(ListNode* node);
    // Links the node in front of `before`, a node of this list; at the end when that is null.
    void insertBefore(ListNode* node, ListNode* before);
    // Unlinks the node, destroys its object and frees the node.
    void remove(ListNode* node);
    void removeAll();
    // Unlinks the node and hands it to the caller, who appends it again or owns it.
    void unlink(ListNode* node);
    // Unlinks every node without destroying any, for a caller that keeps them all.
    void unlinkAll();

    // Convenience: wraps the object in a new node and appends it.
    void appendObject(ListStorable* object);
};

} // namespace gravitas
