// File > Record Movie… and Stop Recording.
#include "Controller.h"

#include "World.h"

#include "GravitasGL.h"
#include "MovieRecording.h"
#include "RunLoop.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

#include <algorithm>
#include <iterator>

using namespace gravitas;

namespace {
// The steps between frames that a document keeps as its movie pace, by index; 0 stands for the
// movie's rate of wall time.
constexpr int kPaceSteps[] = {0, 1, 10, 100};
constexpr int kFramesPerSecond = 30;
} // namespace

void Controller::recordMovieFromMenu() {
    if (movie_->active()) {
        stopRecording();
        return;
    }
    GravitasGL* viewport = mainViewport();
    if (!viewport)
        return;
    // The pace chosen last for this document is offered first; the frames as the view shows
    // them.
    DocumentSwitches switches = session_.switches();
    MovieChoice initial;
    initial.size = (QSizeF(viewport->size()) * viewport->devicePixelRatioF()).toSize();
    initial.framesPerSecond = kFramesPerSecond;
    if (switches.moviePace >= 0 && switches.moviePace < int(std::size(kPaceSteps)))
        initial.everySteps = kPaceSteps[switches.moviePace];
    const std::optional<MovieChoice> chosen = dialogs_.movieDialog(initial);
    // The dialogue is modal: the window may have closed meanwhile.
    viewport = mainViewport();
    if (!chosen || !viewport || chosen->path.isEmpty() || chosen->size.isEmpty() ||
        chosen->size.width() > MovieChoice::kMaxSide ||
        chosen->size.height() > MovieChoice::kMaxSide || chosen->framesPerSecond < 1 ||
        chosen->framesPerSecond > MovieChoice::kMaxRate || chosen->everySteps < 0)
        return;
    if (const int* pace =
            std::find(std::begin(kPaceSteps), std::end(kPaceSteps), chosen->everySteps);
        pace != std::end(kPaceSteps)) {
        switches.moviePace = int(pace - std::begin(kPaceSteps));
        session_.setSwitches(switches);
    }
    MovieSettings settings;
    settings.format = chosen->format;
    const bool mp4 = settings.format == MovieSettings::Format::Mp4;
    const QString path = mp4 ? withRequiredExtension(chosen->path, "mp4") : chosen->path;
    // The pictures' folder is made when missing.
    if (!mp4 && !QFileInfo::exists(path) && !QDir().mkpath(path)) {
        reportRecordingFailure(
            FileOutcome::failure(localPath(path) + ": the folder cannot be made"));
        return;
    }
    settings.path = localPath(path);
    settings.size = chosen->size;
    settings.framesPerSecond = chosen->framesPerSecond;
    // Started between two steps: the steps it counts are those shown after it.
    FileOutcome started;
    session_.editWorld([&](World&) {
        started = movie_->start(settings, chosen->everySteps);
        reportRecordingFailure(started);
        if (started.ok())
            session_.runLoop().setPublishEvery(chosen->everySteps,
                                               [this] { return movie_->hasRoom(); });
    });
    if (!started.ok())
        return;
    menus_.menuRecordMovie->setText(tr("S&top Recording"));
}

// The menu and the run loop are reset whether or not finishing gave an error.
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
