/*
 * Keeps a world together with its views, a design snapshot and the base that drifts are measured
 * from. Edits only mark the base stale; the next step, diagnostics, events or summary takes a new
 * one and clears the collision log. The design is held as a document and loaded into a separate
 * world when it is saved, so saving it leaves the running state alone.
 */
#include "Simulation.h"

#include "BodyFraming.h"
#include "DocumentFormat.h"
#include "LogLine.h"
#include "View.h"

namespace gravitas {

namespace {

std::vector<const View*> viewPointers(const std::vector<LoadedView>& views) {
    std::vector<const View*> pointers;
    pointers.reserve(views.size());
    for (const LoadedView& view : views)
        pointers.push_back(view.view.get());
    return pointers;
}

// Frames each view that stores no camera for its window's size, as gravitas-run does before it
// saves.
void frameForSaving(std::vector<LoadedView>& views, const World& world) {
    for (LoadedView& view : views)
        if (!view.storesCamera) {
            frameOpenedView(*view.view, world, view.windowSize.width, view.windowSize.height);
            view.storesCamera = true;
        }
}

} // namespace

Simulation::Simulation() {
    // The world keeps the log's address and the handler captures this, so the object must stay
    // where it was made; its copying is deleted.
    world_.setCollisionLog(&log_);
    world_.setThreadShortfallHandler(
        [this](int started, int asked) { shortfall_ = threadShortfallText(started, asked); });
    setDesign();
}

std::unique_ptr<Simulation> Simulation::load(const std::string& path, std::string& error) {
    auto simulation = std::make_unique<Simulation>();
    LoadedDocument loaded = loadDocumentAndViews(path, simulation->world_);
    if (!loaded.outcome.ok()) {
        error = loaded.outcome.error();
        return nullptr;
    }
    simulation->views_ = std::move(loaded.views);
    simulation->notices_ = std::move(loaded.notices);
    simulation->setDesign();
    simulation->noteEdit();
    return simulation;
}

OverrideOutcome Simulation::setCase(std::optional<std::uint64_t> caseNumber,
                                    const CaseTableRead& table,
                                    const std::vector<Override>& overrides) {
    case_.caseNumber = caseNumber;
    case_.tableColumns = table.columns;
    case_.seed = table.seed;
    // The table's values come first and the caller's after them, and they are applied in that
    // order.
    case_.overrides = table.overrides;
    case_.overrides.insert(case_.overrides.end(), overrides.begin(), overrides.end());
    const OverrideOutcome applied = applyOverrides(world_, case_.overrides, notices_);
    setDesign();
    noteEdit();
    return applied;
}

std::string Simulation::summaryText() {
    takeBaseIfStale();
    // A copy is filled in, so case_ keeps only the case and its values.
    RunSummary summary = case_;
    measureRun(summary, base_, *world_.measure(), log_);
    summary.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - made_).count();
    return summaryTableText(summary, world_.units);
}

LoadedView* Simulation::pictureView(std::size_t index) {
    if (index < views_.size())
        return &views_[index];
    // With two views, index 2 gives null; with none, index 0 goes on to the view made below and
    // index 1 gives null.
    if (!views_.empty() || index != 0)
        return nullptr;
    if (!ownView_)
        ownView_ = LoadedView{std::make_unique<View>(1), ViewSize{}, false};
    return &*ownView_;
}

void Simulation::frameOnFirstUse(LoadedView& view, double width, double height) {
    if (view.storesCamera)
        return;
    if (width <= 0.0 || height <= 0.0) {
        width = view.windowSize.width;
        height = view.windowSize.height;
    }
    frameOpenedView(*view.view, world_, width, height);
    view.storesCamera = true;
}

void Simulation::setDesign() {
    saveDocument(world_, viewPointers(views_), DocumentSections{}, design_.document);
    design_.storesCamera.clear();
    for (const LoadedView& view : views_)
        design_.storesCamera.push_back(view.storesCamera);
}

FileOutcome Simulation::save(const std::string& path, State state) {
    if (state == State::Current) {
        frameForSaving(views_, world_);
        return writeDocumentFile(path, world_, viewPointers(views_), DocumentSections{});
    }
    // The design is written as the application writes it: loaded into a world of its own.
    World design;
    LoadedDocument loaded = loadDocumentAndViews(design_.document, design);
    // The flags noted by setDesign are put back, so a view that had no camera then is framed
    // around the design's bodies.
    for (std::size_t i = 0; i < loaded.views.size() && i < design_.storesCamera.size(); ++i)
        loaded.views[i].storesCamera = design_.storesCamera[i];
    frameForSaving(loaded.views, design);
    return writeDocumentFile(path, design, viewPointers(loaded.views), DocumentSections{});
}

std::uint64_t Simulation::step(std::uint64_t steps, const std::function<bool()>& keepGoing) {
    // The base has to be taken before the first step, or that step's drift would be lost.
    takeBaseIfStale();
    std::uint64_t taken = 0;
    while (taken < steps) {
        world_.step();
        ++taken;
        // For 3 steps keepGoing is asked after the first and the second, not after the last.
        if (taken < steps && !keepGoing())
            break;
    }
    return taken;
}

std::string Simulation::takeThreadShortfall() {
    return std::exchange(shortfall_, std::string());
}

void Simulation::takeBaseIfStale() {
    if (!baseStale_)
        return;
    base_ = *world_.measure();
    log_.clear();
    baseStale_ = false;
}

Simulation::Diagnostics Simulation::diagnostics() {
    takeBaseIfStale();
    Diagnostics d;
    d.measure = *world_.measure();
    d.collisions = log_.changes();
    d.drifts = driftsFrom(base_, d.measure, d.collisions);
    return d;
}

const std::vector<CollisionEvent>& Simulation::events() {
    takeBaseIfStale();
    return log_.events();
}

} // namespace gravitas
