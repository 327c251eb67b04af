#pragma once

#include <QMainWindow>

#include <optional>

class Controller;
class QLabel;
class QMdiArea;

// The one main window, titled by the current document: menu bar, status bar and the MDI area of
// view windows. A document file dropped on it opens; closing it asks the "Command Confirmation"
// question while the document is modified, and keeps the window layout.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Controller& controller);

    QMdiArea* mdiArea() const { return mdi_; }
    void showStatus(const QString& text);
    // The conservation monitor: the run's relative energy drift, coloured by how far it can be
    // trusted; empty without a run.
    void showConservation(std::optional<double> energyDrift);
    QLabel* conservationLabel() const { return conservation_; }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    Controller& controller_;
    QMdiArea* mdi_;
    QLabel* status_;
    QLabel* conservation_;
};
