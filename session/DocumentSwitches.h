#pragma once

// The switches that belong to the document being worked on but are not saved in it: they start
// from these defaults on New and Open, and Undo of New gives them back with the session.
struct DocumentSwitches {
    // The simulation palette's "Stop at the first collision".
    bool stopAtFirstCollision = false;
    // The log's "Include events": whether a saved log keeps its collision lines.
    bool includeEvents = false;
    // The recording's pace: the item of Record Movie's "Take a frame" offered first.
    int moviePace = 0;

    bool operator==(const DocumentSwitches&) const = default;
};
