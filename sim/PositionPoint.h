#pragma once

#include "ListStorable.h"

namespace gravitas {

// One trace point: where a traced body was at the start of a step, and its colour then.
class PositionPoint : public ListStorable {
public:
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    float color[3] = {0.0f, 0.0f, 0.0f};
};

} // namespace gravitas
