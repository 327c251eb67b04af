/*
 * Makes the palettes, puts each into its dock and ties their requests to the controller. They
 * share one session and one shell, given to their constructors. What a palette asks for by signal
 * goes either to a slot of the controller or to a menu item, so the menus must be built before
 * this runs.
 */
#include "InstallPalettes.h"

#include "BodyWindowController.h"
#include "Controller.h"
#include "GraphsWindowController.h"
#include "PaletteWindows.h"
#include "SimulationWindowController.h"
#include "TextOutputController.h"
#include "ViewWindowController.h"

#include <QAction>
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
    QObject::connect(simulation, &SimulationWindowController::runOrStopRequested, &controller,
                     &Controller::runOrStopFromView);
    controller.paletteWindows()
        .dock(PaletteWindows::Palette::Simulation)
        ->setScrolledPalette(simulation);
    hooks.simulation = simulation;
    auto* view = new ViewWindowController(session, shell);
    controller.paletteWindows().dock(PaletteWindows::Palette::View)->setScrolledPalette(view);
    hooks.view = view;
    auto* body = new BodyWindowController(session, shell);
    // These requests trigger the menu items instead of calling the commands, so palette and menu
    // take the same path, and an item disabled with setEnabled stops the palette's request too.
    // The item pointers are read once, here.
    QObject::connect(body, &BodyWindowController::circularOrbitRequested,
                     controller.menus().menuCircularOrbit, &QAction::trigger);
    QObject::connect(body, &BodyWindowController::zeroTotalMomentumRequested,
                     controller.menus().menuZeroMomentum, &QAction::trigger);
    QObject::connect(body, &BodyWindowController::centreOfMassToOriginRequested,
                     controller.menus().menuCentreToOrigin, &QAction::trigger);
    controller.paletteWindows().dock(PaletteWindows::Palette::Body)->setScrolledPalette(body);
    hooks.body = body;
    // The one connection that runs the other way: the controller asks and the palette answers.
    QObject::connect(&controller, &Controller::bodyListRequested, body,
                     &BodyWindowController::showBodyList);
    auto* text = new TextOutputController(session, shell);
    controller.paletteWindows().dock(PaletteWindows::Palette::Text)->setWidget(text);
    hooks.text = text;
    auto* graphs = new GraphsWindowController(session, shell);
    controller.paletteWindows().dock(PaletteWindows::Palette::Graphs)->setWidget(graphs);
    hooks.graphs = graphs;
    // Handed over once complete, so the controller gets the whole set in one call.
    controller.setPalettes(hooks);
}
