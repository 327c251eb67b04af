#pragma once

#include <QList>
#include <QString>

// The example documents that come with the program.
struct Example {
    QString title; // the file's name without ".nbs", in the user's language
    QString path;
};

// The folder of the examples: share/gravitas/examples beside the installed program, else the
// source tree's examples folder when the program runs from its build tree; empty when neither
// exists.
QString examplesFolder();

// The examples in that folder, by title.
QList<Example> listExamples();
