// The body list's titles against the plain list they stand for: a vector searched from its
// front, its entries erased and renamed in place.
#include "BodyTitles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

class PlainTitles {
public:
    std::vector<std::string> all;

    bool remove(const std::string& title) {
        const auto found = std::find(all.begin(), all.end(), title);
        if (found == all.end())
            return false;
        all.erase(found);
        return true;
    }
    bool retitle(const std::string& title, const std::string& to) {
        const auto found = std::find(all.begin(), all.end(), title);
        if (found == all.end())
            return false;
        *found = to;
        return true;
    }
};

// A few titles, so that most are shared and the first of a title is often not the only one.
TEST(BodyTitles, FollowsTheFirstEntryOfATitleAsAPlainListDoes) {
    std::mt19937 random(7);
    const auto anyTitle = [&random] { return "Body " + std::to_string(random() % 6); };
    BodyTitles titles;
    PlainTitles plain;
    for (int op = 0; op < 4000; ++op) {
        SCOPED_TRACE(op);
        const std::string title = anyTitle();
        switch (random() % 8) {
        case 0:
        case 1:
        case 2:
            titles.append(title);
            plain.all.push_back(title);
            break;
        case 3:
        case 4:
            EXPECT_EQ(titles.remove(title), plain.remove(title));
            break;
        case 5:
        case 6: {
            const std::string to = anyTitle();
            bool asked = false;
            const bool found = plain.retitle(title, to);
            EXPECT_EQ(titles.retitle(title,
                                     [&] {
                                         asked = true;
                                         return to;
                                     }),
                      found);
            EXPECT_EQ(asked, found);
            break;
        }
        default:
            if (random() % 50 == 0) {
                std::vector<std::string> fresh(random() % 20, anyTitle());
                titles.assign(fresh);
                plain.all = fresh;
            }
        }
        ASSERT_EQ(titles.all(), plain.all);
        ASSERT_EQ(titles.size(), plain.all.size());
    }
}

// Deleted from the front, as removing every body does, and from the back.
TEST(BodyTitles, EmptiesInEitherOrder) {
    for (const bool fromFront : {true, false}) {
        SCOPED_TRACE(fromFront ? "from the front" : "from the back");
        BodyTitles titles;
        std::vector<std::string> names;
        for (int i = 0; i < 1000; ++i)
            names.push_back("Body " + std::to_string(i % 300));
        titles.assign(names);
        while (!names.empty()) {
            const std::string title = fromFront ? names.front() : names.back();
            ASSERT_TRUE(titles.remove(title));
            names.erase(std::find(names.begin(), names.end(), title));
        }
        EXPECT_TRUE(titles.all().empty());
        EXPECT_FALSE(titles.remove("Body 0"));
        titles.append("Late");
        EXPECT_EQ(titles.all(), std::vector<std::string>{"Late"});
    }
}

} // namespace
