#pragma once

#include "CollisionLog.h"
#include "Conservation.h"
#include "Dictionary.h"
#include "FileOutcome.h"
#include "LoadedDocument.h"
#include "Overrides.h"
#include "SweepSummary.h"
#include "World.h"
#include "WorldMeasure.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gravitas {

// A world with its view records, its design and its collisions, as the Python module offers
// them: loaded from a document or built body by body, stepped as gravitas-run steps, saved with
// the document rules. Plain C++; the module's bindings add the locking and the arrays.
class Simulation {
public:
    enum class State { Current, Design };

    // An empty world with the defaults and no views; that is its design.
    Simulation();
    // Loads a document as gravitas-run does; null with "FILE: reason" in `error` on failure. The
    // loaded state is the design.
    static std::unique_ptr<Simulation> load(const std::string& path, std::string& error);
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    World& world() { return world_; }
    const World& world() const { return world_; }
    // What the load and the case had to say (limits, values that are not finite), one clause
    // each.
    std::vector<std::string> notices() const { return notices_.all(); }

    // Sets a sweep's case on the state as loaded, as gravitas-run --cases, --case and --set set
    // it: the values of the table's row (read by readCaseTable), then `overrides`. The state is
    // then the design. Stops at the first override that names no body, or a name that several
    // bodies have, the state then half set.
    OverrideOutcome setCase(std::optional<std::uint64_t> caseNumber, const CaseTableRead& table,
                            const std::vector<Override>& overrides);
    // What gravitas-run --summary writes: the case and its values, the measures since the base
    // (as diagnostics() has them) and the wall time since the simulation was made.
    std::string summaryText();

    // The view records, in the document's order.
    std::vector<LoadedView>& views() { return views_; }
    // The view a picture of view `index` shows: views()[index], or for a world without views a
    // view of its own (never saved) for index 0; null when there is none.
    LoadedView* pictureView(std::size_t index);
    // Frames a view that stores no camera around the bodies for a first picture of that size in
    // pixels (its window's size when not positive), as the application frames a window it opens;
    // a view framed once keeps its camera.
    void frameOnFirstUse(LoadedView& view, double width, double height);

    // Makes the current state the design.
    void setDesign();
    // Writes the current state or the design as a document with all its sections.
    FileOutcome save(const std::string& path, State state);

    // `steps` steps; keepGoing() is asked between two steps and ends the run when it says no.
    // Returns the steps taken.
    std::uint64_t step(std::uint64_t steps, const std::function<bool()>& keepGoing);
    // "N of M threads started" when the last step could not start all the threads asked for,
    // once; empty otherwise.
    std::string takeThreadShortfall();

    // To be called after every change that is not a step: the drifts are measured from the
    // state at the next step (or diagnostics), and the collisions logged so far are forgotten.
    void noteEdit() { baseStale_ = true; }
    // The world now, with its drifts since the base and what the collisions changed since then.
    struct Diagnostics {
        WorldMeasure measure;
        Drifts drifts;
        CollisionChanges collisions;
    };
    Diagnostics diagnostics();
    // The collisions since the base, in the order they happened.
    const std::vector<CollisionEvent>& events();

private:
    void takeBaseIfStale();
    // The views that store no camera keep no camera in the design either.
    struct Design {
        Dictionary document;
        std::vector<bool> storesCamera;
    };

    World world_;
    std::vector<LoadedView> views_;
    std::optional<LoadedView> ownView_;
    LoadNotices notices_;
    RunSummary case_; // its case and values only
    std::chrono::steady_clock::time_point made_ = std::chrono::steady_clock::now();
    Design design_;
    CollisionLog log_;
    WorldMeasure base_;
    bool baseStale_ = true;
    std::string shortfall_;
};

} // namespace gravitas
