// The gravitas module for Python: the exact engine, documents and pictures.

#include "Bindings.h"

#include <Python.h>

namespace py = pybind11;

namespace gravitas {

namespace {
// The handles are empty until the module's initialisation fills them, so raiseFileError relies on
// that having run.
ModuleErrors errors;

py::handle newClass(py::module_& module, const char* name, PyObject* base, const char* doc) {
    // Python requires the dotted form here. "FileError" becomes "gravitas.FileError", although the
    // extension module itself is called _gravitas.
    const std::string qualified = std::string("gravitas.") + name;
    PyObject* type = PyErr_NewExceptionWithDoc(qualified.c_str(), doc, base, nullptr);
    // On null Python has already set its error, which the exception picks up and carries on.
    if (!type)
        throw py::error_already_set();
    module.add_object(name, py::handle(type));
    return type;
}
} // namespace

const ModuleErrors& moduleErrors() {
    return errors;
}

void raiseFileError(const std::string& message) {
    // The error must be set before the throw, because error_already_set takes over the one pending
    // in Python.
    PyErr_SetString(errors.fileError.ptr(), message.c_str());
    throw py::error_already_set();
}

std::string pathArgument(const py::handle& path) {
    // os.fsencode takes str, bytes and os.PathLike, and gives back the bytes the system names
    // the file by (undecodable names included).
    const py::bytes bytes = py::module_::import("os").attr("fsencode")(path);
    // An argument of another type makes fsencode raise TypeError, which passes to the caller.
    return bytes;
}

} // namespace gravitas

PYBIND11_MODULE(_gravitas, module) {
    using namespace gravitas;
    module.doc() = "The Gravitas engine, its documents and pictures.";
    module.attr("__version__") = GRAVITAS_VERSION;
    // The classes are made before the bind calls, so the handles are set for whatever those
    // register. With OSError as its base, FileError is also caught by "except OSError".
    errors.fileError = newClass(module, "FileError", PyExc_OSError,
                                "A document, picture or movie that could not be read or "
                                "written; the message is the application's, \"FILE: reason\".");
    errors.renderError = newClass(module, "RenderError", PyExc_RuntimeError,
                                  "No OpenGL context could be had to draw without a display.");
    errors.documentWarning =
        newClass(module, "DocumentWarning", PyExc_UserWarning,
                 "What a load changed to stay within the limits, or values it kept that are not "
                 "finite.");
    bindSimulation(module);
    bindSweeps(module);
    bindPictures(module);
}
