#pragma once

#include "PaletteController.h"
#include "PaletteHooks.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gravitas {
class Body;
}
class OrbitPanel;
class QLineEdit;
class QListView;
class QSortFilterProxyModel;
class QStringListModel;
namespace Ui {
class BodyPalette;
}

// The body palette: name, position, velocity, acceleration, mass, radius, colour and display
// switches of the body selected in the main view window, which it can also delete, and its orbit.
class BodyWindowController : public PaletteController, public RefreshingPalette {
    Q_OBJECT
public:
    explicit BodyWindowController(Session& session, PaletteShell& shell, QWidget* parent = nullptr);
    ~BodyWindowController() override;

    void becomeVisible() override;
    void becomeInvisible() override;
    void getValues() override;
    void setCEnabled(bool enabled);
    void clickDelete();
    // Brings the list of all bodies forward, its filter ready for typing.
    void showBodyList();

signals:
    // The body helpers of its buttons, on the main view's selected body, which the application
    // carries out.
    void circularOrbitRequested();
    void zeroTotalMomentumRequested();
    void centreOfMassToOriginRequested();

protected:
    void setValues(QObject* sender) override;
    PendingEdit beginEdit(QObject* control) override;

private:
    // The body selected in the main view window, or null.
    gravitas::Body* selectedBody() const;
    // The body whose values the controls show, or null: edits go to it.
    gravitas::Body* shownBody() const;

    // The list of every body, filtered by a text; choosing a row selects that body.
    void addBodyList();
    void refreshBodyList();
    void chooseFromBodyList(const QModelIndex& index);

    std::unique_ptr<Ui::BodyPalette> ui_;
    // The body's fields; its name goes through the session.
    std::vector<PaletteRow<gravitas::Body>> rows_;
    int shownBodyId_ = 0;
    OrbitPanel* orbit_ = nullptr;
    QLineEdit* bodyListFilter_ = nullptr;
    QListView* bodyListView_ = nullptr;
    QStringListModel* bodyListModel_ = nullptr;
    QSortFilterProxyModel* bodyListFiltered_ = nullptr;
    // The titles the list shows, and the session's list revision they were taken at.
    std::vector<std::string> listedTitles_;
    std::uint64_t listedRevision_ = ~std::uint64_t(0);
};
