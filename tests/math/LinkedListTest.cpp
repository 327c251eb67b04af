/*
 * Checks a doubly linked list that takes over the nodes and objects given to it. The fixture hangs
 * tagged objects on nodes, and each object writes its tag into a shared vector when it is
 * destroyed. A test can therefore compare two things after a change: which tags are still linked,
 * and which objects are gone and in what order. The difference between removing, which destroys,
 * and unlinking, which hands the node back intact, is checked through that vector.
 */
#include "LinkedList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gravitas;

namespace {

// Records its destruction, so the tests see what the list destroyed and in which order.
class Tagged : public ListStorable {
public:
    Tagged(int tag, std::vector<int>& destroyed) : tag(tag), destroyed(destroyed) {}
    ~Tagged() override { destroyed.push_back(tag); }
    int tag;
    // Refers to the fixture's vector, which has to outlive each object that will report to it.
    std::vector<int>& destroyed;
};

class LinkedListTest : public ::testing::Test {
protected:
    // The list owns the node once it is appended; the returned pointer is borrowed, for naming the
    // node in later calls.
    ListNode* add(int tag) {
        auto* node = new ListNode;
        node->setData(new Tagged(tag, destroyed));
        list.append(node);
        return node;
    }

    // Tags walking forward, checked against a backward walk and the count.
    std::vector<int> tags() const {
        std::vector<int> forward;
        const ListNode* last = nullptr;
        for (const ListNode* n = list.getFirst(); n; n = n->next) {
            EXPECT_EQ(n->prev, last);
            forward.push_back(static_cast<const Tagged*>(n->getData())->tag);
            last = n;
        }
        // In an empty list the loop never runs, so last stays null and the tail has to be null
        // too.
        EXPECT_EQ(list.tail, last);
        EXPECT_EQ(list.getCount(), static_cast<int>(forward.size()));
        return forward;
    }

    // Declared before the list on purpose of order: members are destroyed in reverse, so the
    // list's destructor can still record its last objects here.
    std::vector<int> destroyed;
    LinkedList list;
};

TEST_F(LinkedListTest, RemovingTheOnlyNodeEmptiesTheList) {
    ListNode* only = add(1);
    list.remove(only);
    EXPECT_EQ(list.getFirst(), nullptr);
    EXPECT_EQ(list.tail, nullptr);
    EXPECT_EQ(list.getCount(), 0);
    EXPECT_EQ(destroyed, std::vector<int>{1});

    // Appending to the emptied list shows that head and tail were both reset; a stale tail would
    // give the new node a predecessor.
    ListNode* next = add(2);
    EXPECT_EQ(list.getFirst(), next);
    EXPECT_EQ(list.tail, next);
    EXPECT_EQ(next->prev, nullptr);
    EXPECT_EQ(next->next, nullptr);
}

TEST_F(LinkedListTest, RemoveOneOfThree) {
    struct Case {
        std::string name;
        int index;
        std::vector<int> remaining;
    };
    const std::vector<Case> cases = {
        {"first", 0, {2, 3}},
        {"middle", 1, {1, 3}},
        {"last", 2, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is shared by the cases. Clearing it destroys the nodes left by the previous
        // case, which records their tags, so the record is cleared after it and not before.
        list.removeAll();
        destroyed.clear();
        ListNode* nodes[] = {add(1), add(2), add(3)};
        list.remove(nodes[c.index]);
        EXPECT_EQ(tags(), c.remaining);
        // Tags count from 1 and indexes from 0: removing index 1 destroys tag 2 and leaves {1, 3}.
        // The braces make a vector of one element, not one of that length.
        EXPECT_EQ(destroyed, std::vector<int>{c.index + 1});
        // The list still appends at its end.
        add(4);
        std::vector<int> extended = c.remaining;
        extended.push_back(4);
        EXPECT_EQ(tags(), extended);
    }
}

TEST_F(LinkedListTest, RemoveAllDestroysFirstToLast) {
    list.removeAll();
    EXPECT_EQ(list.getCount(), 0);
    EXPECT_TRUE(destroyed.empty());

    add(1);
    add(2);
    add(3);
    list.removeAll();
    EXPECT_EQ(destroyed, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list.getFirst(), nullptr);
    EXPECT_EQ(list.getCount(), 0);
}

TEST_F(LinkedListTest, DestroyingTheListDestroysItsObjects) {
    {
        LinkedList local;
        local.appendObject(new Tagged(7, destroyed));
        local.appendObject(new Tagged(8, destroyed));
    }
    EXPECT_EQ(destroyed, (std::vector<int>{7, 8}));
}

TEST_F(LinkedListTest, NodeWithoutObjectIsRemoved) {
    auto* empty = new ListNode;
    list.append(empty);
    list.remove(empty);
    EXPECT_EQ(list.getCount(), 0);
    EXPECT_TRUE(destroyed.empty());
}

} // namespace

namespace {

// Unlinked nodes keep their objects and can be appended again, in any order.
TEST_F(LinkedListTest, UnlinkedNodesSurviveAndLinkAgain) {
    ListNode* first = add(1);
    ListNode* middle = add(2);
    ListNode* last = add(3);
    list.unlink(middle);
    EXPECT_EQ(tags(), (std::vector<int>{1, 3}));
    // Takes away both ends in turn, so the head and then the tail have to be updated until nothing
    // is linked.
    list.unlink(first);
    list.unlink(last);
    EXPECT_TRUE(tags().empty());
    list.append(last);
    list.append(middle);
    list.append(first);
    EXPECT_EQ(tags(), (std::vector<int>{3, 2, 1}));

    // After this the nodes belong to nobody but the test; appending them again lets the list free
    // them at the end.
    list.unlinkAll();
    EXPECT_TRUE(tags().empty());
    EXPECT_TRUE(destroyed.empty());
    for (ListNode* n : {first, middle, last})
        list.append(n);
    EXPECT_EQ(tags(), (std::vector<int>{1, 2, 3}));
}

TEST_F(LinkedListTest, InsertBeforeLinksAtHeadMiddleAndEnd) {
    ListNode* two = add(2);
    ListNode* four = add(4);
    const auto node = [this](int tag) {
        auto* n = new ListNode;
        n->setData(new Tagged(tag, destroyed));
        return n;
    };
    // Starting from {2, 4}, the first call replaces the head, the second links between two nodes,
    // and the third, with no node to stand before, appends.
    list.insertBefore(node(1), two);
    list.insertBefore(node(3), four);
    list.insertBefore(node(5), nullptr);
    EXPECT_EQ(tags(), (std::vector<int>{1, 2, 3, 4, 5}));
}

} // namespace
