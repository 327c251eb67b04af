/*
 * Builds the help pages as HTML and shows them in a text browser inside a window of their own.
 * showPage keeps the page and the example list, then fills the browser with the page asked for. A
 * link to an example carries a position in that list, not a path; a click on it looks the position
 * up in the kept list and emits the path found there. The kept list must therefore be the one the
 * page was built from, which showPage sees to by setting both in one call.
 */
#include "HelpWindow.h"

#include "AboutText.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Pairs of an action and its effect, in the order the page shows them. QT_TRANSLATE_NOOP only
// marks a text for the translation files and leaves the literal as it is; keysPage looks the
// translation up later, so the context named here must stay the one HelpWindow::tr searches. The
// texts go into the page as HTML without escaping, which is why the arrow of a menu path is
// written as an entity; a bare less-than sign or ampersand in a new row would be read as markup.
const char* const kKeys[][2] = {
    {QT_TRANSLATE_NOOP("HelpWindow", "Left drag"),
     QT_TRANSLATE_NOOP("HelpWindow", "Turn the view (a virtual trackball)")},
    {QT_TRANSLATE_NOOP("HelpWindow", "Left click"),
     QT_TRANSLATE_NOOP("HelpWindow",
                       "Select the body under the pointer, the front one where bodies overlap "
                       "(earlier versions chose the one behind); on empty space, clear the "
                       "selection")},
    {QT_TRANSLATE_NOOP("HelpWindow", "Right drag up or down, or Ctrl + left drag"),
     QT_TRANSLATE_NOOP(
         "HelpWindow",
         "Move the camera and its focus forwards or backwards along the line of sight")},
    {QT_TRANSLATE_NOOP("HelpWindow", "Left double click"),
     QT_TRANSLATE_NOOP("HelpWindow",
                       "Follow the body under the pointer, from where it shows with its two "
                       "nearest neighbours")},
    {QT_TRANSLATE_NOOP("HelpWindow", "Mouse wheel"),
     QT_TRANSLATE_NOOP("HelpWindow",
                       "Zoom towards the point under the pointer (at the depth of the body there, "
                       "else of the focus); while following, towards the followed point")},
    {QT_TRANSLATE_NOOP("HelpWindow", "Ctrl+= or Ctrl++, Ctrl+-"),
     QT_TRANSLATE_NOOP("HelpWindow", "Zoom in, zoom out")},
    {QT_TRANSLATE_NOOP("HelpWindow", "Ctrl+Arrow keys"),
     QT_TRANSLATE_NOOP("HelpWindow", "Pan in the plane chosen under View &gt; Pan Plane")},
    {QT_TRANSLATE_NOOP("HelpWindow", "Ctrl+0"),
     QT_TRANSLATE_NOOP("HelpWindow", "Frame all bodies: bring every body back into the view")},
    {QT_TRANSLATE_NOOP("HelpWindow", "Ctrl+Shift+F"),
     QT_TRANSLATE_NOOP("HelpWindow",
                       "Keep all bodies framed: frame them again on every frame (saved with the "
                       "view)")},
    {QT_TRANSLATE_NOOP("HelpWindow", "Ctrl+1, Ctrl+2, Ctrl+3"),
     QT_TRANSLATE_NOOP("HelpWindow",
                       "Top view (from +z: x right, y up), front view (from -y: x right, z up), "
                       "side view (from +x: y right, z up), at the point looked at")},
    {QT_TRANSLATE_NOOP("HelpWindow", "Ctrl+Home"),
     QT_TRANSLATE_NOOP("HelpWindow",
                       "Reset the camera: at (0, 0, 400) looking at the origin, no turn, no "
                       "following")},
    {QT_TRANSLATE_NOOP("HelpWindow", "Ctrl+F"),
     QT_TRANSLATE_NOOP("HelpWindow", "Follow the selected body")},
    {QT_TRANSLATE_NOOP("HelpWindow", "F11, Escape"),
     QT_TRANSLATE_NOOP("HelpWindow", "Show the main view over the whole screen, and back")},
    {QT_TRANSLATE_NOOP("HelpWindow", "Ctrl+] and Ctrl+["),
     QT_TRANSLATE_NOOP("HelpWindow", "Select the next or the previous body")},
    {QT_TRANSLATE_NOOP("HelpWindow", "Delete or Ctrl+Backspace"),
     QT_TRANSLATE_NOOP("HelpWindow", "Delete the selected body (in a view)")},
    {QT_TRANSLATE_NOOP("HelpWindow", "Space"),
     QT_TRANSLATE_NOOP(
         "HelpWindow",
         "Run or stop the simulation (in a view); in design mode it leaves design mode "
         "first")},
    {QT_TRANSLATE_NOOP("HelpWindow", "Ctrl+B"),
     QT_TRANSLATE_NOOP(
         "HelpWindow",
         "Place bodies (Body &gt; Place Body, or the toolbar): a click puts a new body in the "
         "plane through the focus, a drag gives it the velocity the arrow shows, Shift gives it "
         "a circular orbit about the body that pulls hardest there; its mass and radius are the "
         "selected body's, or the last one made. Esc ends the mode")},
    {QT_TRANSLATE_NOOP("HelpWindow", "Ctrl+N, Ctrl+O, Ctrl+S"),
     QT_TRANSLATE_NOOP("HelpWindow", "New, open and save a simulation")},
    {QT_TRANSLATE_NOOP("HelpWindow", "Ctrl+Shift+S"),
     QT_TRANSLATE_NOOP("HelpWindow", "Save the simulation under another name")},
    {QT_TRANSLATE_NOOP("HelpWindow", "Ctrl+Z, Ctrl+Shift+Z"),
     QT_TRANSLATE_NOOP("HelpWindow",
                       "Undo and redo the last edit; in a text field, first the typing not yet "
                       "committed")},
    {QT_TRANSLATE_NOOP("HelpWindow", "Ctrl+P, Ctrl+Q"),
     QT_TRANSLATE_NOOP("HelpWindow", "Print the main view, quit")},
};

