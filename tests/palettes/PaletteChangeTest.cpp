#include "PaletteFixture.h"

#include "GravitasGL.h"
#include "World.h"

#include <QApplication>

#include <cmath>
#include <functional>

namespace {
// A palette edit is a change the views and the totals show, though nothing runs.
class PaletteChangeTest : public PaletteTest {
protected:
    GravitasGL& viewport() { return *controller->viewWindows().mainViewport(); }

    bool redrawsAfter(const std::function<void()>& edit) {
        viewport().redrawWindow();
        QApplication::processEvents();
        const std::uint64_t frames = viewport().frameCount();
        edit();
        viewport().redrawWindow();
        return waitFor([&] { return viewport().frameCount() > frames; });
    }
};

TEST_F(PaletteChangeTest, EditsRedrawTheViewAndRefreshTheTotals) {
    leaveDesignMode();
    addBody("A", {-50, 0, 0});
    addBody("B", {50, 0, 0});
    QLineEdit* energy = field(sim, "energy");
    waitForRefreshes(sim);
    const QString before = energy->text();

    // The selected body B gets three times the mass: three times the potential energy.
    EXPECT_TRUE(redrawsAfter([this] { typeAndReturn(field(bodyPalette, "mass"), "3"); }));
    EXPECT_TRUE(waitFor([&] {
        return std::abs(energy->text().toDouble() / before.toDouble() - 3.0) < 1e-4;
    })) << before.toStdString()
        << " " << energy->text().toStdString();
    EXPECT_TRUE(redrawsAfter([this] { typeAndReturn(field(bodyPalette, "vx"), "2"); }));
    EXPECT_TRUE(waitFor([&] { return field(sim, "mx")->text() == "6"; }));
    EXPECT_TRUE(redrawsAfter([this] { typeAndReturn(field(viewPalette, "cz"), "500"); }));
}
} // namespace
