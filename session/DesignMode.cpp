// The session's design mode: the design kept while the simulation runs from it, and which undo
// history is in force.
#include "Session.h"

#include "BodyListener.h"
#include "DocumentFormat.h"
#include "UndoHistory.h"
#include "View.h"
#include "World.h"

#include <algorithm>
#include <memory>

using namespace gravitas;

namespace {
// Bodies made and destroyed while one lives are no concern of the body list.
class NoBodyListener {
public:
    NoBodyListener() : saved_(bodyListener()) { setBodyListener(nullptr); }
    ~NoBodyListener() { setBodyListener(saved_); }
    NoBodyListener(const NoBodyListener&) = delete;
    NoBodyListener& operator=(const NoBodyListener&) = delete;

private:
    BodyListener* saved_;
};
} // namespace

void Session::storeDesign() {
    stop();
    design_.clear();
    saveDocument(*world_, views_.all(), DocumentSections{}, design_);
    designIdentities_ = identities();
}

void Session::leaveDesignMode() {
    storeDesign();
    editing_ = false;
    history_->dropRun();
    history_->follow(history_->designStack(), false);
    startRun();
    emit designModeChanged(false);
}

void Session::returnToDesign(bool enter) {
    reloadDesign();
    history_->dropRun();
    editing_ = enter;
    history_->follow(history_->designStack(), enter);
    if (!enter)
        startRun();
    emit designModeChanged(enter);
}

void Session::designFromCurrentState() {
    storeDesign();
    history_->adoptInForceAsDesign();
    reloadDesign();
    editing_ = true;
    emit designModeChanged(true);
}

void Session::reloadDesign() {
    stop();
    loadDesignState_(design_);
    takeIdentities(designIdentities_);
}

bool Session::liveStateDiffersFromDesign() const {
    if (editing_)
        return false;
    Dictionary live;
    saveDocument(*world_, views_.all(), DocumentSections{}, live);
    return live != design_;
}

FileOutcome Session::writeDesignFile(const std::string& path, DocumentSections sections) const {
    // The design is loaded into a world of its own, without windows: the views keep the sizes
    // the design stored.
    const NoBodyListener quiet;
    World design;
    std::vector<std::unique_ptr<View>> views;
    DocumentLoadHooks hooks;
    hooks.openView = [&design, &views](const std::string& key, const Dictionary& entry) {
        views.push_back(std::make_unique<View>(design.getNextViewId() - kFirstId));
        loadView(*views.back(), key, entry);
    };
    loadDocument(design, design_, DocumentSections{}, hooks);
    std::vector<const View*> shown;
    for (const std::unique_ptr<View>& view : views)
        shown.push_back(view.get());
    return writeDocumentFile(path, design, shown, sections);
}

void Session::startRun() {
    monitor_.startRunAtFirstStep();
    editsAtLastStep_ = editCount();
}

Identities Session::identities() const {
    return {views_.ids(), world_->nextBodyId, world_->nextViewId};
}

void Session::takeIdentities(const Identities& identities) {
    // A deleted body on a stack may have had the highest id: it is not handed out again.
    world_->nextBodyId = std::max(world_->nextBodyId, identities.nextBodyId);
    if (identities.viewIds.size() != views_.size()) {
        startNewHistory();
        return;
    }
    renumberViews(identities.viewIds);
    world_->nextViewId = std::max(world_->nextViewId, identities.nextViewId);
}
