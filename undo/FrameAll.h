#pragma once

class Session;

// Frames every body in the main view as a step that can be undone; nothing without a main view.
void frameAllBodies(Session& session);
