// gravitas-render: opens a document, takes steps as the step command does and films one of its
// views: a frame at the start and one every K steps, into an MP4 movie or numbered PNG pictures.
// Draws with OpenGL on EGL's surfaceless platform, so no display is needed.

#include "AtomicFile.h"
#include "BodyFraming.h"
#include "CleanText.h"
#include "CommandLine.h"
#include "FileIdentity.h"
#include "HeadlessContext.h"
#include "LoadedDocument.h"
#include "MovieRecorder.h"
#include "NumberText.h"
#include "Progress.h"
#include "SceneRenderer.h"
#include "ToolMessages.h"
#include "View.h"
#include "World.h"

#include <QImage>

#include <GL/gl.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

using namespace gravitas;

namespace {

constexpr const char* kProgram = "gravitas-render";
// Goes to stderr after bad usage, and to stdout ahead of kHelp for --help, which is why kHelp does
// not repeat it.
constexpr const char* kUsage =
    "Usage: gravitas-render [OPTION]... --out MOVIE.mp4|FOLDER/ DOCUMENT.nbs\n"
    "  or:  gravitas-render --help | --version\n";
constexpr const char* kHelp =
    "Films a view of a Gravitas document without a display.\n"
    "\n"
    "  --out MOVIE.mp4  write an H.264 movie (sides rounded down to even numbers)\n"
    "  --out FOLDER/    write frame-000001.png, frame-000002.png, ... into FOLDER,\n"
    "                   which must be empty or new (the name ends with /)\n"
    "  --steps N        take N steps (default 0: the start alone)\n"
    "  --every K        a frame every K steps (default 1), after the one at the start\n"
    "  --size WxH       the frames' size in pixels (default: the view window's size); a view\n"
    "                   that stores no camera is framed around the bodies for that size\n"
    "  --view NAME      film the view of that name (default: the document's first view)\n"
    "  --fps N          the movie's frames per second (default 30)\n"
    "  --overlays LIST  the overlays drawn over the frames, in place of those the view\n"
    "                   shows: a comma-separated list of scale-bar, labels, time and\n"
    "                   axes, or all, or none\n"
    "  --threads N      share the gravity pass among N threads, 1 to 256 (default: the\n"
    "                   processors this process may use, less one); the results are the\n"
    "                   same for every N\n"
    "  -h, --help       print this help and exit\n"
    "  --version        print the version and exit\n"
    "\n"
    "The output is written beside its name (or where the name points, when it is a\n"
    "symbolic link) and takes the name's place only once it is complete: a run that is\n"
    "interrupted (INT, TERM, HUP or QUIT) or fails, on a full disk say, leaves an existing\n"
    "movie or folder as it was and removes what it wrote.\n"
    "\n"
    "Exit status: 0 on success, 1 when a file cannot be read or written or the document\n"
    "cannot be filmed, 2 on bad usage.\n";

// The overlays asked for on the command line.
struct Overlays {
    bool scaleBar = false;
    bool labels = false;
    bool time = false;
    bool axes = false;
};

// "scale-bar,labels,time,axes" in any order and number, "all" or "none".
std::optional<Overlays> parseOverlays(std::string_view text) {
    Overlays overlays;
    if (text == "none")
        return overlays;
    // Filled in the order of the fields: an overlay added to the struct needs another true here,
    // or "all" leaves it off.
    if (text == "all")
        return Overlays{true, true, true, true};
    // Takes one name a pass. "time,axes" has its comma at 4: time is set, five characters go, and
    // "axes", with no comma left, ends the list. An empty name, as in "time," or an empty text,
    // matches nothing and refuses the whole list, as do "all" and "none" among other names.
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view name = text.substr(0, comma);
        if (name == "scale-bar")
            overlays.scaleBar = true;
        else if (name == "labels")
            overlays.labels = true;
        else if (name == "time")
            overlays.time = true;
        else if (name == "axes")
            overlays.axes = true;
        else
            return std::nullopt;
        if (comma == std::string_view::npos)
            return overlays;
        text.remove_prefix(comma + 1);
    }
}

// The command line as read. An empty optional means that nothing was asked for, so the document's
// or the world's own setting stands.
struct Options {
    std::uint64_t steps = 0;
    std::uint64_t every = 1;
    std::optional<QSize> size;
    std::optional<std::string> view;
    int framesPerSecond = 30;
    std::optional<int> threads;
    // "none" is not the same as unset: it holds an Overlays with all four off, which hides what
    // the view would show.
    std::optional<Overlays> overlays;
    std::string out;
    bool help = false;
    bool version = false;
    std::string document;
};

