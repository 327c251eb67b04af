// File > Record Movie… and Stop Recording.
#include "Controller.h"

#include "GravitasGL.h"
#include "MovieRecording.h"

#include <QAction>

namespace {
// The choices of when a frame is taken: 0 steps stands for the movie's rate of wall time.
struct Pace {
    const char* label;
    int everySteps;
};
constexpr Pace kPaces[] = {{"30 times a second, as it runs", 0},
                           {"After every step", 1},
                           {"After every 10 steps", 10},
                           {"After every 100 steps", 100}};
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
        "Record Movie",
        "Record into:", {"An MP4 movie (H.264)", "Numbered PNG pictures in an empty folder"}, 0);
    if (!format || *format < 0 || *format > 1)
        return;
    QStringList paces;
    for (const Pace& pace : kPaces)
        paces << pace.label;
    const std::optional<int> pace = dialogs_.chooseItem("Record Movie", "Take a frame:", paces, 0);
    if (!pace || *pace < 0 || *pace >= int(std::size(kPaces)))
        return;
    MovieSettings settings;
    settings.format =
        *format == 0 ? MovieSettings::Format::Mp4 : MovieSettings::Format::PngSequence;
    const std::optional<QString> chosen = settings.format == MovieSettings::Format::Mp4
                                              ? dialogs_.saveFilePanel("Record Movie", "mp4")
                                              : dialogs_.folderPanel("Record Movie");
    // The panels are modal: the window may have closed meanwhile.
    GravitasGL* viewport = mainViewport();
    if (!chosen || !viewport)
        return;
    settings.path = localPath(settings.format == MovieSettings::Format::Mp4
                                  ? withRequiredExtension(*chosen, "mp4")
                                  : *chosen);
    settings.size = viewport->size() * viewport->devicePixelRatioF();
    settings.framesPerSecond = kFramesPerSecond;
    if (reportRecordingFailure(movie_->start(settings, kPaces[*pace].everySteps)))
        return;
    menus_.menuRecordMovie->setText("&Stop Recording");
}

void Controller::stopRecording() {
    reportRecordingFailure(movie_->stop());
    recordingEnded();
}

void Controller::recordingEnded() {
    menus_.menuRecordMovie->setText("&Record Movie…");
    menus_.menuRecordMovie->setEnabled(main_ != nullptr);
}

bool Controller::reportRecordingFailure(const std::string& error) {
    if (error.empty())
        return false;
    dialogs_.alert("Recording Failed",
                   "The movie could not be recorded.\n" + QString::fromStdString(error), {"OK"});
    return true;
}
