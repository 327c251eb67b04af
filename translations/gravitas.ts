<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>BodiesCommand</name>
    <message>
        <source>Delete %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BodyPalette</name>
    <message>
        <source>Body</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name of the body</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>x</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position, x</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position, y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position, z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velocity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velocity, x</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velocity, y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velocity, z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acceleration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acceleration (recomputed by the simulation), x</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acceleration (recomputed by the simulation), y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acceleration (recomputed by the simulation), z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colour of the body</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave a trace of points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vectors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velocity and acceleration vectors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete body</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circular orbit…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put this body on a circular orbit around another, in the plane the main view looks onto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zero momentum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift every velocity so that the centre of mass rests</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Centre to origin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift every position so that the centre of mass is at the origin</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BodyPlacing</name>
    <message>
        <source>Speed %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circular orbit, speed %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No circular orbit here, speed %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BodySteps</name>
    <message>
        <source>Frame All Bodies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Body</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circular Orbit of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zero Total Momentum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Centre of Mass to Origin</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BodyWindowController</name>
    <message>
        <source>Filter bodies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velocity X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velocity Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velocity Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vectors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CameraSteps</name>
    <message>
        <source>Top View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Front View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Side View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep All Bodies Framed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Follow Body</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Controller</name>
    <message>
        <source>Circular Orbit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the body that is to orbit first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no other body to orbit around.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put “%1” on a circular orbit around:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The body sits on the body it is to orbit: move it away first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The two bodies lie one behind the other in the main view, so the view gives no orbit plane. Turn the view or move the body.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The masses and the gravitational constant give no attraction, so there is no circular orbit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zero Total Momentum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The bodies have no total mass.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Centre of Mass to Origin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Bodies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bodies can be imported only while the simulation is stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Bodies (CSV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tables (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The bodies could not be imported; nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Bodies (CSV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>body table</source>
        <extracomment>Completes &quot;The %1 could not be saved.&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Design mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New View</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>At most %n view windows can be open at once.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset deletes every body, every view window and the design, and returns all settings to their defaults. This cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Body</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>A world can hold at most %n bodies.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Delete All Bodies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete every body of the simulation? This cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Command Confirmation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to save the current simulation first?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The document could not be opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The document was opened with changes:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Document Limits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>simulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 could not be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TIFF images (*.tiff *.tif)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JPEG images (*.jpg *.jpeg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture could not be printed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A picture of %1 pixels could not be drawn.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The movie could not be recorded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;nothing done yet&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset (the text output log is not restored)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Simulation (the text output log is not restored)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Recent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The document &quot;%1&quot; no longer exists; it was removed from the list of recent documents.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logs (*.tsv *.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;top Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record &amp;Movie…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Running: a step in progress for %1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This world has numbered as many bodies as it can; no more can be created in it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The imported bodies hold values that are not finite, kept as they are; a run with them may give results that are not numbers (NaN):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The document holds values that are not finite, kept as they are; a run with them may give results that are not numbers (NaN):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Values Not Finite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Design State</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The simulation has moved away from its design: it has run, or it was edited outside design mode. Saving the design returns the simulation to the design, and the current state is lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Design and Return to It</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Current State</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The design&apos;s history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This run&apos;s history: dropped when the design is loaded again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generating %1 bodies…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The bodies could not be generated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The document is in model units, which have no size in SI. Choose the system its numbers are written in in the Simulation palette first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2, %3, %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rescale every quantity of the document into the units:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The document is in these units already.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CurrentDocument</name>
    <message>
        <source>Untitled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Desktop</name>
    <message>
        <source>N-Body Gravitation Simulator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Design a small universe of bodies and watch gravity move them in 3-D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Design a small universe and watch gravity move it in 3-D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gravitas is an interactive N-body gravitation simulator. You design a small universe of spherical bodies, each with its name, mass, radius, colour, position and velocity, set the time step, the gravitational constant and what happens when bodies collide, and then run, step or stop the simulation while you watch it in several 3-D views.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Newtonian gravity between every pair of bodies, integrated with the fourth-order Runge-Kutta method, with optional adaptive time stepping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bodies that touch merge, keeping mass, momentum and volume, or bounce</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Each view has its own camera, which can follow a body or the centre of mass, with a grid, traces and velocity and acceleration vectors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Palettes edit the simulation, the view and the selected body while the simulation runs; a log records every step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documents keep your designs; the view can be exported as a PNG, JPEG or TIFF picture at the view&apos;s size or larger, printed, or recorded as an H.264 movie</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gravity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gravitation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>n-body</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>orbit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>planet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>simulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>physics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>astronomy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gravitas document</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DocumentPanel</name>
    <message>
        <source>Save Datafile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Datafile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gravitas documents (*.nbs)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save body states</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load body states</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save simulation parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load simulation parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save view states</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load view states</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save design state</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save current state</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ElapsedTimeStatus</name>
    <message>
        <source>t = %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 per second</source>
        <comment>simulated time per second of wall time</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Examples</name>
    <message>
        <source>Binary Star with Planet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bouncing Bodies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earth and Moon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Figure Eight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Head-On Merge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pythagorean Three-Body Problem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Solar System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merging Star Cluster</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GLCheck</name>
    <message>
        <source>Unsupported OpenGL Version Detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorry, you must be using OpenGL 1.3 or newer to run Gravitas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GenerateDialog</name>
    <message>
        <source>Generate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plummer cluster</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disc galaxy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Planetesimal ring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Random swarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collision of two objects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kind:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bodies:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The same seed gives the same bodies on every computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Plummer radius, the disc&apos;s scale length, the ring&apos;s outer radius, the swarm&apos;s radius; in a collision each object&apos;s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mass:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mass of all bodies together</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gravitational constant:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>G sets the units together with the size and the mass: with G = 1 they are the units of time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic: few bodies touch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fixed radius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From a density</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radii:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radius or density:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bodies that touch merge (else they bounce)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Central mass fraction:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toomre Q:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ring mass fraction:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inner radius (of the size):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eccentricity (rms):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inclination (rms, radians):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Virial ratio T/|W|:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plummer clusters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disc galaxies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Objects:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Separation (sizes):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impact parameter (sizes):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Approach speed (of falling from rest):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A field holds no number within its bounds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time step %1. Within the first %2 steps about %3 passes come closer than %4, where a pass lasts fewer than ten steps and the step cannot follow it: nothing softens gravity, so each such pass adds to the energy error, and more bodies make many more of them. About %5 passes touch (radius %6) and %7. Each step computes the pull of %8 pairs four times.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>merge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bounce</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GraphsWindowController</name>
    <message>
        <source>Total energy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kinetic energy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Potential energy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Energy drift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Momentum drift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Angular momentum drift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bodies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Steps per second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Energy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Samples…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Collisions…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First body</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second body</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edited</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>merge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bounce</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Samples</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>samples</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Collisions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>collisions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changed by collisions</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GravitasGL</name>
    <message>
        <source>velocity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>acceleration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Left drag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn the view (a virtual trackball)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left click</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right drag up or down, or Ctrl + left drag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the camera and its focus forwards or backwards along the line of sight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mouse wheel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+= or Ctrl++, Ctrl+-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom in, zoom out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Arrow keys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pan in the plane chosen under View &amp;gt; Pan Plane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame all bodies: bring every body back into the view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+] and Ctrl+[</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the next or the previous body</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete or Ctrl+Backspace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the selected body (in a view)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run or stop the simulation (in a view); in design mode it leaves design mode first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+N, Ctrl+O, Ctrl+S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New, open and save a simulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+P, Ctrl+Q</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print the main view, quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;h2&gt;Keyboard and Mouse&lt;/h2&gt;&lt;p&gt;In a view window:&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;The view commands also work from the palettes: they act on the main view window, the one activated last.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;(No examples were found next to the program.)&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;h2&gt;Getting Started&lt;/h2&gt;&lt;p&gt;Gravitas moves bodies under their mutual gravity. Start with an example (also under File &amp;gt; Open Example):&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keyboard and Mouse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Getting Started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Gravitas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the body under the pointer, the front one where bodies overlap (earlier versions chose the one behind); on empty space, clear the selection</source>
        <translation></translation>
    </message>
    <message>
        <source>&lt;p&gt;Every body is lit alike whatever its radius and however large or small it appears: its shade tells its colour and the side that faces the light, not its size. Earlier versions lit a body a few pixels wide by its radius: darker the larger the radius, and white when it was small.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the simulation under another name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Z, Ctrl+Shift+Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo and redo the last edit; in a text field, first the typing not yet committed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;Try a design, then change it: back in design mode (Simulation &amp;gt; Design Mode), Edit &amp;gt; Undo undoes your last changes to the design; changes made while it ran go with the run. After a run, File &amp;gt; Save of a document that keeps its design asks whether to save the design and return to it, or the current state.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;h2&gt;Gravitas %1&lt;/h2&gt;&lt;p&gt;An interactive 3-D N-body gravitation simulator.&lt;/p&gt;&lt;p&gt;Free software under the GNU General Public License, version 3 or later (GPL-3.0-or-later).&lt;/p&gt;&lt;p&gt;Made with these libraries, each under its own free licence:&lt;/p&gt;&lt;ul&gt;&lt;li&gt;Qt %2 (Core, GUI, Widgets, OpenGL, Charts, Print Support)&lt;/li&gt;&lt;li&gt;OpenGL and GLU (Mesa)&lt;/li&gt;&lt;li&gt;FFmpeg (libavcodec, libavformat, libavutil, libswscale)&lt;/li&gt;&lt;li&gt;libtiff %3&lt;/li&gt;&lt;li&gt;expat&lt;/li&gt;&lt;li&gt;libcsv&lt;/li&gt;&lt;li&gt;libxcb&lt;/li&gt;&lt;/ul&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left double click</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Follow the body under the pointer, from where it shows with its two nearest neighbours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom towards the point under the pointer (at the depth of the body there, else of the focus); while following, towards the followed point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+F</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep all bodies framed: frame them again on every frame (saved with the view)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+1, Ctrl+2, Ctrl+3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top view (from +z: x right, y up), front view (from -y: x right, z up), side view (from +x: y right, z up), at the point looked at</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset the camera: at (0, 0, 400) looking at the origin, no turn, no following</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+F</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Follow the selected body</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F11, Escape</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the main view over the whole screen, and back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place bodies (Body &amp;gt; Place Body, or the toolbar): a click puts a new body in the plane through the focus, a drag gives it the velocity the arrow shows, Shift gives it a circular orbit about the body that pulls hardest there; its mass and radius are the selected body&apos;s, or the last one made. Esc ends the mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;An example opens in &lt;b&gt;design mode&lt;/b&gt;, where you can change it. Click into the view and press &lt;b&gt;Space&lt;/b&gt; to run it (this leaves design mode; Simulation &amp;gt; Revert to Design brings the start back). Drag with the left button to turn the view, use the wheel to zoom, and press &lt;b&gt;Ctrl+0&lt;/b&gt; when the bodies are lost.&lt;/p&gt;&lt;p&gt;To build a system of your own: File &amp;gt; New, then Body &amp;gt; New Body for each body (it appears in front of the camera); set its mass and position in the Body palette; choose Body &amp;gt; Circular Orbit Around… to give it a circular orbit, and Body &amp;gt; Zero Total Momentum so that the system stays in view. Numbers are in the document&apos;s unit system, which the Simulation palette chooses: a new document is in model units, whose numbers behave as kilograms, metres and seconds while the gravitational constant keeps its SI value. Choosing SI, astronomical, galactic or custom units names the numbers (every field then shows its unit) and offers the system&apos;s G; Simulation &amp;gt; Convert to… rescales the whole document into other units.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>fine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>watch it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Energy drift %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How far the total energy has moved since the run started or the world was last edited, beyond what collisions changed by design, relative to its value then: |E - E0 - ΣΔE| / |E0|, where ΣΔE is the energy that merges and bounces changed (Simulation &gt; Graphs lists it). Exact motion keeps it zero, so the drift and its colour judge the integration error only. Below %1 it is fine, below %2 worth watching, above that the results cannot be trusted: try a smaller time step or the adaptive step.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Menus</name>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Examples Found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Export View…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Import Bodies (CSV)…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xport Bodies (CSV)…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Simulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;tep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Design Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Design from &amp;Current State</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re&amp;vert to Design</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R&amp;eset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Simulation Palette</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text &amp;Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pan &amp;Plane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;XY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X&amp;Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;YZ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pan &amp;Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pan &amp;Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pan &amp;Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pan &amp;Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Frame All Bodies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View Palette</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Body</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New Body</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select &amp;Previous Body</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete Selected Body</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete &amp;All Bodies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Circular Orbit Around…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Zero Total Momentum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Body Palette</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;More Bodies…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Keyboard and Mouse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Getting Started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About Gravitas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opens a document; the undo history is cleared</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Ex&amp;ample</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo &amp;History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Makes the current state the design; the undo history is cleared</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deletes every body, view window and the design; Undo brings them back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Ne&amp;xt Body</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Centre of Mass to &amp;Origin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pre&amp;ferences…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Re&amp;cent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sa&amp;ve As…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record &amp;Movie…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Graphs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enters or leaves design mode; back in design mode, the design&apos;s edits can be undone again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Returns to the design; the edits made since design mode leave the undo history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ge&amp;nerate…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Makes a new untitled document of a cluster, a disc galaxy, a ring, a swarm or a collision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P&amp;lace Body</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click in a view to place a body, drag to give it a velocity, hold Shift for a circular orbit; Esc ends</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert to…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rescales every quantity of the document into other units; Undo brings the old numbers back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Keep All Bodies Framed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Top View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Front Vie&amp;w</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Side View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset &amp;Camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full Scr&amp;een</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Follow Selected Body</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MovieDialog</name>
    <message>
        <source>At that rate, as it runs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After every</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record Movie</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An MP4 movie (H.264)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Numbered PNG pictures in a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A folder that does not exist yet is made.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> px</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> frames a second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> steps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record into:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File or folder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take a frame:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MP4 movies (*.mp4)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MovieRecording</name>
    <message numerus="yes">
        <source>● REC %n frames</source>
        <extracomment>The status bar while a movie is recorded.</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1, %n dropped</source>
        <comment>the frames recorded, then those dropped</comment>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>OrbitPanel</name>
    <message>
        <source>Semi-major axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Half the longest diameter of the orbit; negative for a hyperbola</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Semi-major Axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eccentricity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0 for a circle, below 1 for an ellipse, above 1 for a hyperbola</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inclination</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The tilt of the orbit&apos;s plane against the x-y plane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Node longitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The longitude of the ascending node, from the x axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Longitude of Ascending Node</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arg. of periapsis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The argument of periapsis: the angle from the ascending node to the periapsis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Argument of Periapsis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>True anomaly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The angle from the periapsis to the body</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>True Anomaly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Periapsis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The nearest distance from the primary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apoapsis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The farthest distance from the primary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Period</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The time of one revolution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>radial</source>
        <comment>an angle of a radial orbit</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unbound</source>
        <comment>an element an escaping orbit lacks</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>undefined</source>
        <comment>an element of no orbit</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orbit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The primary the orbit is about</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 does not attract %2: G (M + m) is not positive.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The orbit has no semi-major axis to keep: type one first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These elements describe no orbit. An eccentricity below 1 needs a positive semi-major axis and one above 1 a negative one; an eccentricity of 1 or below 0 has none, and every value must be finite.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A hyperbolic orbit of this eccentricity never reaches this true anomaly: it lies beyond the asymptotes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orbit Not Changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaletteController</name>
    <message>
        <source>Invalid Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A name cannot contain control characters other than tab.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>computing…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaletteWindows</name>
    <message>
        <source>Simulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Body</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Graphs</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PictureSizes</name>
    <message>
        <source>%1 × %2 (the view&apos;s size)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 × %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PreferencesDialog</name>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The threads that share the gravity pass. The results are the same for every count; more threads finish a step of many bodies sooner.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>As fast as possible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The time between two steps of a new simulation while it runs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Engine threads:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default update interval:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the splash at start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New bodies leave a trace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bodies made with New Body or Place Body start with their trace on.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QtDialogs</name>
    <message>
        <source>All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 files (%2)</source>
        <comment>TIFF files (*.tiff *.tif)</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RunGravitas</name>
    <message>
        <source>Gravitas holds one document at a time. Not opened: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only One Document Opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SimPalette</name>
    <message>
        <source>Simulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>World name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name of the world</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulated time per step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adaptive step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry each step with more substeps while the energy disagrees</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gravitation G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gravitational constant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collisions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collision model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elastic (e = 1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inelastic, merge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inelastic, bounce (e = 0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other restitution e</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restitution e</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coefficient of restitution of bouncing bodies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Real time between two steps while running (0: as fast as possible)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ms (0 = as fast as possible)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trace history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of trace points kept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elapsed time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total energy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Momentum x</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Momentum y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Momentum z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run simulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advance the simulation by one step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter design mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create body</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop at the first collision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stops the run after the step in which two bodies merge or bounce</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gravity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exact sums every pair; Tree sums distant bodies by groups (Barnes-Hut), faster for large worlds at the force error shown below</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tree</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening angle θ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A group of bodies is summed as one when its size over its distance is below θ; smaller is more accurate and slower, 0 sums every pair</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Softening ε</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plummer softening length: the potential is −G m₁ m₂ / √(r² + ε²) in the forces, energies and collisions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Force error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The tree&apos;s relative force error, the median over up to 64 bodies against their exact sums, and the potential energy&apos;s, measured while the simulation runs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The units the document&apos;s numbers are written in; choosing one names the numbers and changes none (Simulation &gt; Convert to… rescales them)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Model units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SI (m, s, kg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Astronomical (au, day, solar mass)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Galactic (kpc, Myr, 10¹⁰ solar masses)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The length unit&apos;s symbol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The length unit&apos;s size in metres</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The time unit&apos;s symbol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The time unit&apos;s size in seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mass unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mass unit&apos;s symbol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mass unit&apos;s size in kilograms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sets G to the unit system&apos;s value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keeps the document&apos;s G; the difference stays shown</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SimulationWindowController</name>
    <message>
        <source>Trace History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave design mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop simulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run simulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter design mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>World Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gravitational Constant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coefficient of Restitution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trace Length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adaptive Time Stepping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collision Model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gravity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening Angle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Softening</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off with the tree: the energy test cannot tell the tree&apos;s force error from a step too long</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>measured while running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (energy %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length Unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length Unit Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Unit Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mass Unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mass Unit Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>G is %1; in these units it is %2. Set it or keep it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>G kept at %1; in these units it is %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A unit&apos;s size in SI must be a positive number, not %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set G to the Unit System&apos;s Value</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SplashWindow</name>
    <message>
        <source>Start with an example: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N-Body Gravitation Simulator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t show at start</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TextOutputController</name>
    <message>
        <source>log</source>
        <extracomment>Completes &quot;The %1 could not be saved.&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TextPalette</name>
    <message>
        <source>Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Begin logging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End logging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include events</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the collision lines (those starting with &quot;# collision&quot;) with the log</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TiffFile</name>
    <message>
        <source>a TIFF file cannot be written to a pipe or a device that cannot seek (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot create the TIFF file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write the TIFF data</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Units</name>
    <message>
        <source>Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velocity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acceleration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>model units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>a field&apos;s name and unit</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gravitation G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Softening ε</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elapsed time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total energy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Momentum x</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Momentum y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Momentum z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Model units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Astronomical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Galactic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Masses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radii</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relative speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Energy change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Energy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Focus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grid spacing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vector scale</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ViewPalette</name>
    <message>
        <source>View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name of the view, shown as its window title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>x</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera position, x</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera position, y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera position, z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Focus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Focus position, x</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Focus position, y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Focus position, z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trackball</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate the view with the trackball</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>roll °</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pitch °</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>yaw °</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trackball roll in degrees</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trackball pitch in degrees</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trackball yaw in degrees</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What the camera follows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User defined</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Track centre of mass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Track body</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tracked body</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name of the body to track</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera distance while tracking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grid spacing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grid colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colour of the grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Traces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trace points of the bodies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vectors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velocity and acceleration vectors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A bar of a round length in the document&apos;s unit, at the scale of the camera&apos;s focus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Labels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Each body&apos;s name beside it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The elapsed time at the top left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Axes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The world&apos;s axes as the camera turns them, at the bottom right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vector scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A time in the document&apos;s unit: velocity arrows are velocity × this long, acceleration arrows acceleration × its square</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ViewWindowController</name>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Focus X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Focus Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Focus Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Roll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yaw</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trackball</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tracking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tracked Body</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera Distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grid Spacing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grid Colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Traces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vectors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Labels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Axes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vector Scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Vector Scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The vector scale must be a positive number, not %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
