/*
 * Checks the id and name given to a world's first body.
 */
#include "World.h"

#include <gtest/gtest.h>

TEST(World, FirstBodyIsBody0) {
    World w;
    Body* b = w.createBody();
    EXPECT_EQ(b->bodyId, 100);
    EXPECT_STREQ(b->name, "Body 0");
}
