/*
 * Shows the main view's settings in the palette and writes edited controls back to that view. A
 * table ties most controls to a field of the view; the rows with a null accessor carry only a
 * title, and their controls are read and written by hand. The view is fetched from the session on
 * every call, and without one nothing is shown or stored. A stored edit is followed by a full
 * re-read, so the controls show what the view holds and not what was typed.
 */
#include "ViewWindowController.h"

#include "Angles.h"
#include "NameField.h"
#include "PaletteShell.h"
#include "Session.h"
#include "ui_ViewPalette.h"
#include "Units.h"
#include "View.h"
#include "World.h"

#include <cmath>

using namespace gravitas;

namespace {
// The finite test is needed for infinity, which would pass the comparison with zero. 0.5 is
// accepted; 0, -1 and NaN are not.
bool isVectorScale(double scale) {
    return std::isfinite(scale) && scale > 0.0;
}
} // namespace

ViewWindowController::ViewWindowController(Session& session, PaletteShell& shell, QWidget* parent)
    : PaletteController(session, shell, parent), ui_(std::make_unique<Ui::ViewPalette>()) {
    // Creates the controls, so it has to run before the table below takes their pointers.
    ui_->setupUi(this);
    // The three angles, the view type and the body to track have rules of their own.
    rows_ = {
        {ui_->name, [](View& v) -> PaletteField { return &v.name; }, QT_TR_NOOP("Name")},
        {ui_->cx, [](View& v) -> PaletteField { return &v.cameraPosition.x; },
         QT_TR_NOOP("Camera X")},
        {ui_->cy, [](View& v) -> PaletteField { return &v.cameraPosition.y; },
         QT_TR_NOOP("Camera Y")},
        {ui_->cz, [](View& v) -> PaletteField { return &v.cameraPosition.z; },
         QT_TR_NOOP("Camera Z")},
        {ui_->fx, [](View& v) -> PaletteField { return &v.cameraFocus.x; }, QT_TR_NOOP("Focus X")},
        {ui_->fy, [](View& v) -> PaletteField { return &v.cameraFocus.y; }, QT_TR_NOOP("Focus Y")},
        {ui_->fz, [](View& v) -> PaletteField { return &v.cameraFocus.z; }, QT_TR_NOOP("Focus Z")},
        {ui_->tr, nullptr, QT_TR_NOOP("Roll")},
        {ui_->tp, nullptr, QT_TR_NOOP("Pitch")},
        {ui_->ty, nullptr, QT_TR_NOOP("Yaw")},
        {ui_->trackball,
         [](View& v) -> PaletteField {
             return SwitchField{&v.trackballEnabled, "trackballtrue", "trackballfalse"};
         },
         QT_TR_NOOP("Trackball")},
        {ui_->type, nullptr, QT_TR_NOOP("Tracking")},
        {ui_->bodytotrack, nullptr, QT_TR_NOOP("Tracked Body")},
        {ui_->autodistance, [](View& v) -> PaletteField { return &v.autoDistance; },
         QT_TR_NOOP("Camera Distance")},
        {ui_->gridenable,
         [](View& v) -> PaletteField {
             return SwitchField{&v.gridEnabled, "gridtrue", "gridfalse"};
         },
         QT_TR_NOOP("Grid")},
        {ui_->gridspacing, [](View& v) -> PaletteField { return &v.gridSpacing; },
         QT_TR_NOOP("Grid Spacing")},
        {ui_->gridcolor, [](View& v) -> PaletteField { return &v.gridColor; },
         QT_TR_NOOP("Grid Colour")},
        {ui_->traceenable,
         [](View& v) -> PaletteField {
             return SwitchField{&v.showTraces, "tracetrue", "tracefalse"};
         },
         QT_TR_NOOP("Traces")},
        {ui_->vectors,
         [](View& v) -> PaletteField {
             return SwitchField{&v.showVectors, "vtrue", "vfalse"};
         },
         QT_TR_NOOP("Vectors")},
        {ui_->vectorscale, [](View& v) -> PaletteField { return &v.vectorScale; },
         QT_TR_NOOP("Vector Scale")},
        {ui_->scalebar,
         [](View& v) -> PaletteField {
             return SwitchField{&v.showScaleBar, "scalebartrue", "scalebarfalse"};
         },
         QT_TR_NOOP("Scale Bar")},
        {ui_->labels,
         [](View& v) -> PaletteField {
             return SwitchField{&v.showLabels, "labelstrue", "labelsfalse"};
         },
         QT_TR_NOOP("Labels")},
        {ui_->elapsedtime,
         [](View& v) -> PaletteField {
             return SwitchField{&v.showTime, "timetrue", "timefalse"};
         },
         QT_TR_NOOP("Time")},
        {ui_->axes,
         [](View& v) -> PaletteField {
             return SwitchField{&v.showAxes, "axestrue", "axesfalse"};
         },
         QT_TR_NOOP("Axes")},
    };
    // setValues and beginEdit look controls up in rows_, so the table is complete before the
    // controls are connected.
    connectDataControls();
}

// Defined here because the unique_ptr needs the full Ui::ViewPalette to delete it, and the header
// only declares that class.
ViewWindowController::~ViewWindowController() = default;

