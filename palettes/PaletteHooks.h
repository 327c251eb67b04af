#pragma once

// What the application asks of the palettes. The palettes implement these; the controller holds
// them as nullable pointers set by Controller::setPalettes.

#include <string_view>

// A palette that refreshes itself from the model while it is shown.
class RefreshingPalette {
public:
    virtual void becomeVisible() = 0;
    virtual void becomeInvisible() = 0;

protected:
    ~RefreshingPalette() = default;
};

class SimulationPalette : public RefreshingPalette {
public:
    // Sets the run, step and edit buttons from the session's running and editing flags.
    virtual void setControlsState() = 0;

protected:
    ~SimulationPalette() = default;
};

class ViewPalette : public RefreshingPalette {
public:
    // Enables every control, or disables and empties them all.
    virtual void setCEnabled(bool enabled) = 0;

protected:
    ~ViewPalette() = default;
};

class TextPalette {
public:
    // Whether logging is on; asked before a run and whenever steps are shown.
    virtual bool wantsText() const = 0;
    // Appends log lines, each ending in a line feed, to the log: a line per step, each followed
    // by the "# collision" lines of its step.
    virtual void writeLines(std::string_view lines) = 0;
    virtual void clickClear() = 0;
    virtual void clickEnd() = 0;

protected:
    ~TextPalette() = default;
};

struct PaletteHooks {
    SimulationPalette* simulation = nullptr;
    ViewPalette* view = nullptr;
    RefreshingPalette* body = nullptr;
    TextPalette* text = nullptr;
    RefreshingPalette* graphs = nullptr;
};
