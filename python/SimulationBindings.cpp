// gravitas.Simulation, its bodies as numpy arrays, its collisions, and gravitas.load.

#include "Bindings.h"
#include "CleanText.h"
#include "DiagnosticTables.h"
#include "DocumentLimits.h"
#include "LogLine.h"
#include "SimulationLock.h"
#include "View.h"
#include "WorkerPool.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <Python.h>

#include <array>
#include <chrono>
#include <cmath>
#include <optional>

namespace py = pybind11;

namespace gravitas {

namespace {

using Clock = std::chrono::steady_clock;
// How often a long step looks for Ctrl+C (a signal Python has noted) between two steps.
constexpr auto kSignalCheckInterval = std::chrono::milliseconds(20);

const char* const kCleanNameRule = "A name cannot contain control characters other than tab.";

void warn(py::handle category, const std::string& message) {
    // A nonzero result means that Python's warning filters turned the warning into an exception,
    // which is already set; it is thrown on so that the call fails with it.
    if (PyErr_WarnEx(category.ptr(), message.c_str(), 1) != 0)
        throw py::error_already_set();
}

// Arrays handed out are copies: marked read-only, so that writing into one raises instead of
// changing nothing.
template <class Array> Array readOnly(Array array) {
    // Clears numpy's writeable flag on the array object itself through pybind11's internal view of
    // it. It must come after the array is filled, as mutable_data() refuses an array that is not
    // writeable.
    py::detail::array_proxy(array.ptr())->flags &= ~py::detail::npy_api::NPY_ARRAY_WRITEABLE_;
    return array;
}

py::array_t<double> vectorArray(const Vector& v) {
    py::array_t<double> array(3);
    double* out = array.mutable_data();
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
    return readOnly(array);
}

std::size_t bodyCount(const World& world) {
    return static_cast<std::size_t>(world.bodies->getCount());
}

// Visits the bodies in list order, the order that every per-body array and list here shares, so
// that row i is the same body in positions, masses, ids and names. The next node is read after the
// visit, so a visit must not delete its body.
template <class Visit> void forEachBody(World& world, const Visit& visit) {
    for (ListNode* n = world.bodies->getFirst(); n; n = n->next)
        visit(*bodyAt(n));
}

// "(3,)", "(2, 3)": a shape as numpy writes it.
std::string shapeText(const std::vector<py::ssize_t>& shape) {
    std::string text = "(";
    // A single number has no dimensions, so the loop adds nothing and the text is "()".
    for (std::size_t i = 0; i < shape.size(); ++i)
        text += (i > 0 ? ", " : "") + std::to_string(shape[i]);
    return text + (shape.size() == 1 ? ",)" : ")");
}

// A whole array of numbers set from Python: numbers of any kind numpy converts to double, in
// exactly the shape given (-1 for the body count).
py::array_t<double, py::array::c_style | py::array::forcecast>
numbersOfShape(const py::handle& value, const char* what, std::vector<py::ssize_t> shape) {
    // A value numpy cannot turn into an array gives null here rather than an exception, and is
    // reported as a TypeError that names the argument.
    const py::array array = py::array::ensure(value);
    if (!array)
        throw py::type_error(std::string(what) + " must be an array of numbers");
    // Only floats and signed or unsigned integers pass. The conversion at the end is a forced cast
    // and would accept more, so booleans, complex numbers and strings have to be refused here.
    const char kind = array.dtype().kind();
    if (kind != 'f' && kind != 'i' && kind != 'u')
        throw py::type_error(std::string(what) + " must be an array of numbers, not of dtype " +
                             py::str(array.dtype()).cast<std::string>());
    std::vector<py::ssize_t> got(array.shape(), array.shape() + array.ndim());
    // The shapes must be equal; nothing is broadcast. Where (3,) is wanted, an array of (1, 3) is
    // refused, and so is a single number meant for every body.
    if (got != shape)
        throw py::value_error(std::string(what) + " must have the shape " + shapeText(shape) +
                              ", not " + shapeText(got));
    // The result is contiguous and of type double, whatever the strides or the type of the input,
    // so callers can walk data() with a plain pointer.
    return py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(array);
}

Vector vectorArgument(const py::handle& value, const char* what) {
    const auto array = numbersOfShape(value, what, {3});
    const double* v = array.data();
    return {v[0], v[1], v[2]};
}

// A colour as the colour well gives it: red, green and blue from 0 to 1.
std::array<float, 3> colorOf(const double* rgb, const char* what) {
    std::array<float, 3> color{};
    for (std::size_t i = 0; i < 3; ++i) {
        const double c = rgb[i];
        // The range test is negated as a whole so that NaN fails it as well: every comparison with
        // NaN is false, and c < 0 || c > 1 would let it through.
        if (!(c >= 0.0 && c <= 1.0))
            throw py::value_error(std::string(what) +
                                  " must be red, green and blue from 0 to 1, not " +
                                  std::to_string(c));
        color[i] = static_cast<float>(c);
    }
    return color;
}

std::array<float, 3> colorArgument(const py::handle& value, const char* what) {
    // The temporary array lives until the end of the full expression, so the pointer stays valid
    // for the whole call of colorOf.
    return colorOf(numbersOfShape(value, what, {3}).data(), what);
}

std::string nameArgument(const py::handle& value) {
    if (!py::isinstance<py::str>(value))
        throw py::type_error("a name must be a str");
    std::string name = value.cast<std::string>();
    // The name is checked before it gets near the world, so a refused one changes nothing.
    if (!isCleanName(name))
        throw py::value_error(kCleanNameRule);
    return name;
}

// Vector fields of the bodies.
py::array_t<double> bodyVectors(World& world, Vector Body::*field) {
    // Packs the bodies one after another, three numbers a row: the third body's x is at offset 6.
    // The array is sized from the body count and then filled by a walk of the same list, so the
    // caller must hold the simulation's lock across both.
    py::array_t<double> array({static_cast<py::ssize_t>(bodyCount(world)), py::ssize_t{3}});
    double* out = array.mutable_data();
    forEachBody(world, [&](const Body& body) {
        const Vector& v = body.*field;
        out[0] = v.x;
        out[1] = v.y;
        out[2] = v.z;
        out += 3;
    });
    return readOnly(array);
}

void setBodyVectors(World& world, const py::handle& value, Vector Body::*field, const char* what) {
    // The shape is checked against the current body count before the first body is written, so a
    // wrong array leaves all of them unchanged and the pointer cannot run past the data.
    const auto array = numbersOfShape(value, what, {static_cast<py::ssize_t>(bodyCount(world)), 3});
    const double* in = array.data();
    forEachBody(world, [&](Body& body) {
        body.*field = Vector(in[0], in[1], in[2]);
        in += 3;
    });
}

py::array_t<double> bodyNumbers(World& world, double Body::*field) {
    py::array_t<double> array(static_cast<py::ssize_t>(bodyCount(world)));
    double* out = array.mutable_data();
    forEachBody(world, [&](const Body& body) { *out++ = body.*field; });
    return readOnly(array);
}

void setBodyNumbers(World& world, const py::handle& value, double Body::*field, const char* what) {
    const auto array = numbersOfShape(value, what, {static_cast<py::ssize_t>(bodyCount(world))});
    const double* in = array.data();
    forEachBody(world, [&](Body& body) { body.*field = *in++; });
}

// None means that the thread count is left as it is, not that it goes back to a default. A bool is
// refused although Python counts it as an int.
std::optional<int> threadsArgument(const py::object& threads) {
    if (threads.is_none())
        return std::nullopt;
    if (!py::isinstance<py::int_>(threads) || py::isinstance<py::bool_>(threads))
        throw py::type_error("threads must be a whole number or None");
    const long long n = threads.cast<long long>();
    if (n < 1 || n > kMaxThreads)
        throw py::value_error("threads must be from 1 to " + std::to_string(kMaxThreads) +
                              ", not " + std::to_string(n));
    return static_cast<int>(n);
}

const char* collisionModelName(bool merge) {
    return merge ? "merge" : "bounce";
}

// A world setting read and written through the lock; writing one is an edit.
template <class T>
void worldSetting(py::class_<GuardedSimulation>& cls, const char* name, T World::*field,
                  const char* doc) {
    // Both accessors capture the member pointer by value, so they stay usable after this function
    // returns. They suit settings that need no check beyond pybind11's conversion to T.
    cls.def_property(
        name,
        [field](GuardedSimulation& g) {
            const SimulationLock s(g);
            return s->world().*field;
        },
        [field](GuardedSimulation& g, T value) {
            const SimulationLock s(g);
            s->world().*field = value;
            // Marked under the same lock as the write, so no other thread can step the changed
            // world against the old base.
            s->noteEdit();
        },
        doc);
}

// Runs the steps without the GIL but with the simulation's lock held throughout, so other Python
// threads go on while calls on this simulation wait. The callback given to Simulation::step takes
// the GIL back briefly to look for signals.
void step(GuardedSimulation& guarded, long long steps, const py::object& threads) {
    if (steps < 0)
        throw py::value_error("n must be a whole number from 0 up, not " + std::to_string(steps));
    // The arguments are checked before the lock is taken, so a bad call fails at once even while
    // another thread is stepping.
    const std::optional<int> threadCount = threadsArgument(threads);
    const SimulationLock s(guarded);
    // The count is stored in the world and so holds for later calls that pass None.
    if (threadCount)
        s->world().setThreadCount(*threadCount);
    bool interrupted = false;
    {
        const py::gil_scoped_release released;
        Clock::time_point lastCheck = Clock::now();
        s->step(static_cast<std::uint64_t>(steps), [&] {
            const Clock::time_point now = Clock::now();
            // Most short steps end here without touching the GIL: with steps of 1 ms, only about
            // one in twenty goes on to the signal check.
            if (now - lastCheck < kSignalCheckInterval)
                return true;
            lastCheck = now;
            // Signal handlers are Python code, so the GIL is needed for the check. It is given up
            // again when the callback returns and the next step starts.
            const py::gil_scoped_acquire gil;
            // A nonzero result means that a handler raised, as Ctrl+C does by default; the
            // exception stays set in this thread while the run winds down.
            interrupted = PyErr_CheckSignals() != 0;
            return !interrupted;
        });
    }
    if (const std::string shortfall = s->takeThreadShortfall(); !shortfall.empty())
        warn(PyExc_RuntimeWarning, shortfall);
    // Throws the exception the signal check left set, so it reaches Python unchanged. The steps
    // taken before it are not undone.
    if (interrupted)
        throw py::error_already_set();
}

// Builds the dict from values that were all measured in one diagnostics() call, so the energies,
// drifts and momenta in it belong to the same moment.
py::dict diagnosticsDict(const Simulation::Diagnostics& d) {
    py::dict out;
    out["elapsed_time"] = d.measure.elapsedTime;
    out["kinetic_energy"] = d.measure.kinetic;
    out["potential_energy"] = d.measure.potential;
    out["total_energy"] = d.measure.total;
    out["energy_drift"] = d.drifts.energy;
    out["momentum"] = vectorArray(d.measure.momentum);
    out["momentum_drift"] = d.drifts.momentum;
    out["angular_momentum"] = vectorArray(d.measure.angularMomentum);
    out["angular_momentum_drift"] = d.drifts.angularMomentum;
    out["bodies"] = d.measure.bodies;
    out["collision_energy_change"] = d.collisions.energy;
    return out;
}

// Every argument is converted before the lock is taken and the body is created, so a bad vector,
// colour or name cannot leave a half-filled body in the world.
int addBody(GuardedSimulation& guarded, const py::object& name, double mass, double radius,
            const py::object& position, const py::object& velocity, const py::object& color) {
    const std::optional<std::string> bodyName =
        name.is_none() ? std::nullopt : std::optional(nameArgument(name));
    const Vector p = vectorArgument(position, "position");
    const Vector v = vectorArgument(velocity, "velocity");
    const std::array<float, 3> c = colorArgument(color, "color");
    const SimulationLock s(guarded);
    World& world = s->world();
    // Both limits are tested before createBody. They differ: removing bodies makes room under the
    // first, while the second is about the ids left to give out.
    if (world.bodies->getCount() >= kMaxBodies)
        throw py::value_error("a world can hold at most " + std::to_string(kMaxBodies) + " bodies");
    if (world.bodyIdsLeft() == 0)
        throw py::value_error("this world has numbered as many bodies as it can; no more can be "
                              "created in it");
    Body& body = *world.createBody();
    // Without a name the body keeps the one that createBody gave it.
    if (bodyName)
        setNameField(body.name, *bodyName);
    body.mass = mass;
    body.radius = radius;
    body.position = p;
    body.velocity = v;
    std::copy(c.begin(), c.end(), body.color);
    // The new body changes the energy and the momentum, so drifts have to start from a new base;
    // without this its whole contribution would show up as drift.
    s->noteEdit();
    return body.bodyId;
}

} // namespace

// Registers the collision records first and the simulation class after them, then gravitas.load.
// The accessors follow one pattern: convert what does not depend on the world, take the lock, read
// or write, and call noteEdit() when the change affects the measures. A new setter that changes
// the motion or the energy must call it too.
void bindSimulation(py::module_& module) {
    py::class_<CollisionParty>(module, "CollisionBody",
                               "One body of a collision as it was just before the contact.")
        .def_readonly("id", &CollisionParty::bodyId)
        .def_readonly("name", &CollisionParty::name)
        .def_readonly("mass", &CollisionParty::mass)
        .def_readonly("radius", &CollisionParty::radius)
        .def("__repr__", [](const CollisionParty& p) {
            // The name goes through Python's repr, so quotes and control characters in it are
            // escaped: CollisionBody(id=3, name='Moon').
            return "CollisionBody(id=" + std::to_string(p.bodyId) +
                   ", name=" + py::repr(py::str(p.name)).cast<std::string>() + ")";
        });

    py::class_<CollisionEvent>(module, "CollisionEvent",
                               "A merge or a bounce, as the collision table and gravitas-run "
                               "--events record it.")
        .def_readonly("elapsed_time", &CollisionEvent::elapsedTime,
                      "The elapsed time at the end of the step the contact happened in.")
        .def_property_readonly(
            "outcome",
            [](const CollisionEvent& e) {
                return collisionModelName(e.outcome == CollisionOutcome::Merge);
            },
            "\"merge\" or \"bounce\".")
        .def_readonly("count", &CollisionEvent::count,
                      "The steps in a row in which the pair bounced.")
        .def_readonly("first", &CollisionEvent::first,
                      "The earlier body in the list (the survivor of a merge).")
        .def_readonly("second", &CollisionEvent::second)
        .def_readonly("relative_speed", &CollisionEvent::relativeSpeed)
        .def_readonly("energy_change", &CollisionEvent::energyChange,
                      "What the collision changed the total energy by, over all its bounces.")
        .def("__repr__", [](const CollisionEvent& e) {
            // The time is written by Python's float repr, which gives the shortest digits that
            // read back as the same number: CollisionEvent(merge, elapsed_time=1.5, first=1,
            // second=2).
            return std::string("CollisionEvent(") +
                   collisionModelName(e.outcome == CollisionOutcome::Merge) +
                   ", elapsed_time=" + py::repr(py::float_(e.elapsedTime)).cast<std::string>() +
                   ", first=" + std::to_string(e.first.bodyId) +
                   ", second=" + std::to_string(e.second.bodyId) + ")";
        });

    py::class_<GuardedSimulation> cls(
        module, "Simulation", R"(A world of bodies, stepped exactly as gravitas-run steps it.

Simulation() is an empty world with the application's defaults and no views;
gravitas.load(path) opens a document. One thread at a time is inside a
simulation: a call from another thread waits for the one in progress (a long
step) to end.)");
    // The guard and the simulation are separate objects: Python owns the guard, which in turn owns
    // the simulation, as gravitas.load sets them up too.
    cls.def(py::init([] {
                auto guarded = std::make_unique<GuardedSimulation>();
                guarded->simulation = std::make_unique<Simulation>();
                return guarded;
            }),
            "An empty world with the defaults and no views; that is also its design.");

    worldSetting(cls, "G", &World::gravitationalConstant, "The gravitational constant.");
    worldSetting(cls, "time_step", &World::timeStep, "The time step (the adaptive step's start).");
    worldSetting(cls, "adaptive", &World::adaptiveTimeStepping, "Adaptive time stepping.");
    worldSetting(cls, "restitution", &World::restitution,
                 "The coefficient of restitution of bounces.");
    // Written out instead of using worldSetting because the world holds a bool and Python sees a
    // word.
    cls.def_property(
        "collisions",
        [](GuardedSimulation& g) {
            const SimulationLock s(g);
            return collisionModelName(s->world().mergeOnCollision);
        },
        [](GuardedSimulation& g, const std::string& model) {
            // The match is exact, so "Merge" is refused. Without this test any other word would
            // quietly select bouncing, since the assignment below only compares with "merge".
            if (model != "merge" && model != "bounce")
                throw py::value_error("collisions must be \"merge\" or \"bounce\", not " +
                                      py::repr(py::str(model)).cast<std::string>());
            const SimulationLock s(g);
            s->world().mergeOnCollision = model == "merge";
            s->noteEdit();
        },
        "\"merge\": bodies that touch merge; \"bounce\": they bounce with the restitution.");
    cls.def_property(
        "name",
        [](GuardedSimulation& g) {
            const SimulationLock s(g);
            return std::string(s->world().name);
        },
        [](GuardedSimulation& g, const py::object& name) {
            const std::string text = nameArgument(name);
            const SimulationLock s(g);
            // No noteEdit() here: a name enters none of the measures, so the drifts and the logged
            // collisions stay valid.
            setNameField(s->world().name, text);
        },
        "The world's name.");
    cls.def_property_readonly(
        "elapsed_time",
        [](GuardedSimulation& g) {
            const SimulationLock s(g);
            return s->world().elapsedTime;
        },
        "The simulated time the steps have covered.");
    cls.def("__len__", [](GuardedSimulation& g) {
        const SimulationLock s(g);
        return bodyCount(s->world());
    });
    cls.def_property_readonly(
        "views",
        [](GuardedSimulation& g) {
            const SimulationLock s(g);
            py::list names;
            // Each name is copied into a Python str under the lock, so the list is a snapshot and
            // changing it does not rename a view.
            for (const LoadedView& view : s->views())
                names.append(py::str(view.view->name));
            return names;
        },
        "The names of the document's views, in its order.");

    cls.def("add", &addBody, py::arg("name") = py::none(), py::arg("mass") = 1.0,
            py::arg("radius") = 1.0, py::arg("position") = py::make_tuple(0.0, 0.0, 0.0),
            py::arg("velocity") = py::make_tuple(0.0, 0.0, 0.0),
            py::arg("color") = py::make_tuple(0.5, 0.5, 0.5),
            "Adds a body at the end of the list and returns its id.");
    cls.def(
        "remove",
        [](GuardedSimulation& g, int id) {
            const SimulationLock s(g);
            // Looked up first so that an unknown id raises KeyError. The lookup and the removal
            // share one lock, so the body cannot vanish between them.
            if (!s->world().findBody(id))
                throw py::key_error("no body has the id " + std::to_string(id));
            s->world().deleteBody(id);
            s->noteEdit();
        },
        py::arg("id"), "Removes the body of that id; KeyError when there is none.");

    cls.def("step", &step, py::arg("n") = 1, py::arg("threads") = py::none(),
            R"(Takes n steps, with the GIL released.

threads shares the gravity pass among that many threads from now on (1 to
256; at first the processors this process may use, less one); the results
are the same bits for every count. Ctrl+C ends the run between two steps with
KeyboardInterrupt: the steps taken stay taken.)");

    // Defines a readable and writable property for one vector field. The setter keeps the name
    // pointer for its error messages, so name has to be a string literal or otherwise outlive the
    // class.
    const auto vectors = [&cls](const char* name, Vector Body::*field, const char* doc) {
        cls.def_property(
            name,
            [field](GuardedSimulation& g) {
                const SimulationLock s(g);
                // Each read builds a new array. To move one body, a script copies the array,
                // changes a row and assigns the whole back: p = sim.positions.copy(); p[0] = (1,
                // 0, 0); sim.positions = p.
                return bodyVectors(s->world(), field);
            },
            [field, name](GuardedSimulation& g, const py::object& value) {
                // Here the lock is taken before the value is converted, because the shape it must
                // have depends on the body count, which another thread could change in between.
                const SimulationLock s(g);
                setBodyVectors(s->world(), value, field, name);
                s->noteEdit();
            },
            doc);
    };
    vectors("positions", &Body::position, "The bodies' positions, (N, 3), a read-only copy.");
    vectors("velocities", &Body::velocity, "The bodies' velocities, (N, 3), a read-only copy.");
    // The same pair of accessors for fields of one number a body, with arrays of (N,) instead of
    // (N, 3).
    const auto numbers = [&cls](const char* name, double Body::*field, const char* doc) {
        cls.def_property(
            name,
            [field](GuardedSimulation& g) {
                const SimulationLock s(g);
                return bodyNumbers(s->world(), field);
            },
            [field, name](GuardedSimulation& g, const py::object& value) {
                const SimulationLock s(g);
                setBodyNumbers(s->world(), value, field, name);
                s->noteEdit();
            },
            doc);
    };
    numbers("masses", &Body::mass, "The bodies' masses, (N,), a read-only copy.");
    numbers("radii", &Body::radius, "The bodies' radii, (N,), a read-only copy.");
    // Has no setter. Ids are what remove() takes and what collision records refer to, while a row
    // number shifts when an earlier body is merged away or removed.
    cls.def_property_readonly(
        "ids",
        [](GuardedSimulation& g) {
            const SimulationLock s(g);
            py::array_t<int> array(static_cast<py::ssize_t>(bodyCount(s->world())));
            int* out = array.mutable_data();
            forEachBody(s->world(), [&](const Body& body) { *out++ = body.bodyId; });
            return readOnly(array);
        },
        "The bodies' ids, (N,), a read-only copy.");
    cls.def_property(
        "colors",
        [](GuardedSimulation& g) {
            const SimulationLock s(g);
            // Colours are handed out as float, the type the bodies store, so reading them loses
            // nothing; the setter takes any real numbers and narrows them.
            py::array_t<float> array(
                {static_cast<py::ssize_t>(bodyCount(s->world())), py::ssize_t{3}});
            float* out = array.mutable_data();
            forEachBody(s->world(), [&](const Body& body) {
                std::copy(body.color, body.color + 3, out);
                out += 3;
            });
            return readOnly(array);
        },
        [](GuardedSimulation& g, const py::object& value) {
            const SimulationLock s(g);
            World& world = s->world();
            const auto array =
                numbersOfShape(value, "colors", {static_cast<py::ssize_t>(bodyCount(world)), 3});
            // All rows are checked into this vector before a body is touched: if the last of 100
            // rows holds 1.5, the error is raised and the other 99 bodies keep their colours as
            // well.
            std::vector<std::array<float, 3>> colors;
            for (py::ssize_t i = 0; i < array.shape(0); ++i)
                colors.push_back(colorOf(array.data() + 3 * i, "each row of colors"));
            // The shape check made sure of one entry a body, and the lock keeps the list from
            // changing, so the iterator cannot pass the end. No noteEdit() follows, as colours do
            // not enter the measures.
            auto next = colors.begin();
            forEachBody(world, [&](Body& body) {
                std::copy(next->begin(), next->end(), body.color);
                ++next;
            });
        },
        "The bodies' colours, red, green and blue from 0 to 1, (N, 3), a read-only copy.");
    cls.def_property(
        "names",
        [](GuardedSimulation& g) {
            const SimulationLock s(g);
            py::list names;
            forEachBody(s->world(), [&](const Body& body) { names.append(py::str(body.name)); });
            return names;
        },
        [](GuardedSimulation& g, const py::sequence& value) {
            std::vector<std::string> names;
            // Names are converted and checked one by one before the lock, as that needs nothing
            // from the world; only their number has to be compared under it.
            for (const py::handle name : value)
                names.push_back(nameArgument(name));
            const SimulationLock s(g);
            World& world = s->world();
            // Has to match exactly, or the walk below would read past the last name or leave some
            // names unused.
            if (names.size() != bodyCount(world))
                throw py::value_error("names must have one name a body, " +
                                      std::to_string(bodyCount(world)) + ", not " +
                                      std::to_string(names.size()));
            auto next = names.begin();
            forEachBody(world, [&](Body& body) { setNameField(body.name, *next++); });
        },
        "The bodies' names, a new list.");

    cls.def(
        "energy",
        [](GuardedSimulation& g) {
            const SimulationLock s(g);
            // Runs the full diagnostics and keeps one value, so energy(), momentum() and
            // angular_momentum() each measure the world again; a script that wants several of them
            // does better with diagnostics(). Like a step, it takes a new base if an edit made the
            // old one stale.
            return s->diagnostics().measure.total;
        },
        "The total energy, kinetic and potential.");
    cls.def(
        "momentum",
        [](GuardedSimulation& g) {
            const SimulationLock s(g);
            return vectorArray(s->diagnostics().measure.momentum);
        },
        "The total momentum, (3,).");
    cls.def(
        "angular_momentum",
        [](GuardedSimulation& g) {
            const SimulationLock s(g);
            return vectorArray(s->diagnostics().measure.angularMomentum);
        },
        "The angular momentum about the centre of mass, (3,).");
    cls.def(
        "diagnostics",
        [](GuardedSimulation& g) {
            const SimulationLock s(g);
            return diagnosticsDict(s->diagnostics());
        },
        R"(The columns of gravitas-run --diagnostics as a dict.

The drifts are measured from the state before the first step after the load,
the creation or the last change made from Python, beyond what the collisions
since then changed by design.)");
    cls.def(
        "events",
        [](GuardedSimulation& g) {
            const SimulationLock s(g);
            // Simulation::events() returns a reference, but the lambda returns by value, so the
            // vector is copied while the lock is still held. pybind11 then builds the Python list
            // from that copy, which a later step or edit cannot change.
            return s->events();
        },
        "The collisions since the load, the creation or the last change, as gravitas-run "
        "--events lists them.");
    cls.def(
        "log_line",
        [](GuardedSimulation& g, bool exact) {
            const SimulationLock s(g);
            return logLine(s->world(), exact ? LogNumbers::Exact : LogNumbers::Fixed);
        },
        py::arg("exact") = false,
        "The text output log's line of this moment, as gravitas-run prints it after a step "
        "(\"%.17g\" numbers with exact=True, else \"%f\").");
    cls.def(
        "set_design",
        [](GuardedSimulation& g) {
            const SimulationLock s(g);
            s->setDesign();
        },
        "Makes the current state the design, which save(path, state=\"design\") writes.");
    cls.def(
        "save",
        [](GuardedSimulation& g, const py::object& path, const std::string& state) {
            // Refused before the path is looked at or the lock taken, so a misspelt state never
            // writes a file.
            if (state != "current" && state != "design")
                throw py::value_error("state must be \"current\" or \"design\", not " +
                                      py::repr(py::str(state)).cast<std::string>());
            const std::string file = pathArgument(path);
            const SimulationLock s(g);
            FileOutcome written;
            {
                // Only the GIL is released for the writing; the simulation's lock stays, so no
                // other thread can step the world halfway through the document.
                const py::gil_scoped_release released;
                // Saving the current state is not purely a read: it frames every view that has no
                // camera yet, and those views keep that camera afterwards.
                written = s->save(file, state == "current" ? Simulation::State::Current
                                                           : Simulation::State::Design);
            }
            // Raised after the inner block, because making a Python exception needs the GIL that
            // the block's end takes back.
            if (!written.ok())
                raiseFileError(written.error());
        },
        py::arg("path"), py::arg("state") = "current",
        "Writes the current state or the design as a document with all its sections.");

    module.def(
        "load",
        [](const py::object& path, const py::object& cases, const py::object& caseNumber,
           const py::object& overrides) {
            // The path is converted while the GIL is held; the load then works on a plain string
            // and can run without it. No simulation lock is needed, as no other thread can reach
            // the new object yet.
            const std::string file = pathArgument(path);
            std::string error;
            std::unique_ptr<Simulation> loaded;
            {
                const py::gil_scoped_release released;
                loaded = Simulation::load(file, error);
            }
            if (!loaded)
                raiseFileError(error);
            // The case is set before the notices are reported because applying overrides can add
            // notices of its own. If it throws, the unique_ptr frees the simulation and Python
            // gets nothing.
            setSweepCase(*loaded, cases, caseNumber, overrides);
            // The warnings come before the object is handed over, so a filter that turns them into
            // exceptions makes the load itself fail. Control characters in the path are escaped to
            // keep them out of the message.
            for (const std::string& notice : loaded->notices())
                warn(moduleErrors().documentWarning, escapedControls(file) + ": " + notice);
            auto guarded = std::make_unique<GuardedSimulation>();
            // Only now does the simulation move into its guard; from here on, Python reaches it
            // through the lock alone.
            guarded->simulation = std::move(loaded);
            return guarded;
        },
        py::arg("path"), py::kw_only(), py::arg("cases") = py::none(), py::arg("case") = py::none(),
        py::arg("overrides") = py::tuple(),
        "Opens a document as the application does, with a sweep's case set as gravitas-run "
        "--cases, --case and --set set it; its state is the design. FileError when it or the "
        "table cannot be read, ValueError for a value the document refuses.");
}

} // namespace gravitas
