#pragma once

#include "UnitConversion.h"

#include <QString>

class Session;

// Converts the live state into the units `to` (see convertUnits: every body, the world's
// settings and elapsed time, the trace history and every view), between two steps while
// running, as one step that can be undone, titled `text`. Refused, it changes nothing and says
// why.
gravitas::UnitConversion convertUnitsStep(Session& session, const gravitas::UnitSystem& to,
                                          const QString& text);
