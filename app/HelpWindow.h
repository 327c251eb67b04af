#pragma once

#include "Examples.h"

#include <QWidget>

class QTextBrowser;

enum class HelpPage { KeyboardAndMouse, GettingStarted, About };

// A window of help text: the keys and mouse actions of the views, a first walk through the
// program with links that open the examples, and what the program is made of. Not modal.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    void showPage(HelpPage page, const QList<Example>& examples);
    HelpPage page() const { return page_; }
    QTextBrowser* browser() const { return browser_; }

signals:
    // A link to an example was followed.
    void exampleChosen(const QString& path);

private:
    QTextBrowser* browser_;
    HelpPage page_ = HelpPage::KeyboardAndMouse;
    QList<Example> examples_;
};