QString keysPage() {
    QString html = HelpWindow::tr("<h2>Keyboard and Mouse</h2><p>In a view window:</p>") +
                   "<table cellpadding='4'>";
    // Both texts go into one arg call, which fills %1 and %2 in a single pass. With two chained
    // calls, a percent marker inside the first text would be taken for a place to fill.
    for (const auto& row : kKeys)
        html += QString("<tr><td><b>%1</b></td><td>%2</td></tr>")
                    .arg(HelpWindow::tr(row[0]), HelpWindow::tr(row[1]));
    return html + "</table>" +
           HelpWindow::tr("<p>The view commands also work from the palettes: they act on the "
                          "main view window, the one activated last.</p>");
}

// Lists the examples as links addressed by position: the third one gets example:2, which the click
// handler in the constructor turns back into index 2. No path stands in the page, so none needs
// escaping for the attribute. With no examples, a sentence takes the place of the list.
QString exampleLinks(const QList<Example>& examples) {
    if (examples.isEmpty())
        return HelpWindow::tr("<p>(No examples were found next to the program.)</p>");
    QString html = "<ul>";
    // The number goes in first: it cannot contain a percent marker, so the second call finds only
    // %2 left to fill. The title is escaped, so that one like "Sun & Moon" shows as written.
    for (int i = 0; i < examples.size(); ++i)
        html += QString("<li><a href='example:%1'>%2</a></li>")
                    .arg(i)
                    .arg(examples[i].title.toHtmlEscaped());
    return html + "</ul>";
}

