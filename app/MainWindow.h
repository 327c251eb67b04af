#pragma once

#include <QMainWindow>

class Controller;
class QLabel;
class QMdiArea;

// The one main window, "Gravitas": menu bar, status bar and the MDI area of view windows. A
// document file dropped on it opens; closing it asks the "Command Confirmation" question.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Controller& controller);

    QMdiArea* mdiArea() const { return mdi_; }
    void showStatus(const QString& text);
    QString statusText() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    Controller& controller_;
    QMdiArea* mdi_;
    QLabel* status_;
};