// "WIDTHxHEIGHT", each a whole number from 1 up.
std::optional<QSize> parseSize(std::string_view text) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos)
        return std::nullopt;
    const std::optional<std::uint64_t> w = parseUnsigned(text.substr(0, x));
    const std::optional<std::uint64_t> h = parseUnsigned(text.substr(x + 1));
    // Both sides are held to INT_MAX before the casts below, since QSize stores ints.
    if (!w || !h || *w < 1 || *h < 1 || *w > INT_MAX || *h > INT_MAX)
        return std::nullopt;
    return QSize(static_cast<int>(*w), static_cast<int>(*h));
}

// Returns an error text for bad usage.
std::string parseArguments(int argc, char** argv, Options& options) {
    // A flag rather than a look at options.document, so that an empty operand counts as given and
    // a second one is still refused.
    bool haveDocument = false;
    bool haveOut = false;
    // Parses a whole number and holds it to both bounds, so that text that is no number and a
    // number out of range end in the same message.
    const auto count = [](std::string_view value, std::uint64_t least,
                          std::uint64_t most) -> std::optional<std::uint64_t> {
        const std::optional<std::uint64_t> n = parseUnsigned(value);
        if (!n || *n < least || *n > most)
            return std::nullopt;
        return n;
    };
    // These are the options that take a value. A new one must be named here as well as in the
    // chain below; left out of this list, it would reach its branch with an empty value.
    const std::string error = readArguments(
        argc, argv,
        {"--steps", "--every", "--size", "--view", "--fps", "--threads", "--overlays", "--out"},
        [&](const Argument& arg) -> std::string {
            const std::string_view name = arg.name;
            const std::string_view value = arg.value;
            if (!arg.isOption) {
                if (haveDocument)
                    return "only one document can be filmed";
                options.document = value;
                haveDocument = true;
            } else if (name == "--help" || name == "-h") {
                options.help = true;
            } else if (name == "--version") {
                options.version = true;
            } else if (name == "--steps") {
                const auto n = count(value, 0, UINT64_MAX);
                if (!n)
                    return "--steps needs a whole number from 0 up, not " + quotedInput(value);
                options.steps = *n;
            } else if (name == "--every") {
                const auto n = count(value, 1, UINT64_MAX);
                if (!n)
                    return "--every needs a whole number from 1 up, not " + quotedInput(value);
                options.every = *n;
            } else if (name == "--fps") {
                const auto n = count(value, 1, INT_MAX);
                if (!n)
                    return "--fps needs a whole number from 1 up, not " + quotedInput(value);
                options.framesPerSecond = static_cast<int>(*n);
            } else if (name == "--threads") {
                if (std::string error = readThreadsOption(value, options.threads); !error.empty())
                    return error;
            } else if (name == "--size") {
                options.size = parseSize(value);
                if (!options.size)
                    return "--size needs WIDTHxHEIGHT in pixels, such as 1280x720, not " +
                           quotedInput(value);
            } else if (name == "--overlays") {
                options.overlays = parseOverlays(value);
                if (!options.overlays)
                    return "--overlays needs a comma-separated list of scale-bar, labels, time "
                           "and axes, or all, or none, not " +
                           quotedInput(value);
            } else if (name == "--view") {
                options.view = std::string(value);
            } else if (name == "--out") {
                // "--out=" gets this far with an empty value, which names neither a movie nor a
                // folder.
                if (value.empty())
                    return "option --out needs a file or folder name";
                options.out = value;
                haveOut = true;
            } else {
                return "unknown option " + excerpt(name);
            }
            return {};
        });
    if (!error.empty())
        return error;
    // Help and version need neither document nor output. Bad arguments are reported first, though:
    // "--help --bogus" is bad usage.
    if (options.help || options.version)
        return {};
    if (!haveDocument)
        return "no document given";
    if (!haveOut)
        return "no output given: --out MOVIE.mp4, or --out FOLDER/ for PNG pictures";
    return {};
}

// For what goes wrong with files, the document or the drawing. Returns the exit status, so that
// main can leave with it in one statement.
int fail(const std::string& error) {
    printMessage(kProgram, error);
    return 1;
}

