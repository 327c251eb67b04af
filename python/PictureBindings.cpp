// gravitas.render and gravitas.Movie: pictures of views drawn without a display, and movies made
// of them.

#include "Bindings.h"
#include "CleanText.h"
#include "MovieRecorder.h"
#include "Pictures.h"
#include "SimulationLock.h"
#include "View.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <climits>
#include <optional>

namespace py = pybind11;

namespace gravitas {

namespace {

// A side of a picture from Python: a whole number from 1 up.
int sideArgument(const py::handle& side) {
    // Python's bool is a subclass of int, so True would pass the first test and count as 1; the
    // second test refuses it.
    if (!py::isinstance<py::int_>(side) || py::isinstance<py::bool_>(side))
        throw py::type_error("size must be (width, height) in whole pixels");
    const long long n = side.cast<long long>();
    // The upper bound makes the narrowing to int below exact, since QSize and the drawing code
    // take int sides.
    if (n < 1 || n > INT_MAX)
        throw py::value_error("size must be (width, height), each from 1 up, not " +
                              std::to_string(n));
    return static_cast<int>(n);
}

// None comes back as nullopt, which each caller reads in its own way: render falls back to a
// default size, while the Movie constructor refuses it.
std::optional<QSize> sizeArgument(const py::object& size) {
    if (size.is_none())
        return std::nullopt;
    const py::sequence sides = size;
    if (sides.size() != 2)
        throw py::value_error("size must be (width, height)");
    return QSize(sideArgument(sides[0]), sideArgument(sides[1]));
}

// The view asked for by index or by name.
LoadedView& chosenView(Simulation& simulation, const py::object& view) {
    // A str is always taken as a name, so "0" looks for a view called 0. When several views share
    // a name, the first in the document's order is chosen.
    if (py::isinstance<py::str>(view)) {
        const std::string name = view.cast<std::string>();
        for (LoadedView& v : simulation.views())
            if (name == v.view->name)
                return v;
        throw py::key_error("no view is named " + quotedInput(name));
    }
    if (!py::isinstance<py::int_>(view) || py::isinstance<py::bool_>(view))
        throw py::type_error("view must be an index or a view's name");
    const long long index = view.cast<long long>();
    // A negative index is turned into null before the cast, which would otherwise make it a huge
    // unsigned number; it does not count from the end as in a Python list. In a world without
    // views, index 0 still finds the simulation's own view.
    LoadedView* chosen =
        index < 0 ? nullptr : simulation.pictureView(static_cast<std::size_t>(index));
    if (!chosen)
        throw py::index_error("no view " + std::to_string(index) + ": the simulation has " +
                              std::to_string(simulation.views().size()));
    return *chosen;
}

// A world without views is drawn at this size unless one is given.
constexpr QSize kDefaultPictureSize(640, 480);

// The size is checked before the lock is taken, so a bad one fails without waiting for a long step
// in another thread. The lock is then held until the return, also while the GIL is released,
// because drawing reads the world and the view.
py::array_t<std::uint8_t> render(GuardedSimulation& guarded, const py::object& view,
                                 const py::object& size) {
    const std::optional<QSize> asked = sizeArgument(size);
    const SimulationLock s(guarded);
    LoadedView& chosen = chosenView(*s, view);
    // A size that was asked for wins. Otherwise the window's size is clamped to 1 to 1e6, which
    // keeps the conversion to int in range, and its fraction is cut off: a window 800.6 wide gives
    // 800 pixels.
    const QSize pixels = asked.value_or(
        s->views().empty()
            ? kDefaultPictureSize
            : QSize(static_cast<int>(std::clamp(chosen.windowSize.width, 1.0f, 1e6f)),
                    static_cast<int>(std::clamp(chosen.windowSize.height, 1.0f, 1e6f))));
    // Framing has to come before drawing and uses this picture's own size. It happens once for a
    // view: after a first picture of 200 x 100, one of 640 x 480 keeps the same camera.
    s->frameOnFirstUse(chosen, pixels.width(), pixels.height());
    // numpy's first axis is the rows, so height comes before width: 640 x 480 makes an array of
    // (480, 640, 3), which is 921600 bytes in the order drawPicture fills them.
    py::array_t<std::uint8_t> picture(
        {py::ssize_t{pixels.height()}, py::ssize_t{pixels.width()}, py::ssize_t{3}});
    // The pointer is fetched while the GIL is held; the code that runs without it writes only
    // plain bytes through the pointer and touches no Python object.
    std::uint8_t* rgb = picture.mutable_data();
    PictureOutcome drawn;
    {
        const py::gil_scoped_release released;
        drawn = drawPicture(s->world(), *chosen.view, pixels.width(), pixels.height(), rgb);
    }
    // This test has to precede the general one: a picture that is too large also carries an error
    // text, so ok() is false for it too, and it would be raised as RenderError instead of
    // ValueError.
    if (drawn.tooLarge)
        throw py::value_error(drawn.error);
    if (!drawn.ok()) {
        PyErr_SetString(moduleErrors().renderError.ptr(), drawn.error.c_str());
        throw py::error_already_set();
    }
    return picture;
}

// A movie being written: an H.264 MP4 file, or PNG pictures in a folder when the path ends
// with "/". The recorder encodes on its own thread; add waits when it is behind.
class Movie {
public:
    // Every argument is checked before the recorder starts, and a failure throws out of the
    // constructor, so Python gets no Movie that has no recorder from the outset.
    Movie(const py::object& path, const py::object& size, int framesPerSecond) {
        const std::optional<QSize> asked = sizeArgument(size);
        if (!asked)
            throw py::type_error("size must be (width, height)");
        if (framesPerSecond < 1)
            throw py::value_error("fps must be a whole number from 1 up, not " +
                                  std::to_string(framesPerSecond));
        MovieSettings settings;
        settings.path = pathArgument(path);
        // The emptiness test guards back(), which is undefined on an empty string. "out/" selects
        // PNG pictures and "out.mp4" an MP4 file; no other ending is looked at.
        settings.format = !settings.path.empty() && settings.path.back() == '/'
                              ? MovieSettings::Format::PngSequence
                              : MovieSettings::Format::Mp4;
        // The size kept is the one movieFrameSize returns, which may be smaller than the size
        // asked for. isEmpty() is true when either side is below 1, and the message then quotes
        // the sides as asked.
        settings.size = movieFrameSize(settings.format, *asked);
        if (settings.size.isEmpty())
            throw py::value_error("frames of " + std::to_string(asked->width()) + "x" +
                                  std::to_string(asked->height()) +
                                  " pixels are too small for a movie");
        settings.framesPerSecond = framesPerSecond;
        settings.whenFull = FrameQueue::WhenFull::Wait;
        FileOutcome started;
        recorder_ = MovieRecorder::start(settings, started);
        if (!recorder_)
            raiseFileError(started.error());
    }

