// The controller's conversions between the live state and a document dictionary.
#include "Controller.h"

#include "DocumentFormat.h"
#include "GravitasGL.h"
#include "GravitasGLWindowController.h"
#include "View.h"

void Controller::saveCurrentStateToDict(Dictionary& dict, bool getBodies, bool getViews,
                                        bool getSim) {
    stopSim();
    std::vector<const View*> views;
    for (const GravitasGLWindowController* window : viewWindows_)
        views.push_back(window->AGLview()->view());
    saveDocument(*w_, views, DocumentSections{getBodies, getViews, getSim}, dict);
}

void Controller::loadToCurrentStateFromDict(const Dictionary& dict, bool getBodies, bool getViews,
                                            bool getSim) {
    resetSim();
    DocumentLoadHooks hooks;
    hooks.renameBody = [this](Body& body, const std::string& name) { worldRenameBody(body, name); };
    hooks.openView = [this](const std::string& key, const Dictionary& entry) {
        GravitasGLWindowController* window = newWindow();
        View& view = *window->AGLview()->view();
        const ViewSize size = loadView(view, key, entry);
        setWindowTitleAndMinSize(window, QString::fromUtf8(view.name));
        window->setContentSize(QSize(int(size.width), int(size.height)));
    };
    loadDocument(*w_, dict, DocumentSections{getBodies, getViews, getSim}, hooks);
    noteChange();
}
