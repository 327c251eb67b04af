// Opens one viewport on a small planetary system, so the viewport can be seen and used on its own.

#include "GravitasGL.h"
#include "View.h"
#include "ViewportHost.h"
#include "World.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

#include <cmath>

namespace {
// One tick about every 16 ms at ten steps a tick gives roughly 625 world steps a second. The pace
// follows the timer, not measured time, so late ticks slow the simulation.
constexpr int kStepIntervalMs = 16;
constexpr int kStepsPerTick = 10;

// Holds the state that the viewport, given this host by reference, shares with the menus and the
// timer in main.
class DemoHost : public ViewportHost {
public:
    DemoHost() {
        // Must precede addPlanet, which reads it to work out the orbital speed.
        world_.gravitationalConstant = 1.0;
        // The sun's mass stands again as a literal in addPlanet; the two must change together for
        // the orbits to stay circular.
        addBody({0, 0, 0}, {0, 0, 0}, 10000.0, 12.0, {1.0f, 0.85f, 0.2f}, false);
        addPlanet(70.0, 0.0, 4.0, {0.3f, 0.5f, 1.0f});
        addPlanet(110.0, 2.1, 6.0, {1.0f, 0.3f, 0.2f});
        addPlanet(160.0, 4.0, 5.0, {0.3f, 0.9f, 0.4f});
        addPlanet(210.0, 5.3, 3.0, {0.8f, 0.4f, 1.0f});
        world_.computeAccelerations();
    }

    World& world() override { return world_; }
    bool running() const override { return running_; }
    int panType() const override { return panType_; }

    void setRunning(bool on) { running_ = on; }
    void setPanType(int type) { panType_ = type; }

    void tick() {
        // While paused the world is left untouched, though main's timer keeps calling and
        // refreshing the status text.
        if (!running_)
            return;
        for (int i = 0; i < kStepsPerTick; ++i)
            world_.step();
        world_.computeAccelerations();
    }

private:
    void addBody(Vector position, Vector velocity, double mass, double radius,
                 std::array<float, 3> color, bool traced) {
        Body* b = world_.createBody();
        b->position = position;
        b->velocity = velocity;
        b->mass = mass;
        b->radius = radius;
        b->color[0] = color[0];
        b->color[1] = color[1];
        b->color[2] = color[2];
        b->traceEnabled = traced;
    }

    // A circular orbit about the sun, slightly inclined, starting at the given angle.
    void addPlanet(double r, double angle, double radius, std::array<float, 3> color) {
        // Circular speed is the root of G * M / r, the planet's own mass of 1 being neglected. For
        // r = 160: 10000 / 160 = 62.5, so about 7.9. A radius of zero would divide by zero.
        const double speed = std::sqrt(world_.gravitationalConstant * 10000.0 / r);
        // Position and velocity have a zero dot product, so the planet starts at right angles to
        // its line to the sun. Angle 0 with r = 70 starts at (70, 0, 0), moving along +z at about
        // 11.95.
        addBody({r * std::cos(angle), 0.1 * r * std::sin(angle), r * std::sin(angle)},
                {-speed * std::sin(angle), 0.0, speed * std::cos(angle)}, 1.0, radius, color, true);
    }

    World world_;
    bool running_ = true;
    int panType_ = PanXY;
};

// The connection has no context object and lasts as long as the action, so whatever the handler
// captures must outlive the menu. A handler may take the checked state, as Run's does, or no
// argument.
QAction* addCommand(QMenu* menu, const QString& text, const QKeySequence& key, auto&& action) {
    QAction* a = menu->addAction(text);
    a->setShortcut(key);
    QObject::connect(a, &QAction::triggered, action);
    return a;
}
} // namespace

