#include "ViewWindowController.h"

#include "Angles.h"
#include "NameField.h"
#include "PaletteHost.h"
#include "ui_ViewPalette.h"
#include "View.h"
#include "World.h"

ViewWindowController::ViewWindowController(PaletteHost& host, QWidget* parent)
    : PaletteController(host, parent), ui_(std::make_unique<Ui::ViewPalette>()) {
    ui_->setupUi(this);
    connectDataControls();
}

ViewWindowController::~ViewWindowController() = default;

void ViewWindowController::becomeVisible() {
    startRefresh();
    getValues();
}

void ViewWindowController::becomeInvisible() {
    stopRefresh();
}

void ViewWindowController::getValues() {
    View* view = host_.mainView();
    if (!view)
        return;
    showName(ui_->name, view->name);
    showDouble(ui_->gridspacing, view->gridSpacing);
    showDouble(ui_->cx, view->cameraPosition.x);
    showDouble(ui_->cy, view->cameraPosition.y);
    showDouble(ui_->cz, view->cameraPosition.z);
    showDouble(ui_->fx, view->cameraFocus.x);
    showDouble(ui_->fy, view->cameraFocus.y);
    showDouble(ui_->fz, view->cameraFocus.z);
    const Vector angles = view->trackball->rotation.toEulerAngles();
    showDouble(ui_->tr, radiansToDegrees(angles.x));
    showDouble(ui_->tp, radiansToDegrees(angles.y));
    showDouble(ui_->ty, radiansToDegrees(angles.z));
    showDouble(ui_->autodistance, view->autoDistance);
    selectOutlet(ui_->trackball, view->trackballEnabled ? "trackballtrue" : "trackballfalse");
    selectOutlet(ui_->gridenable, view->gridEnabled ? "gridtrue" : "gridfalse");
    selectOutlet(ui_->traceenable, view->showTraces ? "tracetrue" : "tracefalse");
    selectOutlet(ui_->vectors, view->showVectors ? "vtrue" : "vfalse");
    showColor(ui_->gridcolor, view->gridColor);
    host_.retitleMainView(QString::fromUtf8(view->name));
    showViewType(*view);
    const Body* tracked = host_.world().findBody(view->trackBodyId);
    showName(ui_->bodytotrack, tracked ? tracked->name : "");
}

void ViewWindowController::showViewType(const View& view) {
    const bool trackBody = view.trackBody;
    const bool trackCom = !trackBody && view.trackCenterOfMass;
    selectOutlet(ui_->type, trackBody  ? "viewtrackbody"
                            : trackCom ? "viewtrackcom"
                                       : "viewuserdefined");
    ui_->autodistance->setEnabled(trackBody || trackCom);
    ui_->bodytotrack->setEnabled(trackBody);
}

void ViewWindowController::setValues(QObject* sender) {
    View* view = host_.mainView();
    if (!view)
        return;
    View& v = *view;
    if (sender == ui_->cx)
        v.cameraPosition.x = doubleValue(ui_->cx);
    else if (sender == ui_->cy)
        v.cameraPosition.y = doubleValue(ui_->cy);
    else if (sender == ui_->cz)
        v.cameraPosition.z = doubleValue(ui_->cz);
    else if (sender == ui_->fx)
        v.cameraFocus.x = doubleValue(ui_->fx);
    else if (sender == ui_->fy)
        v.cameraFocus.y = doubleValue(ui_->fy);
    else if (sender == ui_->fz)
        v.cameraFocus.z = doubleValue(ui_->fz);
    else if (sender == ui_->trackball)
        takeSwitch(ui_->trackball, "trackballtrue", "trackballfalse", v.trackballEnabled);
    else if (sender == ui_->tr || sender == ui_->tp || sender == ui_->ty)
        v.trackball->rotation.fromEulerAngles(degreesToRadians(doubleValue(ui_->tr)),
                                              degreesToRadians(doubleValue(ui_->tp)),
                                              degreesToRadians(doubleValue(ui_->ty)));
    else if (sender == ui_->gridenable)
        takeSwitch(ui_->gridenable, "gridtrue", "gridfalse", v.gridEnabled);
    else if (sender == ui_->traceenable)
        takeSwitch(ui_->traceenable, "tracetrue", "tracefalse", v.showTraces);
    else if (sender == ui_->vectors)
        takeSwitch(ui_->vectors, "vtrue", "vfalse", v.showVectors);
    else if (sender == ui_->gridspacing)
        v.gridSpacing = doubleValue(ui_->gridspacing);
    else if (sender == ui_->gridcolor)
        takeColor(ui_->gridcolor, v.gridColor);
    else if (sender == ui_->name) {
        if (const auto name = typedName(ui_->name))
            setNameField(v.name, *name);
    } else if (sender == ui_->type) {
        if (isSelected(ui_->type, "viewtrackcom")) {
            v.trackCenterOfMass = true;
            v.trackBody = false;
        } else if (isSelected(ui_->type, "viewuserdefined")) {
            v.trackCenterOfMass = false;
            v.trackBody = false;
        } else if (isSelected(ui_->type, "viewtrackbody")) {
            v.trackBody = true;
            v.trackCenterOfMass = false;
        }
    } else if (sender == ui_->bodytotrack) {
        const std::string name = ui_->bodytotrack->text().toStdString();
        if (const Body* body = host_.world().findBodyNamed(name.c_str()))
            v.trackBodyId = body->bodyId;
    } else if (sender == ui_->autodistance)
        v.autoDistance = doubleValue(ui_->autodistance);
    getValues();
}

void ViewWindowController::setCEnabled(bool enabled) {
    setControlsEnabled(enabled,
                       {ui_->cx, ui_->cy, ui_->cz, ui_->fx, ui_->fy, ui_->fz, ui_->gridcolor,
                        ui_->gridenable, ui_->gridspacing, ui_->name, ui_->tp, ui_->tr,
                        ui_->trackball, ui_->ty, ui_->type, ui_->traceenable, ui_->vectors,
                        ui_->bodytotrack, ui_->autodistance});
}
