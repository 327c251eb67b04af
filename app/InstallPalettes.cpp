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
    Session& session = controller.session();
    PaletteShell& shell = controller.paletteShell();
    auto* simulation = new SimulationWindowController(session, shell);
    QObject::connect(simulation, &SimulationWindowController::designModeRequested, &controller,
                     &Controller::edit);
    QObject::connect(simulation, &SimulationWindowController::newBodyRequested, &controller,
                     &Controller::newBody);
    controller.simPaletteDock()->setWidget(simulation);
    hooks.simulation = simulation;
    auto* view = new ViewWindowController(session, shell);
    controller.viewPaletteDock()->setWidget(view);
    hooks.view = view;
    auto* body = new BodyWindowController(session, shell);
    QObject::connect(body, &BodyWindowController::circularOrbitRequested, &controller,
                     &Controller::circularOrbitFromMenu);
    QObject::connect(body, &BodyWindowController::zeroTotalMomentumRequested, &controller,
                     &Controller::zeroTotalMomentumFromMenu);
    QObject::connect(body, &BodyWindowController::centreOfMassToOriginRequested, &controller,
                     &Controller::centreOfMassToOriginFromMenu);
    controller.bodyPaletteDock()->setWidget(body);
    hooks.body = body;
    QObject::connect(&controller, &Controller::bodyListRequested, body,
                     &BodyWindowController::showBodyList);
    auto* text = new TextOutputController(session, shell);
    controller.textPaletteDock()->setWidget(text);
    hooks.text = text;
    auto* graphs = new GraphsWindowController(session, shell);
    controller.graphsPaletteDock()->setWidget(graphs);
    hooks.graphs = graphs;
    controller.setPalettes(hooks);
}
