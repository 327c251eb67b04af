#pragma once

#include <pybind11/pybind11.h>

#include <string>

namespace gravitas {

// The module's exceptions and its warning, kept alive as attributes of the module.
struct ModuleErrors {
    pybind11::handle fileError;
    pybind11::handle renderError;
    pybind11::handle documentWarning;
};
const ModuleErrors& moduleErrors();
// Raises gravitas.FileError with the message.
[[noreturn]] void raiseFileError(const std::string& message);

// A path as Python names files (str, bytes or os.PathLike), in the file system's bytes.
std::string pathArgument(const pybind11::handle& path);

// The Simulation class and gravitas.load (SimulationBindings.cpp).
void bindSimulation(pybind11::module_& module);
// gravitas.render and gravitas.Movie (PictureBindings.cpp).
void bindPictures(pybind11::module_& module);

} // namespace gravitas