// For a command line that has to be changed, including a frame size that turns out too small or
// too large later in main. The usage follows the message.
int badUsage(const std::string& error) {
    printMessage(kProgram, error);
    std::fputs(kUsage, stderr);
    return 2;
}

// A stored window side in whole pixels; a side beyond any frame drawn is refused as too large.
int windowPixels(float side) {
    return static_cast<int>(std::clamp(side, 0.0f, 1e6f));
}

// The view to film: the first, or the first of the name asked for.
const LoadedView* chosenView(const LoadedDocument& document, const Options& options) {
    // With no name asked for, the first view matches at once. The pointer leads into
    // document.views, so the document must outlive its use; null means that no view matched.
    for (const LoadedView& v : document.views)
        if (!options.view || *options.view == v.view->name)
            return &v;
    return nullptr;
}

// The frame just drawn, the right way up (GL reads the bottom row first).
QImage readFrame(QSize size) {
    // Three bytes a pixel, as glReadPixels delivers GL_RGB in unsigned bytes. A row of 6 pixels
    // has 18 bytes and takes 20 on both sides.
    QImage image(size, QImage::Format_RGB888);
    // QImage rows are padded to 4 bytes, which is GL's default pack alignment.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, size.width(), size.height(), GL_RGB, GL_UNSIGNED_BYTE, image.bits());
    return image.mirrored();
}

// An interruption ends the run between two steps, so that the recording is cancelled and leaves
// no temporary behind.
volatile std::sig_atomic_t interruption = 0;

// Only sets a flag, since little else may be done inside a signal handler. The step loop in main
// looks at it.
extern "C" void noteInterruption(int signal) {
    interruption = signal;
}

// With SIGPIPE ignored, writing to a pipe whose reader has gone returns an error instead of
// killing the process, so the failure can be handled like others.
void installSignalHandlers() {
    ::signal(SIGPIPE, SIG_IGN);
    struct sigaction action {};
    action.sa_handler = noteInterruption;
    sigemptyset(&action.sa_mask);
    for (const int signal : kEndingSignals)
        ::sigaction(signal, &action, nullptr);
}

// Dies of the signal itself, under its default action, so that a calling shell sees an interrupted
// run and not a plain exit. Should raise return, the status says the same by custom: 143 for TERM,
// which is 15. No destructors run here, so any cleaning up must come before the call.
[[noreturn]] void endByInterruption(int signal) {
    ::signal(signal, SIG_DFL);
    ::raise(signal);
    std::_Exit(128 + signal);
}

} // namespace

