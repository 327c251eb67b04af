/*
 * Stands in for the application when palettes are tested by themselves: it owns a world, a run
 * monitor and one optional view, and implements both host interfaces on top of them. Requests a
 * test may want to look at are kept in public members, a deletion acts on the world, and many
 * other calls do nothing or give a fixed answer. Resetting view plays the state without a view
 * window.
 */
#pragma once

#include "PaletteHost.h"
#include "RunMonitor.h"
#include "SessionState.h"
#include "UndoHost.h"
#include "View.h"
#include "World.h"

#include <QStringList>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A palette host on a world and a main view of its own, recording what the palettes ask of it.
class FakePaletteHost : public PaletteHost, public UndoHost {
public:
    gravitas::World w;
    // The main view; null stands for no view window.
    std::unique_ptr<gravitas::View> view = std::make_unique<gravitas::View>(1);
    // Raised by noteChange alone; deleteBody and the other methods leave it as it is.
    std::uint64_t changes = 0;
    std::vector<float> speeds;
    std::vector<std::pair<int, std::string>> renames;
    QStringList alerts;
    std::vector<std::string> titles;
    // The undo steps recorded, in order.
    std::vector<std::unique_ptr<QUndoCommand>> steps;

    gravitas::World& world() override { return w; }
    gravitas::View* mainView() override { return view.get(); }
    // The main view's window id.
    static constexpr int kViewId = 1;
    int mainViewId() const override { return view ? kViewId : 0; }
    void retitleMainView(const QString&) override {}
    std::uint64_t changeCount() const override { return changes; }
    void noteChange() override { ++changes; }
    bool running() const override { return false; }
    bool editing() const override { return false; }
    void toggleSim() override {}
    void stepSim() override {}
    void edit() override {}
    void newBody() override {}
    void setWorldSpeed(float milliseconds) override { speeds.push_back(milliseconds); }
    void deleteBody(int bodyId) override { w.deleteBody(bodyId); }
    UndoHost& undoHost() override { return *this; }
    // Takes ownership of the command and stores it without running it. Null is dropped, so record
    // adds no empty entries to steps.
    void record(std::unique_ptr<QUndoCommand> command) override {
        if (command)
            steps.push_back(std::move(command));
    }
    // Without a view, mainViewId is 0 and an id of 0 does match, but view.get() is then null as
    // well.
    gravitas::View* findView(int viewId) override {
        return viewId == mainViewId() ? view.get() : nullptr;
    }
    void bodiesRearranged() override {}
    void viewEdited(gravitas::View&) override {}
    void worldEdited() override {}
    SessionState captureSession() override { return {}; }
    void restoreSession(const SessionState&) override {}
    // Only notes the request and leaves the body's name as it was. The text is copied, because a
    // string_view does not keep its characters alive.
    void worldRenameBody(gravitas::Body& body, std::string_view newName) override {
        renames.emplace_back(body.bodyId, std::string(newName));
    }
    const std::vector<std::string>& bodyList() const override { return titles; }
    // Stays at 0 even when a test changes titles.
    std::uint64_t bodyListRevision() const override { return 0; }
    void selectBodyNamed(const std::string&) override {}
    void circularOrbitFromMenu() override {}
    void zeroTotalMomentumFromMenu() override {}
    void centreOfMassToOriginFromMenu() override {}
    void alert(const QString& title, const QString&) override { alerts << title; }
    std::optional<std::string> logFilePanel() override { return std::nullopt; }
    std::optional<std::string> tableFilePanel(const QString&) override { return std::nullopt; }
    gravitas::RunMonitor& runMonitor() override { return monitor; }
    gravitas::RunMonitor monitor;
    void reportWriteFailure(const gravitas::FileOutcome&, const QString&) override {}
};
