/*
 * Maintains a doubly linked list through pointers stored in the nodes themselves, so a node can be
 * in only one list at a time. Linking and unlinking keep head, tail and count in step; remove()
 * builds on unlink() and then deletes object and node.
 */
#include "LinkedList.h"

namespace gravitas {

void LinkedList::append(ListNode* node) {
    if (head) {
        tail->next = node;
        node->prev = tail;
    } else {
        head = node;
        node->prev = nullptr;
    }
    tail = node;
    node->next = nullptr;
    ++count;
}

void LinkedList::insertBefore(ListNode* node, ListNode* before) {
    if (!before) {
        append(node);
        return;
    }
    node->prev = before->prev;
    node->next = before;
    if (before->prev)
        before->prev->next = node;
    else
        head = node;
    before->prev = node;
    ++count;
}

void LinkedList::remove(ListNode* node) {
    unlink(node);
    delete node->data;
    delete node;
}

void LinkedList::unlink(ListNode* node) {
    // This case also covers a sole node: head becomes null and tail has to follow.
    if (node == head) {
        head = node->next;
        if (head)
            head->prev = nullptr;
        else
            tail = nullptr;
    } else if (node == tail) {
        tail = node->prev;
        tail->next = nullptr;
    } else {
        node->prev->next = node->next;
        node->next->prev = node->prev;
    }
    node->prev = node->next = nullptr;
    --count;
}

// The nodes keep their old links, so a caller can still walk them, but must read next before
// appending a node again.
void LinkedList::unlinkAll() {
    head = tail = nullptr;
    count = 0;
}

void LinkedList::removeAll() {
    ListNode* node = head;
    while (node) {
        // Read now, because remove() frees the node.
        ListNode* next = node->next;
        remove(node);
        node = next;
    }
}

void LinkedList::appendObject(ListStorable* object) {
    auto* node = new ListNode;
    node->setData(object);
    append(node);
}

} // namespace gravitas