// Puts the example links between the first text and the rest. Each tr call is a unit of its own,
// found by its full source text: after changing a word in one, its translations no longer match
// and it shows in English until they are updated, while the other texts stay translated.
QString gettingStartedPage(const QList<Example>& examples) {
    return HelpWindow::tr(
               "<h2>Getting Started</h2>"
               "<p>Gravitas moves bodies under their mutual gravity. Start with an example (also "
               "under File &gt; Open Example):</p>") +
           exampleLinks(examples) +
           HelpWindow::tr(
               "<p>An example opens in <b>design mode</b>, where you can change it. Click into the "
               "view and press <b>Space</b> to run it (this leaves design mode; Simulation &gt; "
               "Revert to Design brings the start back). Drag with the left button to turn the "
               "view, use the wheel to zoom, and press <b>Ctrl+0</b> when the bodies are lost.</p>"
               "<p>To build a system of your own: File &gt; New, then Body &gt; New Body for each "
               "body (it appears in front of the camera); set its mass and position in the Body "
               "palette; choose Body &gt; Circular Orbit Around… to give it a circular orbit, and "
               "Body &gt; Zero Total Momentum so that the system stays in view. Numbers are in the "
               "document's unit system, which the Simulation palette chooses: a new document is "
               "in model units, whose numbers behave as kilograms, metres and seconds while the "
               "gravitational constant keeps its SI value. Choosing SI, astronomical, galactic or "
               "custom units names the numbers (every field then shows its unit) and offers the "
               "system's G; Simulation &gt; Convert to… rescales the whole document into other "
               "units.</p>") +
           HelpWindow::tr(
               "<p>Try a design, then change it: back in design mode (Simulation &gt; Design "
               "Mode), Edit &gt; Undo undoes your last changes to the design; changes made while "
               "it ran go with the run. After a run, File &gt; Save of a document that keeps its "
               "design asks whether to save the design and return to it, or the current "
               "state.</p>") +
           HelpWindow::tr(
               "<p>Every body is lit alike whatever its radius and however large or small it "
               "appears: its shade tells its colour and the side that faces the light, not its "
               "size. Earlier versions lit a body a few pixels wide by its radius: darker the "
               "larger the radius, and white when it was small.</p>");
}

} // namespace

// Leaves the browser empty; showPage gives it its text and the window its title. Qt::Window makes
// this a top-level window even when it has a parent, which still owns it.
HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("Help");
    // Closing deletes the window, so a pointer kept elsewhere must notice its destruction, as a
    // QPointer does.
    setAttribute(Qt::WA_DeleteOnClose);
    browser_ = new QTextBrowser(this);
    // Stops the browser from following links itself: it would try to load an example link as a
    // document and lose the page. anchorClicked is emitted all the same.
    browser_->setOpenLinks(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // The Close button has the reject role, so a click on it arrives as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    // A plain QWidget does not close on Escape as a QDialog does.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_);
    layout->addWidget(buttons);
    resize(560, 520);
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        // Links of any other scheme do nothing here.
        if (url.scheme() != "example")
            return;
        bool ok = false;
        // For example:2 the path is "2" and the index 2. A text that is no number also gives 0,
        // the index of the first example, so ok must be tested along with the range.
        const int index = url.path().toInt(&ok);
        if (ok && index >= 0 && index < examples_.size())
            emit exampleChosen(examples_[index].path);
    });
}

// Replaces whatever page was there, so one window can serve them in turn. It sets the title and
// the text but neither shows nor raises the window; that is left to the caller.
void HelpWindow::showPage(HelpPage page, const QList<Example>& examples) {
    page_ = page;
    // Kept for the click handler, which runs long after this call has returned.
    examples_ = examples;
    switch (page) {
    case HelpPage::KeyboardAndMouse:
        setWindowTitle(tr("Keyboard and Mouse"));
        browser_->setHtml(keysPage());
        break;
    case HelpPage::GettingStarted:
        setWindowTitle(tr("Getting Started"));
        browser_->setHtml(gettingStartedPage(examples));
        break;
    case HelpPage::About:
        setWindowTitle(tr("About Gravitas"));
        browser_->setHtml(aboutText());
        break;
    }
}
