#pragma once

#include "FileOutcome.h"
#include "UndoCommands.h"
#include "Vector.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gravitas {
class Body;
}
namespace gravitas {
class RunMonitor;
}
class UndoHost;
namespace gravitas {
class View;
}
namespace gravitas {
class World;
}

struct WorldTotals {
    double energy;
    gravitas::Vector momentum;
};

// What the palettes need from the application around them: the model they show and edit, the
// main view, the run and design commands of their buttons, and the few questions and reports
// they cannot answer themselves. The application implements it; tests implement it with a world
// of their own.
class PaletteHost {
public:
    virtual gravitas::World& world() = 0;
    // The view of the main view window, or null when no view window is open.
    virtual gravitas::View* mainView() = 0;
    // The id of the main view window, or 0.
    virtual int mainViewId() const = 0;
    // Titles the main view window after its view's name, as typed; nothing without one.
    virtual void retitleMainView(const QString& title) = 0;

    // Counts the changes the views must show; a palette edit notes one.
    virtual std::uint64_t changeCount() const = 0;
    virtual void noteChange() = 0;

    // Every palette edit of the world goes through here: an application that steps the world
    // elsewhere applies it between two steps. At once by default.
    virtual void editWorld(const std::function<void(gravitas::World&)>& change) { change(world()); }

    // The world's total energy and momentum. An application that steps the world elsewhere may
    // answer with those of a recent state, computed beside the steps, or none until it has them.
    virtual std::optional<WorldTotals> worldTotals();
    // The bodies' accelerations are being computed elsewhere for the world as it is now: the
    // ones they hold are out of date. Never by default.
    virtual bool accelerationsPending() const { return false; }

    virtual bool running() const = 0;
    virtual bool editing() const = 0;
    virtual void toggleSim() = 0;
    virtual void stepSim() = 0;
    // Enters or leaves design mode.
    virtual void edit() = 0;
    virtual void newBody() = 0;
    // Stores the world's milliseconds per update, clamped, and runs at that speed from now on.
    virtual void setWorldSpeed(float milliseconds) = 0;

    // Deletes the body, as an undoable step.
    virtual void deleteBody(int bodyId) = 0;
    // The model the undo commands of palette edits work on, and the stack that takes them (a null
    // command is none).
    virtual UndoHost& undoHost() = 0;
    virtual void record(std::unique_ptr<QUndoCommand> command) = 0;

    // The only way a body's name changes (the body menu follows it).
    virtual void worldRenameBody(gravitas::Body& body, std::string_view newName) = 0;
    // Every body's title in creation order, and a count that moves whenever it may have changed.
    virtual const std::vector<std::string>& bodyList() const = 0;
    virtual std::uint64_t bodyListRevision() const = 0;
    // Selects the first body of that name in the main view.
    virtual void selectBodyNamed(const std::string& title) = 0;
    // The body commands the body palette offers as buttons, on the main view's selected body.
    virtual void circularOrbitFromMenu() = 0;
    virtual void zeroTotalMomentumFromMenu() = 0;
    virtual void centreOfMassToOriginFromMenu() = 0;

    // A modal alert with one "OK" button.
    virtual void alert(const QString& title, const QString& message) = 0;
    // The "Save Log" panel: the file chosen, in the file system's encoding (".tsv" added to a
    // name without an extension), or none when cancelled.
    virtual std::optional<std::string> logFilePanel() = 0;
    // A save panel for a table of comma-separated values: the file chosen, ending in ".csv",
    // or none when cancelled.
    virtual std::optional<std::string> tableFilePanel(const QString& title) = 0;
    // The run's samples, drifts and collisions, and whether a collision stops it.
    virtual gravitas::RunMonitor& runMonitor() = 0;

    // Reports a failed write ("FILE: reason") of the named thing; nothing on success.
    virtual void reportWriteFailure(const gravitas::FileOutcome& written, const QString& what) = 0;

protected:
    ~PaletteHost() = default;
};