int main(int argc, char** argv) {
    // From here on an ending signal is only noted. One that arrives while the document loads lets
    // the run go on to the first frame; then no step is taken and the recording is cancelled.
    installSignalHandlers();
    Options options;
    if (const std::string error = parseArguments(argc, argv, options); !error.empty())
        return badUsage(error);
    if (options.help) {
        std::fputs(kUsage, stdout);
        std::fputs(kHelp, stdout);
        // stdout may be buffered, so a failed write can show only at the flush.
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (options.version) {
        std::fputs("gravitas-render " GRAVITAS_VERSION "\n", stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }

    World world;
    // Without the option the world keeps the thread count it chose for itself.
    if (options.threads)
        world.setThreadCount(*options.threads);
    reportThreadShortfall(world, kProgram);
    const LoadedDocument document = loadDocumentAndViews(options.document, world);
    if (!document.outcome.ok())
        return fail(document.outcome.error());
    // Notices do not stop the run; they are printed with the document's name in front.
    for (const std::string& notice : document.notices.all())
        printMessage(kProgram, options.document + ": " + notice);
    if (document.views.empty())
        return fail(options.document + ": the document has no views to film");
    const LoadedView* chosen = chosenView(document, options);
    // The list is not empty here, so null can only mean that a name was asked for and not found;
    // options.view therefore holds a value in the message.
    if (!chosen)
        return fail(options.document + ": no view is named " + quotedInput(*options.view));
    // The document is const but its views are reached through pointers, so the overlays and the
    // framing below change the view in memory.
    View& view = *chosen->view;
    // Replaces all four rather than adding to them: "--overlays time" also turns off labels that
    // the view shows.
    if (const std::optional<Overlays>& o = options.overlays) {
        view.showScaleBar = o->scaleBar;
        view.showLabels = o->labels;
        view.showTime = o->time;
        view.showAxes = o->axes;
    }

    MovieSettings settings;
    // The final slash alone decides, not the ending of the name or what exists on the disk.
    settings.format = !options.out.empty() && options.out.back() == '/'
                          ? MovieSettings::Format::PngSequence
                          : MovieSettings::Format::Mp4;
    settings.path = options.out;
    settings.framesPerSecond = options.framesPerSecond;
    // Drawing waits when the recorder's queue is full: no viewer has to be kept up with here, and
    // the film should have every frame.
    settings.whenFull = FrameQueue::WhenFull::Wait;
    // Drawn at the movie's own size, so that no frame is scaled.
    settings.size = movieFrameSize(
        settings.format, options.size.value_or(QSize(windowPixels(chosen->windowSize.width),
                                                     windowPixels(chosen->windowSize.height))));
    const std::string frameSizeText =
        std::to_string(settings.size.width()) + "x" + std::to_string(settings.size.height());
    // Rounding down to even sides can leave nothing: a movie asked for at 1x720 gets the width 0.
    if (settings.size.isEmpty())
        return badUsage("frames of " + frameSizeText +
                        " pixels are too small; give a larger --size");
    // Framed for the frames' size, as the application frames a window for the size it got.
    if (!chosen->storesCamera)
        frameOpenedView(view, world, settings.size.width(), settings.size.height());
    // Compared by identity, so another spelling of the path or a link to the document is caught
    // too. It has to come before the recorder starts. A folder of pictures cannot be the document,
    // and an output without an identity, such as a device, passes.
    if (const std::optional<FileIdentity> out = identityOf(options.out);
        settings.format == MovieSettings::Format::Mp4 && out && out == identityOf(options.document))
        return fail(options.out + ": the movie would write over the document being filmed");

    std::string error;
    // Declared before the renderer, so that it is destroyed after it and the context still exists
    // while the renderer is torn down.
    const std::unique_ptr<HeadlessContext> context = HeadlessContext::open(error);
    if (!context)
        return fail("cannot draw without a display: " + error);
    // The limits are known only once a context is open, so this check cannot join the others
    // above. Huge window sides stored in a document, cut to a million by windowPixels, are refused
    // here.
    if (settings.size.width() > context->maxWidth() ||
        settings.size.height() > context->maxHeight())
        return badUsage("frames of " + frameSizeText + " pixels are larger than " +
                        std::to_string(context->maxWidth()) + "x" +
                        std::to_string(context->maxHeight()) +
                        ", the largest drawn here; give a smaller --size");
    if (error = context->makeCurrent(settings.size.width(), settings.size.height()); !error.empty())
        return fail("cannot draw without a display: " + error);

    FileOutcome recorded;
    // Started only after the size, the output's identity and the drawing context have passed, so a
    // run refused for one of these has not begun a recording.
    const std::unique_ptr<MovieRecorder> recorder = MovieRecorder::start(settings, recorded);
    if (!recorder)
        return fail(recorded.error());
    SceneRenderer renderer;
    const SceneRenderer::Size frameSize{static_cast<double>(settings.size.width()),
                                        static_cast<double>(settings.size.height()),
                                        settings.size.width(), settings.size.height()};
    // Draws and then reads back at once, since the pixels come from the frame just drawn. False
    // means that the recorder takes no more frames.
    const auto film = [&] {
        renderer.drawFrame(world, view, frameSize);
        return recorder->addFrame(readFrame(settings.size));
    };

    // The frame at the start is taken outside the loop, so --steps 0 still films one. With --steps
    // 10 --every 3 there are four frames, at the start and after steps 3, 6 and 9; step 10 is
    // taken but not filmed.
    bool filming = film();
    {
        // The block ends the progress display before anything below prints an error or ends the
        // process.
        Progress progress(kProgram, options.steps);
        // The flag is read between steps only, so a signal waits for the step under way, and for
        // its frame if one is due.
        for (std::uint64_t i = 1; filming && !interruption && i <= options.steps; ++i) {
            world.step();
            if (i % options.every == 0)
                filming = film();
            progress.update(i);
        }
    }
    // Cancelled by hand, because endByInterruption does not return and the recorder's destructor
    // would not run. This also comes before finish, so that an interrupted film does not take the
    // output's name.
    if (interruption) {
        recorder->cancel();
        endByInterruption(interruption);
    }
    // A recording that stopped taking frames has failed: finish says why.
    if (recorded = recorder->finish(); !recorded.ok())
        return fail(recorded.error());
    return 0;
}