    py::tuple size() const {
        const QSize s = recorder_ ? recorder_->settings().size : QSize();
        return py::make_tuple(s.width(), s.height());
    }
    // While the movie is open the recorder counts; after close() the answer comes from the copy
    // that close() took.
    std::uint64_t frames() const { return recorder_ ? recorder_->framesAdded() : frames_; }

    void add(const py::handle& frame) {
        if (!recorder_)
            throw py::value_error("the movie is closed");
        // ensure gives a null array instead of throwing. c_style makes a contiguous copy of a
        // sliced or transposed array, so that its rows can be read in one run. Because it may also
        // convert other types, the dtype of the frame as passed is tested as well.
        const auto rgb = py::array_t<std::uint8_t, py::array::c_style>::ensure(frame);
        if (!rgb || !py::array::ensure(frame).dtype().is(py::dtype::of<std::uint8_t>()))
            throw py::type_error("a frame must be a uint8 array of (height, width, 3)");
        if (rgb.ndim() != 3 || rgb.shape(2) != 3 || rgb.shape(0) < 1 || rgb.shape(1) < 1 ||
            rgb.shape(0) > INT_MAX || rgb.shape(1) > INT_MAX)
            throw py::value_error("a frame must be a uint8 array of (height, width, 3)");
        // The row length is given because QImage otherwise expects rows padded to 4 bytes: a width
        // of 5 has 15 bytes a row here, not 16. The first QImage only borrows the array's memory;
        // copy() gives the frame its own pixels, so the caller may reuse the array while the
        // encoder works.
        const QImage image =
            QImage(rgb.data(), static_cast<int>(rgb.shape(1)), static_cast<int>(rgb.shape(0)),
                   static_cast<qsizetype>(rgb.shape(1) * 3), QImage::Format_RGB888)
                .copy();
        bool taken = false;
        {
            const py::gil_scoped_release released;
            taken = recorder_->addFrame(image);
        }
        // A frame that is not taken ends the movie: close() asks the recorder for its outcome and
        // raises FileError with the reason if there is one.
        if (!taken)
            close();
    }

