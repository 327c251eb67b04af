#pragma once

#include "PaletteController.h"
#include "PaletteHooks.h"

#include <memory>

class Body;
namespace Ui {
class BodyPalette;
}

// The body palette: name, position, velocity, acceleration, mass, radius, colour and display
// switches of the body selected in the main view window, which it can also delete.
class BodyWindowController : public PaletteController, public RefreshingPalette {
    Q_OBJECT
public:
    explicit BodyWindowController(Controller& controller, QWidget* parent = nullptr);
    ~BodyWindowController() override;

    void becomeVisible() override;
    void becomeInvisible() override;
    void getValues() override;
    void setCEnabled(bool enabled);
    void clickDelete();

protected:
    void setValues(QObject* sender) override;

private:
    // The body selected in the main view window, or null.
    Body* selectedBody() const;
    // The body whose values the controls show, or null: edits go to it.
    Body* shownBody() const;

    std::unique_ptr<Ui::BodyPalette> ui_;
    int shownBodyId_ = 0;
};