int main(int argc, char** argv) {
    // Qt requires this attribute to be set before the application object is constructed.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);

    // Declared before the window, hence destroyed after it and the viewport that refers to it.
    DemoHost host;
    QMainWindow window;
    auto* viewport = new GravitasGL(host, &window);
    window.setCentralWidget(viewport);
    window.setWindowTitle(QString("Gravitas viewport demo: ") + viewport->view()->name);
    window.resize(900, 700);

    QMenu* sim = window.menuBar()->addMenu("&Simulation");
    QAction* run =
        addCommand(sim, "&Run", Qt::Key_Space, [&host](bool on) { host.setRunning(on); });
    // Comes before setChecked, which has no effect on an action that is not checkable. Checking it
    // here emits no triggered signal, so the mark has to agree with the initial running_.
    run->setCheckable(true);
    run->setChecked(true);

    QMenu* viewMenu = window.menuBar()->addMenu("&View");
    addCommand(viewMenu, "Zoom &In", QKeySequence("Ctrl+="), [viewport] { viewport->keyZoomIn(); });
    addCommand(viewMenu, "Zoom &Out", QKeySequence("Ctrl+-"),
               [viewport] { viewport->keyZoomOut(); });
    viewMenu->addSeparator();
    addCommand(viewMenu, "Pan &Up", QKeySequence("Ctrl+Up"), [viewport] { viewport->keyPanUp(); });
    addCommand(viewMenu, "Pan &Down", QKeySequence("Ctrl+Down"),
               [viewport] { viewport->keyPanDown(); });
    addCommand(viewMenu, "Pan &Left", QKeySequence("Ctrl+Left"),
               [viewport] { viewport->keyPanLeft(); });
    addCommand(viewMenu, "Pan &Right", QKeySequence("Ctrl+Right"),
               [viewport] { viewport->keyPanRight(); });
    viewMenu->addSeparator();
    // Exclusive by default, so checking one plane unchecks the others without code in the
    // handlers.
    auto* planes = new QActionGroup(&window);
    const std::pair<const char*, int> planeItems[] = {
        {"Pan in &XY", PanXY}, {"Pan in X&Z", PanXZ}, {"Pan in &YZ", PanYZ}};
    int key = Qt::Key_1;
    for (const auto& [text, type] : planeItems) {
        // The post-increment hands out Ctrl+1, Ctrl+2 and Ctrl+3 in list order. The type is
        // captured by value, since the loop variable is gone when the handler runs.
        QAction* a = addCommand(viewMenu, text, QKeySequence(Qt::CTRL | Qt::Key(key++)),
                                [&host, type] { host.setPanType(type); });
        a->setCheckable(true);
        a->setChecked(type == host.panType());
        planes->addAction(a);
    }

    QMenu* bodyMenu = window.menuBar()->addMenu("&Body");
    addCommand(bodyMenu, "Select &Next", QKeySequence("Ctrl+]"),
               [viewport] { viewport->keySelectNext(); });
    addCommand(bodyMenu, "Select &Previous", QKeySequence("Ctrl+["),
               [viewport] { viewport->keySelectPrev(); });
    addCommand(bodyMenu, "&Delete Selected", QKeySequence("Ctrl+Backspace"),
               [viewport] { viewport->keyDelete(); });

    auto* status = new QLabel;
    window.statusBar()->addWidget(status, 1);
    // Declared last, so it is destroyed first and cannot fire into a label or host that is already
    // gone.
    QTimer stepTimer;
    QObject::connect(&stepTimer, &QTimer::timeout, [&] {
        host.tick();
        // Looked up by id on each tick instead of keeping a pointer, since the body may be deleted
        // between ticks; a null result shows as "none".
        const Body* selected = host.world().findBody(viewport->view()->selectedBodyId);
        status->setText(QString("Drag: rotate   Right or Ctrl drag: dolly   Wheel: zoom   "
                                "Click: select   Selected: %1")
                            .arg(selected ? selected->name : "none"));
    });
    stepTimer.start(kStepIntervalMs);

    window.show();
    return app.exec();
}
