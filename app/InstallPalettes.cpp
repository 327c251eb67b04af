/*
 * Builds the controller's palette contents and wires them in. Each palette is created with the
 * controller and set as the widget of its dock, which takes ownership of it, so nothing is deleted
 * here. The pointers gathered in hooks are handed over in a single call at the end, once the docks
 * are filled.
 */
#include "InstallPalettes.h"

#include "BodyWindowController.h"
#include "Controller.h"
#include "GraphsWindowController.h"
#include "SimulationWindowController.h"
#include "TextOutputController.h"
#include "ViewWindowController.h"

#include <QDockWidget>

void installPalettes(Controller& controller) {
    PaletteHooks hooks;
    auto* simulation = new SimulationWindowController(controller);
    controller.simPaletteDock()->setWidget(simulation);
    hooks.simulation = simulation;
    auto* view = new ViewWindowController(controller);
    controller.viewPaletteDock()->setWidget(view);
    hooks.view = view;
    auto* body = new BodyWindowController(controller);
    controller.bodyPaletteDock()->setWidget(body);
    hooks.body = body;
    QObject::connect(&controller, &Controller::bodyListRequested, body,
                     &BodyWindowController::showBodyList);
    auto* text = new TextOutputController(controller);
    controller.textPaletteDock()->setWidget(text);
    hooks.text = text;
    auto* graphs = new GraphsWindowController(controller);
    controller.graphsPaletteDock()->setWidget(graphs);
    hooks.graphs = graphs;
    controller.setPalettes(hooks);
}
