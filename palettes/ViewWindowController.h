#pragma once

#include "PaletteController.h"
#include "PaletteHooks.h"

#include <memory>
#include <vector>

namespace gravitas {
class View;
}
namespace Ui {
class ViewPalette;
}

// The view palette: the camera, trackball angles in degrees, view type, grid, display switches,
// overlays and name of the main view window's view.
class ViewWindowController : public PaletteController, public ViewPalette {
    Q_OBJECT
public:
    explicit ViewWindowController(Session& session, PaletteShell& shell, QWidget* parent = nullptr);
    ~ViewWindowController() override;

    void becomeVisible() override;
    void becomeInvisible() override;
    void setCEnabled(bool enabled) override;
    void getValues() override;

protected:
    void setValues(QObject* sender) override;
    PendingEdit beginEdit(QObject* control) override;

private:
    void showViewType(const gravitas::View& view);

    std::unique_ptr<Ui::ViewPalette> ui_;
    // The view's fields; the angles, the view type and the body to track have rules of their
    // own.
    std::vector<PaletteRow<gravitas::View>> rows_;
};