    // Finishes the movie and puts it in place; FileError with the reason when it fails.
    void close() {
        if (!recorder_)
            return;
        FileOutcome finished;
        {
            const py::gil_scoped_release released;
            finished = recorder_->finish();
        }
        // The count is saved and the recorder dropped before any error is raised, so a movie that
        // failed is closed as well, and a second close() does nothing.
        frames_ = recorder_->framesAdded();
        recorder_.reset();
        if (!finished.ok())
            raiseFileError(finished.error());
    }

    // Ends the recording and removes what it wrote.
    void cancel() {
        if (!recorder_)
            return;
        const py::gil_scoped_release released;
        recorder_->cancel();
        recorder_.reset();
    }

private:
    // Null once the movie is closed or cancelled. Each method tests it first: add refuses, while
    // close and cancel return quietly, which lets a with block end after an explicit close().
    std::unique_ptr<MovieRecorder> recorder_;
    std::uint64_t frames_ = 0;
};

} // namespace

void bindPictures(py::module_& module) {
    module.def("render", &render, py::arg("simulation"), py::arg("view") = 0,
               py::arg("size") = py::none(),
               R"(Draws a view of the simulation as gravitas-render draws a frame.

Returns an (height, width, 3) uint8 array, the top row first. view is an index
or a view's name; size is (width, height) in pixels, by default the view
window's size (640 x 480 for a simulation without views, which is drawn
through a view of its own). A view that stores no camera is framed around the
bodies at its first picture, for that picture's size. Needs no display: EGL's
surfaceless platform draws it; RenderError when it cannot.)");

    py::class_<Movie>(module, "Movie",
                      R"(A movie written frame by frame, as gravitas-render writes one.

Movie(path, size, fps=30): an H.264 MP4 file, or numbered PNG pictures when
path ends with "/" (a folder that must be empty or new). The movie takes the
place of path only when close() finishes it; one that is cancelled, or never
closed, leaves path as it was. A movie's sides are rounded down to even
numbers, and frames of another size are scaled to it. Used as a context
manager, it is closed at the end of the block, or cancelled on an exception.)")
        .def(py::init<const py::object&, const py::object&, int>(), py::arg("path"),
             py::arg("size"), py::arg("fps") = 30)
        .def_property_readonly("size", &Movie::size, "The frames' (width, height).")
        .def_property_readonly("frames", &Movie::frames, "The frames added so far.")
        .def("add", &Movie::add, py::arg("frame"),
             "Adds a frame, an (height, width, 3) uint8 array such as render gives; waits when "
             "the encoder is behind.")
        .def("close", &Movie::close,
             "Finishes the movie and puts it in place; FileError when it cannot be written.")
        .def("cancel", &Movie::cancel, "Ends the movie and removes what it wrote.")
        .def("__enter__", [](Movie& movie) -> Movie& { return movie; })
        .def("__exit__",
             [](Movie& movie, const py::object& type, const py::object&, const py::object&) {
                 // Python passes None as the type when the block ended without an exception. The
                 // handler returns None, so an exception that led to cancel() goes on to the
                 // caller.
                 if (type.is_none())
                     movie.close();
                 else
                     movie.cancel();
             });

    // The context is Mesa's: closed while the interpreter still runs, not among the static
    // destructors after it.
    py::module_::import("atexit").attr("register")(py::cpp_function(&closePictureContext));
}

} // namespace gravitas
