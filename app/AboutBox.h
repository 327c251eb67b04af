#pragma once

#include <QString>

class QWidget;

// The About box's text: the name, the version, what the program is and its licence.
QString aboutText();

// Shows the About box over parent until it is closed.
void showAboutBox(QWidget* parent);
