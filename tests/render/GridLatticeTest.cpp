/*
 * Checks GridLattice::around, which turns a bounding box and a grid spacing into a first index and
 * a count of indices for each axis, at a spacing it may have made coarser. The tests pin down how
 * the box is padded, how indices are rounded, how their number is capped and which input gives no
 * lattice at all.
 */
#include "GridLattice.h"

#include <gtest/gtest.h>

#include <limits>

using namespace gravitas;

namespace {
struct LatticeCase {
    const char* name;
    Vector min, max;
    double spacing;
    // Differs from spacing where that is cut to a whole number or made coarser to keep the count
    // down.
    double latticeSpacing;
    // Indices in units of the lattice spacing, not coordinates: 1 at spacing 100 stands for 100.
    std::array<double, 3> first;
    std::array<int, 3> count;
};

TEST(GridLattice, IndexRangesRoundTowardTheOrigin) {
    // The box is padded by one spacing and its ends are cut toward zero. For x from -250 to -120
    // at spacing 100, the padded range is -350 to -20, or -3.5 to -0.2 in indices, which gives -3
    // to 0: four of them.
    const LatticeCase cases[] = {
        {"no bodies", {}, {}, 100.0, 100.0, {-1, -1, -1}, {3, 3, 3}},
        {"body at x 250", {250, 0, 0}, {250, 0, 0}, 100.0, 100.0, {1, -1, -1}, {3, 3, 3}},
        {"spacing 150.9 is 150", {}, {}, 150.9, 150.0, {-1, -1, -1}, {3, 3, 3}},
        {"box on the negative side",
         {-250, -30, -30},
         {-120, 30, 30},
         100.0,
         100.0,
         {-3, -1, -1},
         {4, 3, 3}},
        // A body a million away: 10003 indices at spacing 100, 101 at 10000.
        {"far body coarsens the lattice", {}, {1e6, 0, 0}, 100.0, 10000.0, {0, 0, 0}, {101, 1, 1}},
    };
    for (const LatticeCase& c : cases) {
        const auto grid = GridLattice::around(c.min, c.max, c.spacing);
        ASSERT_TRUE(grid) << c.name;
        EXPECT_EQ(grid->spacing, c.latticeSpacing) << c.name;
        EXPECT_EQ(grid->first, c.first) << c.name;
        EXPECT_EQ(grid->count, c.count) << c.name;
    }
}

TEST(GridLattice, BoxIsPaddedByTheWholeSpacing) {
    const auto grid = GridLattice::around({250, 0, 0}, {250, 0, 0}, 100.0);
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->lower.x, 150.0);
    EXPECT_EQ(grid->lower.y, -100.0);
    EXPECT_EQ(grid->upper.x, 350.0);
    EXPECT_EQ(grid->upper.z, 100.0);
    // The padded box starts at index 1.5, cut to 1, so the first line lies at 100, outside the
    // lower edge of 150.
    EXPECT_EQ(grid->coordinate(0, 0), 100.0);
    EXPECT_EQ(grid->coordinate(0, 2), 300.0);
}

// Bodies at astronomical distances in metres would overflow int lattice arithmetic and, uncapped,
// ask for more lines than a frame can draw.
TEST(GridLattice, HugeExtentsStayWithinTheCap) {
    // At 1e20 a padding of 100 is lost in a double's precision and the box has no width, yet each
    // axis must still have an index.
    const Vector corners[][2] = {
        {{-1e300, -1e300, -1e300}, {1e300, 1e300, 1e300}},
        {{-3e12, 0, 0}, {4e12, 1, 1}},
        {{1e20, 1e20, 1e20}, {1e20, 1e20, 1e20}},
    };
    for (const auto& c : corners) {
        const auto grid = GridLattice::around(c[0], c[1], 100.0);
        ASSERT_TRUE(grid);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(grid->count[axis], 1) << c[1].x;
            EXPECT_LE(grid->count[axis], GridLattice::kMaxIndices) << c[1].x;
        }
    }
}

TEST(GridLattice, NothingToDrawWithoutAWholeSpacingOrAFiniteBox) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A spacing of 0.99 is cut to 0 and gives nothing, whereas 1.0 in the last check is enough.
    EXPECT_FALSE(GridLattice::around({}, {}, 0.99));
    EXPECT_FALSE(GridLattice::around({}, {}, 0.0));
    EXPECT_FALSE(GridLattice::around({}, {}, -100.0));
    EXPECT_FALSE(GridLattice::around({}, {}, nan));
    EXPECT_FALSE(GridLattice::around({}, {}, inf));
    EXPECT_FALSE(GridLattice::around({}, {inf, 0, 0}, 100.0));
    EXPECT_FALSE(GridLattice::around({0, nan, 0}, {}, 100.0));
    EXPECT_TRUE(GridLattice::around({}, {}, 1.0));
}
} // namespace
