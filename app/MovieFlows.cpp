// File > Record Movie… and Stop Recording.
#include "Controller.h"

#include "World.h"

#include "GravitasGL.h"
#include "MovieRecording.h"
#include "RunLoop.h"

#include <QAction>
#include <QtGlobal>

using namespace gravitas;

namespace {
// The choices of when a frame is taken: 0 steps stands for the movie's rate of wall time.
struct Pace {
    const char* label;
    int everySteps;
};
constexpr Pace kPaces[] = {{QT_TRANSLATE_NOOP("Controller", "30 times a second, as it runs"), 0},
                           {QT_TRANSLATE_NOOP("Controller", "After every step"), 1},
                           {QT_TRANSLATE_NOOP("Controller", "After every 10 steps"), 10},
                           {QT_TRANSLATE_NOOP("Controller", "After every 100 steps"), 100}};
constexpr int kFramesPerSecond = 30;
} // namespace

void Controller::recordMovieFromMenu() {
    if (movie_->active()) {
        stopRecording();
        return;
    }
    if (!mainViewport())
        return;
    const std::optional<int> format = dialogs_.chooseItem(
        tr("Record Movie"), tr("Record into:"),
        {tr("An MP4 movie (H.264)"), tr("Numbered PNG pictures in an empty folder")}, 0);
    if (!format || *format < 0 || *format > 1)
        return;
    QStringList paces;
    for (const Pace& pace : kPaces)
        paces << tr(pace.label);
    // The pace chosen last for this document is offered first.
    DocumentSwitches switches = session_.switches();
    const std::optional<int> pace =
        dialogs_.chooseItem(tr("Record Movie"), tr("Take a frame:"), paces, switches.moviePace);
    if (!pace || *pace < 0 || *pace >= int(std::size(kPaces)))
        return;
    switches.moviePace = *pace;
    session_.setSwitches(switches);
    MovieSettings settings;
    settings.format =
        *format == 0 ? MovieSettings::Format::Mp4 : MovieSettings::Format::PngSequence;
    const std::optional<QString> chosen = settings.format == MovieSettings::Format::Mp4
                                              ? dialogs_.saveFilePanel(tr("Record Movie"), "mp4")
                                              : dialogs_.folderPanel(tr("Record Movie"));
    // The panels are modal: the window may have closed meanwhile.
    GravitasGL* viewport = mainViewport();
    if (!chosen || !viewport)
        return;
    settings.path = localPath(settings.format == MovieSettings::Format::Mp4
                                  ? withRequiredExtension(*chosen, "mp4")
                                  : *chosen);
    settings.size = viewport->size() * viewport->devicePixelRatioF();
    settings.framesPerSecond = kFramesPerSecond;
    // Started between two steps: the steps it counts are those shown after it.
    FileOutcome started;
    session_.editWorld([&](World&) {
        const int everySteps = kPaces[*pace].everySteps;
        started = movie_->start(settings, everySteps);
        reportRecordingFailure(started);
        if (started.ok())
            session_.runLoop().setPublishEvery(everySteps, [this] { return movie_->hasRoom(); });
    });
    if (!started.ok())
        return;
    menus_.menuRecordMovie->setText(tr("S&top Recording"));
}

void Controller::stopRecording() {
    reportRecordingFailure(movie_->stop());
    recordingEnded();
}

void Controller::recordingEnded() {
    session_.runLoop().setPublishEvery(0);
    menus_.menuRecordMovie->setText(tr("Record &Movie…"));
    menus_.menuRecordMovie->setEnabled(viewWindows_.main() != nullptr);
}

void Controller::reportRecordingFailure(const FileOutcome& recorded) {
    if (!recorded.ok())
        dialogs_.alert(tr("Recording Failed"),
                       tr("The movie could not be recorded.") + "\n" +
                           QString::fromStdString(recorded.error()),
                       {tr("OK")});
}
