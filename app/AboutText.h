#pragma once

#include <QString>

// The About page's text: the name, the version, what the program is, its licence and the
// libraries it is made with.
QString aboutText();
