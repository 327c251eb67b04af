#pragma once

#include "PaletteController.h"

#include <cstdint>
#include <vector>

namespace gravitas {
class Body;
struct ClassicalElements;
class World;
} // namespace gravitas
class QComboBox;
class QLabel;
class QStringListModel;

// The body palette's "Orbit" group: the orbital elements of the body it shows about a primary
// (the heaviest other body, or the one chosen in its pop-up), with mu = G (M + m). The six
// elements that fix the orbit and the place on it are editable: an edit moves the body onto the
// orbit they describe, relative to the primary's position and velocity, as one undo step. The
// period, periapsis and apoapsis are shown only. An element that does not exist reads "unbound",
// "radial" or "undefined". It refreshes when the body palette does.
class OrbitPanel : public PaletteController {
    Q_OBJECT
public:
    OrbitPanel(Session& session, PaletteShell& shell, QWidget* parent);
    ~OrbitPanel() override;

    // The body whose orbit is shown, 0 for none; another body than before starts with the
    // heaviest other body as its primary. Refreshes.
    void showOrbitOf(int bodyId);
    void getValues() override;

signals:
    // An edit moved the body.
    void bodyMoved();

protected:
    void setValues(QObject* sender) override;
    PendingEdit beginEdit(QObject* control) override;

private:
    // The element row of the field, or -1.
    int rowOf(const QObject* control) const;
    gravitas::Body* shownBody() const;
    const gravitas::Body* primaryOf(const gravitas::World& world, const gravitas::Body& body) const;
    // The pop-up lists every body but the shown one, renewed only when the body list changed.
    void listPrimaries(const gravitas::World& world, const gravitas::Body& body);
    void choosePrimary(int index);
    // Moves the body onto the orbit its elements describe with the one given set to the value,
    // or says why not and leaves it as it is.
    bool moveOntoOrbit(gravitas::Body& body, const gravitas::Body& primary,
                       double gravitas::ClassicalElements::*element, double value);
    void showLabels(const gravitas::World& world);
    // Every control, the pop-up included.
    std::vector<QWidget*> controls() const;

    QComboBox* primaryChooser_ = nullptr;
    QStringListModel* primaryNames_ = nullptr;
    std::vector<QLabel*> labels_;
    std::vector<QLineEdit*> fields_;
    int bodyId_ = 0;
    // Chosen in the pop-up; 0 for the heaviest other body.
    int chosenPrimaryId_ = 0;
    // The ids of the pop-up's items, the body they leave out and the list revision they are of.
    std::vector<int> primaryIds_;
    int listedForBodyId_ = 0;
    std::uint64_t listedRevision_ = ~std::uint64_t(0);
};
