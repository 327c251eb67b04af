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

class Simulation;
// The sweep's case of gravitas.load: the row `caseNumber` of the table `cases`, then the
// "KEY=VALUE" texts of `overrides` (SweepBindings.cpp). FileError for a table that cannot be
// read, ValueError for a value the document refuses.
void setSweepCase(Simulation& simulation, const pybind11::object& cases,
                  const pybind11::object& caseNumber, const pybind11::object& overrides);
// Simulation.write_summary, gravitas.case_count and gravitas.collect_summaries; after
// bindSimulation.
void bindSweeps(pybind11::module_& module);

} // namespace gravitas
