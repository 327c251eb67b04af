#pragma once

#include <QMainWindow>

class QLabel;
class QMdiArea;

// The one main window, titled by the current document: menu bar, status bar and the MDI area of
// view windows. It says when a local file is dropped on it and when it is asked to close.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow();

    QMdiArea* mdiArea() const { return mdi_; }
    void showStatus(const QString& text);
    QString statusText() const;
    // Whether the current document has changes not saved; the title's modified mark shows it.
    void setDocumentModified(bool modified);

signals:
    // Sent once the drag-and-drop exchange has finished, so that a receiver may ask modally.
    void fileDropped(const QString& path);
    // The window is asked to close; a receiver that refuses ignores the event. Accepted, the
    // window closes.
    void closeRequested(QCloseEvent* event);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QMdiArea* mdi_;
    bool documentModified_ = false;
    QLabel* status_;
};