void ViewWindowController::becomeVisible() {
    startRefresh();
    getValues();
}

void ViewWindowController::becomeInvisible() {
    stopRefresh();
}

void ViewWindowController::getValues() {
    View* view = session_.mainView();
    if (!view)
        return;
    showRows(rows_, *view);
    // The labels are worked out on each call, so a change of the world's unit system reaches them
    // with the next refresh of the values.
    showUnitLabels(
        {{ui_->cLabel, QT_TRANSLATE_NOOP("Units", "Camera"), Quantity::Length},
         {ui_->fLabel, QT_TRANSLATE_NOOP("Units", "Focus"), Quantity::Length},
         {ui_->autodistanceLabel, QT_TRANSLATE_NOOP("Units", "Distance"), Quantity::Length},
         {ui_->gridspacingLabel, QT_TRANSLATE_NOOP("Units", "Grid spacing"), Quantity::Length},
         {ui_->vectorscaleLabel, QT_TRANSLATE_NOOP("Units", "Vector scale"), Quantity::Time}},
        session_.world().units);
    // The view keeps a rotation and not the three angles, so the numbers shown are derived from
    // it. They can differ from those typed: 370 degrees may come back as 10.
    const Vector angles = view->trackball->rotation.toEulerAngles();
    showDouble(ui_->tr, radiansToDegrees(angles.x));
    showDouble(ui_->tp, radiansToDegrees(angles.y));
    showDouble(ui_->ty, radiansToDegrees(angles.z));
    session_.noteViewName(session_.views().mainId());
    showViewType(*view);
    // An id that matches no body leaves the name field empty.
    const Body* tracked = session_.world().findBody(view->trackBodyId);
    showName(ui_->bodytotrack, tracked ? tracked->name : "");
}

// Tracking a body wins if both switches are set: trackBody and trackCenterOfMass both true still
// select "viewtrackbody". With neither set the type is "viewuserdefined".
void ViewWindowController::showViewType(const View& view) {
    const bool trackBody = view.trackBody;
    const bool trackCom = !trackBody && view.trackCenterOfMass;
    selectOutlet(ui_->type, trackBody  ? "viewtrackbody"
                            : trackCom ? "viewtrackcom"
                                       : "viewuserdefined");
    // The distance can be edited for both kinds of tracking, the body's name only while a body is
    // tracked.
    ui_->autodistance->setEnabled(trackBody || trackCom);
    ui_->bodytotrack->setEnabled(trackBody);
}

// The three angles make one rotation; the view type sets two switches; the body to track is
// found by its name; a vector scale is a positive time.
void ViewWindowController::setValues(QObject* sender) {
    View* view = session_.mainView();
    if (!view)
        return;
    View& v = *view;
    if (sender == ui_->tr || sender == ui_->tp || sender == ui_->ty) {
        // One angle cannot be changed in the rotation alone, so an edit of any of them rebuilds it
        // from all three fields. A new pitch takes roll and yaw as their fields show them.
        v.trackball->rotation.fromEulerAngles(degreesToRadians(doubleValue(ui_->tr)),
                                              degreesToRadians(doubleValue(ui_->tp)),
                                              degreesToRadians(doubleValue(ui_->ty)));
    } else if (sender == ui_->type) {
        // Each choice writes both switches, so that one is set at most. If trackBody stayed true
        // on a change to the centre of mass, showViewType would go on selecting the body.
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
    } else if (sender == ui_->vectorscale && !isVectorScale(doubleValue(ui_->vectorscale))) {
        // A refused scale ends here and never reaches writeRow, so the view keeps its old one. A
        // valid scale fails this condition and is stored by the last branch like any other row.
        shell_.alert(tr("Invalid Vector Scale"),
                     tr("The vector scale must be a positive number, not %1.")
                         .arg(ui_->vectorscale->text()));
    } else if (sender == ui_->bodytotrack) {
        const std::string name = ui_->bodytotrack->text().toStdString();
        // A name that no body has leaves the tracked id as it was, and getValues then shows the
        // name of the body still tracked.
        if (const Body* body = session_.world().findBodyNamed(name.c_str()))
            v.trackBodyId = body->bodyId;
    } else {
        writeRow(rows_, sender, v);
    }
    // Runs after refused edits too, and after a new view type it also enables or disables the
    // distance and body fields.
    getValues();
}

PendingEdit ViewWindowController::beginEdit(QObject* control) {
    const View* view = session_.mainView();
    // The title comes from the control's row, which is why controls without an accessor are in the
    // table as well. A control without a title gets an empty edit.
    const char* title = stepTitle(rows_, control);
    if (!view || !title)
        return {};
    // The row titles are only marked for translation in the table and are translated here. For the
    // roll field of a view named "Main" the text is "Change Roll of Main".
    return beginViewEdit(session_, session_.views().mainId(),
                         tr("Change %1 of %2").arg(tr(title), QString::fromUtf8(view->name)),
                         control->objectName());
}

void ViewWindowController::setCEnabled(bool enabled) {
    // Working from the table means that a control added to rows_ needs no change here.
    setControlsEnabled(enabled, rowControls(rows_));
}
