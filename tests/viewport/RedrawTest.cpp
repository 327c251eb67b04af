#include "RunLoop.h"
#include "ViewportFixture.h"
#include "WaitFor.h"

#include <QDialog>
#include <QGuiApplication>
#include <QTimer>

#include <xcb/xcb.h>

#include <functional>

using namespace gravitas;

namespace {
// The redraw timer draws a frame only when something shown changed since the last frame.
class RedrawTest : public ViewportTest {
protected:
    void SetUp() override {
        ViewportTest::SetUp();
        addBody({}, 30);
        ASSERT_TRUE(waitFor([this] { return gl->frameCount() > 0; }));
        settle();
    }

    // Lets the redraw timer fire a second's worth of times, 24, processing what they ask for.
    bool letTheTimerRunASecond() {
        int ticks = 0;
        const auto counting =
            QObject::connect(gl->redrawTimer(), &QTimer::timeout, [&ticks] { ++ticks; });
        const bool ran = waitFor([&ticks] { return ticks >= 24; });
        QObject::disconnect(counting);
        QApplication::processEvents();
        return ran;
    }

    // Draws what is pending, so that the scene is unchanged since the last frame (the session's
    // acceleration pass, which a change of the bodies calls for, done first).
    void settle() {
        session.runLoop().refreshAccelerations();
        gl->redrawWindow();
        QApplication::processEvents();
        frames = gl->frameCount();
    }

    std::uint64_t frames = 0;
};

TEST_F(RedrawTest, AnUnchangedSceneDrawsNoNewFrame) {
    ASSERT_TRUE(letTheTimerRunASecond());
    EXPECT_EQ(gl->frameCount(), frames);
    for (int i = 0; i < 10; ++i)
        gl->redrawWindow();
    QApplication::processEvents();
    EXPECT_EQ(gl->frameCount(), frames);
}

TEST_F(RedrawTest, EachKindOfChangeDrawsAFrame) {
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"a world change noted by the session (a step, an edit, a load)",
         [this] {
             bodyAt(session.world().bodies->getFirst())->position.x += 10;
             session.noteChange();
         }},
        {"a trackball drag",
         [this] {
             drag({100, 200}, {160, 220}, Qt::LeftButton);
         }},
        {"a dolly",
         [this] {
             drag({200, 200}, {200, 260}, Qt::RightButton);
         }},
        {"a wheel zoom", [this] { wheel(120); }},
        {"a key pan", [this] { gl->keyPanUp(); }},
        {"a selection by click",
         [this] {
             click({200, 200});
         }},
        {"a selection by key", [this] { gl->keySelectNext(); }},
        {"a resize", [this] { gl->resize(420, 380); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settle();
        c.change();
        gl->redrawWindow();
        EXPECT_TRUE(waitFor([this] { return gl->frameCount() > frames; }));
        settle();
        gl->redrawWindow();
        QApplication::processEvents();
        EXPECT_EQ(gl->frameCount(), frames);
    }
}

// A modal dialogue holds the redraw; the frame follows once it is closed. The dialogue stands
// clear of the viewport, so that nothing it covers is drawn again on the window system's request.
TEST_F(RedrawTest, AModalDialogueHoldsTheRedraw) {
    QDialog dialog;
    dialog.setModal(true);
    dialog.move(gl->frameGeometry().right() + 100, gl->frameGeometry().bottom() + 100);
    bool sawDialogue = false;
    std::uint64_t framesDuring = 0;
    QTimer::singleShot(0, &dialog, [&] {
        sawDialogue = waitFor([&dialog] { return QApplication::activeModalWidget() == &dialog; });
        bodyAt(session.world().bodies->getFirst())->position.x += 10;
        session.noteChange();
        for (int i = 0; i < 5; ++i) {
            gl->redrawWindow();
            QApplication::processEvents();
        }
        framesDuring = gl->frameCount();
        dialog.accept();
    });
    dialog.exec();
    ASSERT_TRUE(sawDialogue);
    EXPECT_EQ(framesDuring, frames);
    gl->redrawWindow();
    EXPECT_TRUE(waitFor([this] { return gl->frameCount() > frames; }));
}

// A viewport nobody can see draws nothing, whatever changes; back on the screen, its first frame
// shows the world as it is now. The redraw timer is stopped: the return alone draws that frame.
TEST_F(RedrawTest, AViewportThatCannotBeSeenDrawsOnlyWhenItIsBack) {
    gl->redrawTimer()->stop();
    // What a window manager does to a minimised window; the X server alone does not.
    const auto mapped = [this](bool on) {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        ASSERT_NE(x11, nullptr);
        const auto window = static_cast<xcb_window_t>(gl->winId());
        on ? xcb_map_window(x11->connection(), window)
           : xcb_unmap_window(x11->connection(), window);
        xcb_flush(x11->connection());
    };
    const struct {
        const char* name;
        std::function<void()> leave, comeBack;
    } cases[] = {
        {"hidden", [this] { gl->hide(); }, [this] { gl->show(); }},
        {"minimised", [this] { gl->showMinimized(); }, [this] { gl->showNormal(); }},
        {"unmapped by the window system", [&] { mapped(false); }, [&] { mapped(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settle();
        c.leave();
        ASSERT_TRUE(waitFor([this] { return !gl->onScreen(); }));
        bodyAt(session.world().bodies->getFirst())->position.x += 10;
        session.noteChange();
        for (int i = 0; i < 5; ++i) {
            gl->redrawWindow();
            QApplication::processEvents();
        }
        EXPECT_EQ(gl->frameCount(), frames);
        c.comeBack();
        EXPECT_TRUE(waitFor([this] { return gl->frameCount() > frames; }));
        EXPECT_TRUE(gl->onScreen());
        EXPECT_TRUE(gl->pictureIsCurrent());
    }
}

// A deletion from one viewport changes what every viewport on the world shows.
TEST_F(RedrawTest, DeletingFromOneViewportRedrawsAnother) {
    GravitasGL other(session, session.addView());
    other.resize(200, 200);
    other.show();
    ASSERT_TRUE(waitFor([&other] { return other.frameCount() > 0; }));
    other.redrawWindow();
    QApplication::processEvents();
    const std::uint64_t otherFrames = other.frameCount();
    view().selectedBodyId = bodyAt(session.world().bodies->getFirst())->bodyId;
    gl->keyDelete();
    EXPECT_EQ(session.world().bodies->getCount(), 0);
    other.redrawWindow();
    EXPECT_TRUE(waitFor([&] { return other.frameCount() > otherFrames; }));
}
} // namespace
