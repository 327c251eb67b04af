// The controller's conversions between the live state and a document dictionary.
#include "Controller.h"

#include "World.h"

#include "BodyFraming.h"
#include "DocumentFormat.h"
#include "GravitasGL.h"
#include "GravitasGLWindowController.h"
#include "View.h"

#include <QPointer>

using namespace gravitas;

void Controller::saveCurrentStateToDict(Dictionary& dict, bool getBodies, bool getViews,
                                        bool getSim) {
    session_.stop();
    saveDocument(session_.world(), session_.views().all(),
                 DocumentSections{getBodies, getViews, getSim}, dict);
}

LoadNotices Controller::loadToCurrentStateFromDict(const Dictionary& dict, bool getBodies,
                                                   bool getViews, bool getSim) {
    const QuietChanges quiet(*this);
    resetSim();
    DocumentLoadHooks hooks;
    hooks.renameBody = [this](Body& body, const std::string& name) {
        session_.renameBody(body, name);
    };
    // Views that store no camera are framed around the bodies once all are loaded.
    QList<QPointer<GravitasGLWindowController>> unframed;
    hooks.openView = [this, &unframed](const std::string& key, const Dictionary& entry) {
        GravitasGLWindowController* window = newWindow();
        View& view = *window->AGLview()->view();
        const ViewSize size = loadView(view, key, entry);
        ViewWindows::setTitleAndMinSize(window, QString::fromUtf8(view.name));
        window->setContentSize(QSize(int(size.width), int(size.height)));
        if (!storesCamera(entry))
            unframed.append(window);
    };
    const LoadNotices notices =
        loadDocument(session_.world(), dict, DocumentSections{getBodies, getViews, getSim}, hooks);
    for (GravitasGLWindowController* window : unframed) {
        if (!window)
            continue;
        // Framed for the size the window got, which the screen may have made smaller than the
        // stored one; the next frame finds the trackball at that size already.
        const GravitasGL* viewport = window->AGLview();
        frameOpenedView(*viewport->view(), session_.world(), viewport->width(), viewport->height());
    }
    session_.noteChange();
    return notices;
}
