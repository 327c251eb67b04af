#pragma once

#include <QDockWidget>

// A palette window. Only a close (its close box, a close event) counts as the user hiding it:
// visibilityChanged also fires when another tab of a docked group is chosen.
class PaletteDock : public QDockWidget {
    Q_OBJECT
public:
    PaletteDock(const QString& title, const QString& objectName, QWidget* parent);

signals:
    void closedByUser();

protected:
    void closeEvent(QCloseEvent* event) override;
};
