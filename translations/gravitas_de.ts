<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>BodiesCommand</name>
    <message>
        <source>Delete %1</source>
        <translation>%1 löschen</translation>
    </message>
</context>
<context>
    <name>BodyPalette</name>
    <message>
        <source>Body</source>
        <translation>Körper</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Name of the body</source>
        <translation>Name des Körpers</translation>
    </message>
    <message>
        <source>x</source>
        <translation>x</translation>
    </message>
    <message>
        <source>y</source>
        <translation>y</translation>
    </message>
    <message>
        <source>z</source>
        <translation>z</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Position, x</source>
        <translation>Position, x</translation>
    </message>
    <message>
        <source>Position, y</source>
        <translation>Position, y</translation>
    </message>
    <message>
        <source>Position, z</source>
        <translation>Position, z</translation>
    </message>
    <message>
        <source>Velocity</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>Velocity, x</source>
        <translation>Geschwindigkeit, x</translation>
    </message>
    <message>
        <source>Velocity, y</source>
        <translation>Geschwindigkeit, y</translation>
    </message>
    <message>
        <source>Velocity, z</source>
        <translation>Geschwindigkeit, z</translation>
    </message>
    <message>
        <source>Acceleration</source>
        <translation>Beschleunigung</translation>
    </message>
    <message>
        <source>Acceleration (recomputed by the simulation), x</source>
        <translation>Beschleunigung (von der Simulation neu berechnet), x</translation>
    </message>
    <message>
        <source>Acceleration (recomputed by the simulation), y</source>
        <translation>Beschleunigung (von der Simulation neu berechnet), y</translation>
    </message>
    <message>
        <source>Acceleration (recomputed by the simulation), z</source>
        <translation>Beschleunigung (von der Simulation neu berechnet), z</translation>
    </message>
    <message>
        <source>Mass</source>
        <translation>Masse</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Colour of the body</source>
        <translation>Farbe des Körpers</translation>
    </message>
    <message>
        <source>Trace</source>
        <translation>Spur</translation>
    </message>
    <message>
        <source>Leave a trace of points</source>
        <translation>Eine Spur aus Punkten hinterlassen</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Vectors</source>
        <translation>Vektoren</translation>
    </message>
    <message>
        <source>Velocity and acceleration vectors</source>
        <translation>Geschwindigkeits- und Beschleunigungsvektoren</translation>
    </message>
    <message>
        <source>Shown</source>
        <translation>Sichtbar</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Verborgen</translation>
    </message>
    <message>
        <source>Delete body</source>
        <translation>Körper löschen</translation>
    </message>
    <message>
        <source>Circular orbit…</source>
        <translation>Kreisbahn…</translation>
    </message>
    <message>
        <source>Put this body on a circular orbit around another, in the plane the main view looks onto</source>
        <translation>Diesen Körper auf eine Kreisbahn um einen anderen setzen, in der Ebene, auf die die Hauptansicht blickt</translation>
    </message>
    <message>
        <source>Zero momentum</source>
        <translation>Impuls null</translation>
    </message>
    <message>
        <source>Shift every velocity so that the centre of mass rests</source>
        <translation>Alle Geschwindigkeiten so verschieben, dass der Schwerpunkt ruht</translation>
    </message>
    <message>
        <source>Centre to origin</source>
        <translation>Schwerpunkt in Ursprung</translation>
    </message>
    <message>
        <source>Shift every position so that the centre of mass is at the origin</source>
        <translation>Alle Positionen so verschieben, dass der Schwerpunkt im Ursprung liegt</translation>
    </message>
</context>
<context>
    <name>BodyPlacing</name>
    <message>
        <source>Speed %1</source>
        <translation>Geschwindigkeit %1</translation>
    </message>
    <message>
        <source>Circular orbit, speed %1</source>
        <translation>Kreisbahn, Geschwindigkeit %1</translation>
    </message>
    <message>
        <source>No circular orbit here, speed %1</source>
        <translation>Hier keine Kreisbahn, Geschwindigkeit %1</translation>
    </message>
</context>
<context>
    <name>BodySteps</name>
    <message>
        <source>Frame All Bodies</source>
        <translation>Alle Körper einpassen</translation>
    </message>
    <message>
        <source>New Body</source>
        <translation>Neuer Körper</translation>
    </message>
    <message>
        <source>Circular Orbit of %1</source>
        <translation>Kreisbahn von %1</translation>
    </message>
    <message>
        <source>Zero Total Momentum</source>
        <translation>Gesamtimpuls auf null</translation>
    </message>
    <message>
        <source>Move Centre of Mass to Origin</source>
        <translation>Schwerpunkt in den Ursprung</translation>
    </message>
</context>
<context>
    <name>BodyWindowController</name>
    <message>
        <source>Filter bodies</source>
        <translation>Körper filtern</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Position X</source>
        <translation>Position X</translation>
    </message>
    <message>
        <source>Position Y</source>
        <translation>Position Y</translation>
    </message>
    <message>
        <source>Position Z</source>
        <translation>Position Z</translation>
    </message>
    <message>
        <source>Velocity X</source>
        <translation>Geschwindigkeit X</translation>
    </message>
    <message>
        <source>Velocity Y</source>
        <translation>Geschwindigkeit Y</translation>
    </message>
    <message>
        <source>Velocity Z</source>
        <translation>Geschwindigkeit Z</translation>
    </message>
    <message>
        <source>Mass</source>
        <translation>Masse</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Trace</source>
        <translation>Spur</translation>
    </message>
    <message>
        <source>Vectors</source>
        <translation>Vektoren</translation>
    </message>
    <message>
        <source>Change %1 of %2</source>
        <translation>%1 von %2 ändern</translation>
    </message>
</context>
<context>
    <name>CameraSteps</name>
    <message>
        <source>Top View</source>
        <translation>Ansicht von oben</translation>
    </message>
    <message>
        <source>Front View</source>
        <translation>Ansicht von vorn</translation>
    </message>
    <message>
        <source>Side View</source>
        <translation>Ansicht von der Seite</translation>
    </message>
    <message>
        <source>Reset Camera</source>
        <translation>Kamera zurücksetzen</translation>
    </message>
    <message>
        <source>Keep All Bodies Framed</source>
        <translation>Alle Körper im Bild halten</translation>
    </message>
    <message>
        <source>Follow Body</source>
        <translation>Körper folgen</translation>
    </message>
</context>
<context>
    <name>Controller</name>
    <message>
        <source>Circular Orbit</source>
        <translation>Kreisbahn</translation>
    </message>
    <message>
        <source>Select the body that is to orbit first.</source>
        <translation>Wählen Sie zuerst den Körper aus, der kreisen soll.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>There is no other body to orbit around.</source>
        <translation>Es gibt keinen anderen Körper, um den er kreisen könnte.</translation>
    </message>
    <message>
        <source>Put “%1” on a circular orbit around:</source>
        <translation>„%1“ auf eine Kreisbahn setzen um:</translation>
    </message>
    <message>
        <source>The body sits on the body it is to orbit: move it away first.</source>
        <translation>Der Körper liegt auf dem Körper, um den er kreisen soll: Bewegen Sie ihn zuerst fort.</translation>
    </message>
    <message>
        <source>The two bodies lie one behind the other in the main view, so the view gives no orbit plane. Turn the view or move the body.</source>
        <translation>Die beiden Körper liegen in der Hauptansicht hintereinander, daher ergibt die Ansicht keine Bahnebene. Drehen Sie die Ansicht oder bewegen Sie den Körper.</translation>
    </message>
    <message>
        <source>The masses and the gravitational constant give no attraction, so there is no circular orbit.</source>
        <translation>Die Massen und die Gravitationskonstante ergeben keine Anziehung, daher gibt es keine Kreisbahn.</translation>
    </message>
    <message>
        <source>Zero Total Momentum</source>
        <translation>Gesamtimpuls auf null</translation>
    </message>
    <message>
        <source>The bodies have no total mass.</source>
        <translation>Die Körper haben keine Gesamtmasse.</translation>
    </message>
    <message>
        <source>Move Centre of Mass to Origin</source>
        <translation>Schwerpunkt in den Ursprung</translation>
    </message>
    <message>
        <source>Import Bodies</source>
        <translation>Körper importieren</translation>
    </message>
    <message>
        <source>Bodies can be imported only while the simulation is stopped.</source>
        <translation>Körper können nur bei angehaltener Simulation importiert werden.</translation>
    </message>
    <message>
        <source>Import Bodies (CSV)</source>
        <translation>Körper importieren (CSV)</translation>
    </message>
    <message>
        <source>Tables (*.csv)</source>
        <translation>Tabellen (*.csv)</translation>
    </message>
    <message>
        <source>Import Failed</source>
        <translation>Import fehlgeschlagen</translation>
    </message>
    <message>
        <source>The bodies could not be imported; nothing was changed.</source>
        <translation>Die Körper konnten nicht importiert werden; nichts wurde geändert.</translation>
    </message>
    <message>
        <source>Export Bodies (CSV)</source>
        <translation>Körper exportieren (CSV)</translation>
    </message>
    <message>
        <source>body table</source>
        <extracomment>Completes &quot;The %1 could not be saved.&quot;</extracomment>
        <translation>Die Körpertabelle</translation>
    </message>
    <message>
        <source>Design mode</source>
        <translation>Entwurfsmodus</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Läuft</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>New View</source>
        <translation>Neue Ansicht</translation>
    </message>
    <message numerus="yes">
        <source>At most %n view windows can be open at once.</source>
        <translation>
            <numerusform>Höchstens ein Ansichtsfenster kann gleichzeitig offen sein.</numerusform>
            <numerusform>Höchstens %n Ansichtsfenster können gleichzeitig offen sein.</numerusform>
        </translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Reset deletes every body, every view window and the design, and returns all settings to their defaults. This cannot be undone.</source>
        <translation>Zurücksetzen löscht alle Körper, alle Ansichtsfenster und den Entwurf und setzt alle Einstellungen auf ihre Vorgaben zurück. Das kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>New Body</source>
        <translation>Neuer Körper</translation>
    </message>
    <message numerus="yes">
        <source>A world can hold at most %n bodies.</source>
        <translation>
            <numerusform>Eine Welt kann höchstens einen Körper enthalten.</numerusform>
            <numerusform>Eine Welt kann höchstens %n Körper enthalten.</numerusform>
        </translation>
    </message>
    <message>
        <source>Delete All Bodies</source>
        <translation>Alle Körper löschen</translation>
    </message>
    <message>
        <source>Delete every body of the simulation? This cannot be undone.</source>
        <translation>Alle Körper der Simulation löschen? Das kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>Alle löschen</translation>
    </message>
    <message>
        <source>Command Confirmation</source>
        <translation>Befehl bestätigen</translation>
    </message>
    <message>
        <source>Do you want to save the current simulation first?</source>
        <translation>Möchten Sie die aktuelle Simulation zuerst speichern?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Don&apos;t Save</source>
        <translation>Nicht speichern</translation>
    </message>
    <message>
        <source>Open Failed</source>
        <translation>Öffnen fehlgeschlagen</translation>
    </message>
    <message>
        <source>The document could not be opened.</source>
        <translation>Das Dokument konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The document was opened with changes:</source>
        <translation>Das Dokument wurde mit Änderungen geöffnet:</translation>
    </message>
    <message>
        <source>Document Limits</source>
        <translation>Grenzen des Dokuments</translation>
    </message>
    <message>
        <source>simulation</source>
        <translation>Die Simulation</translation>
    </message>
    <message>
        <source>Save Failed</source>
        <translation>Speichern fehlgeschlagen</translation>
    </message>
    <message>
        <source>The %1 could not be saved.</source>
        <translation>%1 konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Export View</source>
        <translation>Ansicht exportieren</translation>
    </message>
    <message>
        <source>TIFF images (*.tiff *.tif)</source>
        <translation>TIFF-Bilder (*.tiff *.tif)</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>PNG-Bilder (*.png)</translation>
    </message>
    <message>
        <source>JPEG images (*.jpg *.jpeg)</source>
        <translation>JPEG-Bilder (*.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>picture</source>
        <translation>Das Bild</translation>
    </message>
    <message>
        <source>Print Failed</source>
        <translation>Drucken fehlgeschlagen</translation>
    </message>
    <message>
        <source>The picture could not be printed.</source>
        <translation>Das Bild konnte nicht gedruckt werden.</translation>
    </message>
    <message>
        <source>Save Log</source>
        <translation>Protokoll speichern</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>Export Failed</source>
        <translation>Export fehlgeschlagen</translation>
    </message>
    <message>
        <source>A picture of %1 pixels could not be drawn.</source>
        <translation>Ein Bild von %1 Pixeln konnte nicht gezeichnet werden.</translation>
    </message>
    <message>
        <source>Recording Failed</source>
        <translation>Aufnahme fehlgeschlagen</translation>
    </message>
    <message>
        <source>The movie could not be recorded.</source>
        <translation>Der Film konnte nicht aufgenommen werden.</translation>
    </message>
    <message>
        <source>&lt;nothing done yet&gt;</source>
        <translation>&lt;noch nichts getan&gt;</translation>
    </message>
    <message>
        <source>Reset (the text output log is not restored)</source>
        <translation>Zurücksetzen (das Textprotokoll wird nicht wiederhergestellt)</translation>
    </message>
    <message>
        <source>New Simulation (the text output log is not restored)</source>
        <translation>Neue Simulation (das Textprotokoll wird nicht wiederhergestellt)</translation>
    </message>
    <message>
        <source>Open Recent</source>
        <translation>Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>The document &quot;%1&quot; no longer exists; it was removed from the list of recent documents.</source>
        <translation>Das Dokument „%1“ gibt es nicht mehr; es wurde aus der Liste der zuletzt geöffneten Dokumente entfernt.</translation>
    </message>
    <message>
        <source>Clear Menu</source>
        <translation>Liste leeren</translation>
    </message>
    <message>
        <source>Logs (*.tsv *.txt)</source>
        <translation>Protokolle (*.tsv *.txt)</translation>
    </message>
    <message>
        <source>S&amp;top Recording</source>
        <translation>Aufnahme an&amp;halten</translation>
    </message>
    <message>
        <source>Record &amp;Movie…</source>
        <translation>Film aufneh&amp;men…</translation>
    </message>
    <message>
        <source>Running: a step in progress for %1 s</source>
        <translation>Läuft: ein Schritt seit %1 s in Arbeit</translation>
    </message>
    <message>
        <source>This world has numbered as many bodies as it can; no more can be created in it.</source>
        <translation>Diese Welt hat so viele Körper nummeriert, wie sie kann; es können keine weiteren darin erzeugt werden.</translation>
    </message>
    <message>
        <source>The imported bodies hold values that are not finite, kept as they are; a run with them may give results that are not numbers (NaN):</source>
        <translation>Die importierten Körper enthalten Werte, die nicht endlich sind; sie wurden unverändert übernommen. Ein Lauf mit ihnen kann Ergebnisse liefern, die keine Zahlen sind (NaN):</translation>
    </message>
    <message>
        <source>The document holds values that are not finite, kept as they are; a run with them may give results that are not numbers (NaN):</source>
        <translation>Das Dokument enthält Werte, die nicht endlich sind; sie wurden unverändert übernommen. Ein Lauf mit ihnen kann Ergebnisse liefern, die keine Zahlen sind (NaN):</translation>
    </message>
    <message>
        <source>Values Not Finite</source>
        <translation>Nicht endliche Werte</translation>
    </message>
    <message>
        <source>Save Design State</source>
        <translation>Entwurfszustand speichern</translation>
    </message>
    <message>
        <source>The simulation has moved away from its design: it has run, or it was edited outside design mode. Saving the design returns the simulation to the design, and the current state is lost.</source>
        <translation>Die Simulation hat sich von ihrem Entwurf entfernt: Sie ist gelaufen oder wurde außerhalb des Entwurfsmodus bearbeitet. Wird der Entwurf gespeichert, kehrt die Simulation zum Entwurf zurück, und der aktuelle Zustand geht verloren.</translation>
    </message>
    <message>
        <source>Save Design and Return to It</source>
        <translation>Entwurf speichern und zu ihm zurückkehren</translation>
    </message>
    <message>
        <source>Save Current State</source>
        <translation>Aktuellen Zustand speichern</translation>
    </message>
    <message>
        <source>The design&apos;s history</source>
        <translation>Der Verlauf des Entwurfs</translation>
    </message>
    <message>
        <source>This run&apos;s history: dropped when the design is loaded again</source>
        <translation>Der Verlauf dieses Laufs: verworfen, wenn der Entwurf wieder geladen wird</translation>
    </message>
    <message>
        <source>Generating %1 bodies…</source>
        <translation>%1 Körper werden erzeugt…</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>Erzeugen</translation>
    </message>
    <message>
        <source>The bodies could not be generated.</source>
        <translation>Die Körper konnten nicht erzeugt werden.</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Convert to</source>
        <translation>Umrechnen in</translation>
    </message>
    <message>
        <source>The document is in model units, which have no size in SI. Choose the system its numbers are written in in the Simulation palette first.</source>
        <translation>Das Dokument ist in Modelleinheiten, die keine Größe in SI haben. Wählen Sie zuerst in der Simulationspalette das System, in dem seine Zahlen geschrieben sind.</translation>
    </message>
    <message>
        <source>%1 (%2, %3, %4)</source>
        <translation>%1 (%2, %3, %4)</translation>
    </message>
    <message>
        <source>Rescale every quantity of the document into the units:</source>
        <translation>Jede Größe des Dokuments umrechnen in die Einheiten:</translation>
    </message>
    <message>
        <source>The document is in these units already.</source>
        <translation>Das Dokument ist bereits in diesen Einheiten.</translation>
    </message>
    <message>
        <source>Convert to %1</source>
        <translation>Umrechnen in %1</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Ausführen</translation>
    </message>
</context>
<context>
    <name>CurrentDocument</name>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
</context>
<context>
    <name>Desktop</name>
    <message>
        <source>N-Body Gravitation Simulator</source>
        <translation>N-Körper-Gravitationssimulator</translation>
    </message>
    <message>
        <source>Design a small universe of bodies and watch gravity move them in 3-D</source>
        <translation>Entwerfen Sie ein kleines Universum aus Körpern und sehen Sie in 3-D zu, wie die Schwerkraft sie bewegt</translation>
    </message>
    <message>
        <source>Design a small universe and watch gravity move it in 3-D</source>
        <translation>Entwerfen Sie ein kleines Universum und sehen Sie in 3-D zu, wie die Schwerkraft es bewegt</translation>
    </message>
    <message>
        <source>Gravitas is an interactive N-body gravitation simulator. You design a small universe of spherical bodies, each with its name, mass, radius, colour, position and velocity, set the time step, the gravitational constant and what happens when bodies collide, and then run, step or stop the simulation while you watch it in several 3-D views.</source>
        <translation>Gravitas ist ein interaktiver N-Körper-Gravitationssimulator. Sie entwerfen ein kleines Universum aus kugelförmigen Körpern, jeder mit Name, Masse, Radius, Farbe, Ort und Geschwindigkeit, legen den Zeitschritt, die Gravitationskonstante und das Verhalten bei Zusammenstößen fest und lassen die Simulation dann laufen, schrittweise laufen oder halten sie an, während Sie ihr in mehreren 3-D-Ansichten zusehen.</translation>
    </message>
    <message>
        <source>Newtonian gravity between every pair of bodies, integrated with the fourth-order Runge-Kutta method, with optional adaptive time stepping</source>
        <translation>Newtonsche Gravitation zwischen allen Paaren von Körpern, integriert mit dem Runge-Kutta-Verfahren vierter Ordnung, wahlweise mit adaptiver Schrittweite</translation>
    </message>
    <message>
        <source>Bodies that touch merge, keeping mass, momentum and volume, or bounce</source>
        <translation>Körper, die sich berühren, verschmelzen unter Erhaltung von Masse, Impuls und Volumen oder prallen voneinander ab</translation>
    </message>
    <message>
        <source>Each view has its own camera, which can follow a body or the centre of mass, with a grid, traces and velocity and acceleration vectors</source>
        <translation>Jede Ansicht hat ihre eigene Kamera, die einem Körper oder dem Schwerpunkt folgen kann, mit Gitter, Bahnspuren sowie Geschwindigkeits- und Beschleunigungsvektoren</translation>
    </message>
    <message>
        <source>Palettes edit the simulation, the view and the selected body while the simulation runs; a log records every step</source>
        <translation>Paletten bearbeiten die Simulation, die Ansicht und den ausgewählten Körper, während die Simulation läuft; ein Protokoll hält jeden Schritt fest</translation>
    </message>
    <message>
        <source>Documents keep your designs; the view can be exported as a PNG, JPEG or TIFF picture at the view&apos;s size or larger, printed, or recorded as an H.264 movie</source>
        <translation>Dokumente bewahren Ihre Entwürfe; die Ansicht lässt sich als PNG-, JPEG- oder TIFF-Bild in Ansichtsgröße oder größer exportieren, drucken oder als H.264-Film aufnehmen</translation>
    </message>
    <message>
        <source>gravity</source>
        <translation>Schwerkraft</translation>
    </message>
    <message>
        <source>gravitation</source>
        <translation>Gravitation</translation>
    </message>
    <message>
        <source>n-body</source>
        <translation>N-Körper</translation>
    </message>
    <message>
        <source>orbit</source>
        <translation>Umlaufbahn</translation>
    </message>
    <message>
        <source>planet</source>
        <translation>Planet</translation>
    </message>
    <message>
        <source>simulation</source>
        <translation>Simulation</translation>
    </message>
    <message>
        <source>physics</source>
        <translation>Physik</translation>
    </message>
    <message>
        <source>astronomy</source>
        <translation>Astronomie</translation>
    </message>
    <message>
        <source>Gravitas document</source>
        <translation>Gravitas-Dokument</translation>
    </message>
</context>
<context>
    <name>DocumentPanel</name>
    <message>
        <source>Save Datafile</source>
        <translation>Datendatei speichern</translation>
    </message>
    <message>
        <source>Open Datafile</source>
        <translation>Datendatei öffnen</translation>
    </message>
    <message>
        <source>Gravitas documents (*.nbs)</source>
        <translation>Gravitas-Dokumente (*.nbs)</translation>
    </message>
    <message>
        <source>Save body states</source>
        <translation>Körperzustände speichern</translation>
    </message>
    <message>
        <source>Load body states</source>
        <translation>Körperzustände laden</translation>
    </message>
    <message>
        <source>Save simulation parameters</source>
        <translation>Simulationsparameter speichern</translation>
    </message>
    <message>
        <source>Load simulation parameters</source>
        <translation>Simulationsparameter laden</translation>
    </message>
    <message>
        <source>Save view states</source>
        <translation>Ansichtszustände speichern</translation>
    </message>
    <message>
        <source>Load view states</source>
        <translation>Ansichtszustände laden</translation>
    </message>
    <message>
        <source>Save design state</source>
        <translation>Entwurfszustand speichern</translation>
    </message>
    <message>
        <source>Save current state</source>
        <translation>Aktuellen Zustand speichern</translation>
    </message>
</context>
<context>
    <name>ElapsedTimeStatus</name>
    <message>
        <source>t = %1</source>
        <translation>t = %1</translation>
    </message>
    <message>
        <source>%1 per second</source>
        <comment>simulated time per second of wall time</comment>
        <translation>%1 pro Sekunde</translation>
    </message>
</context>
<context>
    <name>Examples</name>
    <message>
        <source>Binary Star with Planet</source>
        <translation>Doppelstern mit Planet</translation>
    </message>
    <message>
        <source>Bouncing Bodies</source>
        <translation>Abprallende Körper</translation>
    </message>
    <message>
        <source>Earth and Moon</source>
        <translation>Erde und Mond</translation>
    </message>
    <message>
        <source>Figure Eight</source>
        <translation>Die Acht</translation>
    </message>
    <message>
        <source>Head-On Merge</source>
        <translation>Frontale Verschmelzung</translation>
    </message>
    <message>
        <source>Pythagorean Three-Body Problem</source>
        <translation>Pythagoreisches Dreikörperproblem</translation>
    </message>
    <message>
        <source>Solar System</source>
        <translation>Sonnensystem</translation>
    </message>
    <message>
        <source>Merging Star Cluster</source>
        <translation>Verschmelzender Sternhaufen</translation>
    </message>
</context>
<context>
    <name>GLCheck</name>
    <message>
        <source>Unsupported OpenGL Version Detected</source>
        <translation>Nicht unterstützte OpenGL-Version erkannt</translation>
    </message>
    <message>
        <source>Sorry, you must be using OpenGL 1.3 or newer to run Gravitas.</source>
        <translation>Gravitas braucht leider OpenGL 1.3 oder neuer.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>GenerateDialog</name>
    <message>
        <source>Generate</source>
        <translation>Erzeugen</translation>
    </message>
    <message>
        <source>Plummer cluster</source>
        <translation>Plummer-Sternhaufen</translation>
    </message>
    <message>
        <source>Disc galaxy</source>
        <translation>Scheibengalaxie</translation>
    </message>
    <message>
        <source>Planetesimal ring</source>
        <translation>Planetesimalring</translation>
    </message>
    <message>
        <source>Random swarm</source>
        <translation>Zufälliger Schwarm</translation>
    </message>
    <message>
        <source>Collision of two objects</source>
        <translation>Zusammenstoß zweier Objekte</translation>
    </message>
    <message>
        <source>Kind:</source>
        <translation>Art:</translation>
    </message>
    <message>
        <source>Bodies:</source>
        <translation>Körper:</translation>
    </message>
    <message>
        <source>The same seed gives the same bodies on every computer</source>
        <translation>Derselbe Startwert gibt auf jedem Rechner dieselben Körper</translation>
    </message>
    <message>
        <source>Seed:</source>
        <translation>Startwert:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>The Plummer radius, the disc&apos;s scale length, the ring&apos;s outer radius, the swarm&apos;s radius; in a collision each object&apos;s</source>
        <translation>Der Plummer-Radius, die Skalenlänge der Scheibe, der Außenradius des Rings, der Radius des Schwarms; bei einem Zusammenstoß die jedes Objekts</translation>
    </message>
    <message>
        <source>Mass:</source>
        <translation>Masse:</translation>
    </message>
    <message>
        <source>The mass of all bodies together</source>
        <translation>Die Masse aller Körper zusammen</translation>
    </message>
    <message>
        <source>Gravitational constant:</source>
        <translation>Gravitationskonstante:</translation>
    </message>
    <message>
        <source>G sets the units together with the size and the mass: with G = 1 they are the units of time</source>
        <translation>G legt mit der Größe und der Masse die Einheiten fest: mit G = 1 auch die der Zeit</translation>
    </message>
    <message>
        <source>Automatic: few bodies touch</source>
        <translation>Automatisch: wenige Körper berühren sich</translation>
    </message>
    <message>
        <source>Fixed radius</source>
        <translation>Fester Radius</translation>
    </message>
    <message>
        <source>From a density</source>
        <translation>Aus einer Dichte</translation>
    </message>
    <message>
        <source>Radii:</source>
        <translation>Radien:</translation>
    </message>
    <message>
        <source>Radius or density:</source>
        <translation>Radius oder Dichte:</translation>
    </message>
    <message>
        <source>Bodies that touch merge (else they bounce)</source>
        <translation>Körper, die sich berühren, verschmelzen (sonst prallen sie ab)</translation>
    </message>
    <message>
        <source>Central mass fraction:</source>
        <translation>Anteil der Zentralmasse:</translation>
    </message>
    <message>
        <source>Toomre Q:</source>
        <translation>Toomre-Q:</translation>
    </message>
    <message>
        <source>Ring mass fraction:</source>
        <translation>Anteil der Ringmasse:</translation>
    </message>
    <message>
        <source>Inner radius (of the size):</source>
        <translation>Innenradius (Anteil der Größe):</translation>
    </message>
    <message>
        <source>Eccentricity (rms):</source>
        <translation>Exzentrizität (quadratisches Mittel):</translation>
    </message>
    <message>
        <source>Inclination (rms, radians):</source>
        <translation>Neigung (quadratisches Mittel, Radiant):</translation>
    </message>
    <message>
        <source>Virial ratio T/|W|:</source>
        <translation>Virialverhältnis T/|W|:</translation>
    </message>
    <message>
        <source>Plummer clusters</source>
        <translation>Plummer-Sternhaufen</translation>
    </message>
    <message>
        <source>Disc galaxies</source>
        <translation>Scheibengalaxien</translation>
    </message>
    <message>
        <source>Objects:</source>
        <translation>Objekte:</translation>
    </message>
    <message>
        <source>Separation (sizes):</source>
        <translation>Abstand (in Größen):</translation>
    </message>
    <message>
        <source>Impact parameter (sizes):</source>
        <translation>Stoßparameter (in Größen):</translation>
    </message>
    <message>
        <source>Approach speed (of falling from rest):</source>
        <translation>Annäherungsgeschwindigkeit (Anteil des freien Falls aus der Ruhe):</translation>
    </message>
    <message>
        <source>A field holds no number within its bounds.</source>
        <translation>Ein Feld enthält keine Zahl innerhalb seiner Grenzen.</translation>
    </message>
    <message>
        <source>Time step %1. Within the first %2 steps about %3 passes come closer than %4, where a pass lasts fewer than ten steps and the step cannot follow it: nothing softens gravity, so each such pass adds to the energy error, and more bodies make many more of them. About %5 passes touch (radius %6) and %7. Each step computes the pull of %8 pairs four times.</source>
        <translation>Zeitschritt %1. In den ersten %2 Schritten kommen sich etwa %3 Paare näher als %4, wo ein Vorbeiflug weniger als zehn Schritte dauert und der Schritt ihm nicht folgen kann: nichts mildert die Schwerkraft, so vergrößert jeder solche Vorbeiflug den Energiefehler, und mehr Körper geben viel mehr davon. Etwa %5 Vorbeiflüge berühren sich (Radius %6) und %7. Jeder Schritt berechnet die Anziehung von %8 Paaren viermal.</translation>
    </message>
    <message>
        <source>merge</source>
        <translation>verschmelzen</translation>
    </message>
    <message>
        <source>bounce</source>
        <translation>prallen ab</translation>
    </message>
</context>
<context>
    <name>GraphsWindowController</name>
    <message>
        <source>Total energy</source>
        <translation>Gesamtenergie</translation>
    </message>
    <message>
        <source>Kinetic energy</source>
        <translation>Kinetische Energie</translation>
    </message>
    <message>
        <source>Potential energy</source>
        <translation>Potentielle Energie</translation>
    </message>
    <message>
        <source>Energy drift</source>
        <translation>Energiedrift</translation>
    </message>
    <message>
        <source>Momentum drift</source>
        <translation>Impulsdrift</translation>
    </message>
    <message>
        <source>Angular momentum drift</source>
        <translation>Drehimpulsdrift</translation>
    </message>
    <message>
        <source>Bodies</source>
        <translation>Körper</translation>
    </message>
    <message>
        <source>Steps per second</source>
        <translation>Schritte pro Sekunde</translation>
    </message>
    <message>
        <source>Energy</source>
        <translation>Energie</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Export Samples…</source>
        <translation>Messpunkte exportieren…</translation>
    </message>
    <message>
        <source>Export Collisions…</source>
        <translation>Kollisionen exportieren…</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>First body</source>
        <translation>Erster Körper</translation>
    </message>
    <message>
        <source>Second body</source>
        <translation>Zweiter Körper</translation>
    </message>
    <message>
        <source>Edited</source>
        <translation>Bearbeitet</translation>
    </message>
    <message>
        <source>merge</source>
        <translation>Verschmelzung</translation>
    </message>
    <message>
        <source>bounce</source>
        <translation>Abprall</translation>
    </message>
    <message>
        <source>Export Samples</source>
        <translation>Messpunkte exportieren</translation>
    </message>
    <message>
        <source>samples</source>
        <translation>Die Messpunkte</translation>
    </message>
    <message>
        <source>Export Collisions</source>
        <translation>Kollisionen exportieren</translation>
    </message>
    <message>
        <source>collisions</source>
        <translation>Die Kollisionstabelle</translation>
    </message>
    <message>
        <source>Changed by collisions</source>
        <translation>Durch Kollisionen geändert</translation>
    </message>
</context>
<context>
    <name>GravitasGL</name>
    <message>
        <source>velocity</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>acceleration</source>
        <translation>Beschleunigung</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Left drag</source>
        <translation>Ziehen mit der linken Taste</translation>
    </message>
    <message>
        <source>Turn the view (a virtual trackball)</source>
        <translation>Die Ansicht drehen (ein virtueller Trackball)</translation>
    </message>
    <message>
        <source>Left click</source>
        <translation>Linksklick</translation>
    </message>
    <message>
        <source>Right drag up or down, or Ctrl + left drag</source>
        <translation>Mit der rechten Taste auf- oder abwärts ziehen, oder Strg + Ziehen mit der linken Taste</translation>
    </message>
    <message>
        <source>Move the camera and its focus forwards or backwards along the line of sight</source>
        <translation>Kamera und Blickpunkt entlang der Blickrichtung vor- oder zurückbewegen</translation>
    </message>
    <message>
        <source>Mouse wheel</source>
        <translation>Mausrad</translation>
    </message>
    <message>
        <source>Ctrl+= or Ctrl++, Ctrl+-</source>
        <translation>Strg+= oder Strg++, Strg+-</translation>
    </message>
    <message>
        <source>Zoom in, zoom out</source>
        <translation>Vergrößern, verkleinern</translation>
    </message>
    <message>
        <source>Ctrl+Arrow keys</source>
        <translation>Strg+Pfeiltasten</translation>
    </message>
    <message>
        <source>Pan in the plane chosen under View &amp;gt; Pan Plane</source>
        <translation>In der unter Ansicht &amp;gt; Verschiebeebene gewählten Ebene verschieben</translation>
    </message>
    <message>
        <source>Ctrl+0</source>
        <translation>Strg+0</translation>
    </message>
    <message>
        <source>Frame all bodies: bring every body back into the view</source>
        <translation>Alle Körper einpassen: jeden Körper zurück in die Ansicht holen</translation>
    </message>
    <message>
        <source>Ctrl+] and Ctrl+[</source>
        <translation>Strg+] und Strg+[</translation>
    </message>
    <message>
        <source>Select the next or the previous body</source>
        <translation>Den nächsten oder den vorigen Körper auswählen</translation>
    </message>
    <message>
        <source>Delete or Ctrl+Backspace</source>
        <translation>Entf oder Strg+Rücktaste</translation>
    </message>
    <message>
        <source>Delete the selected body (in a view)</source>
        <translation>Den ausgewählten Körper löschen (in einer Ansicht)</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Leertaste</translation>
    </message>
    <message>
        <source>Run or stop the simulation (in a view); in design mode it leaves design mode first</source>
        <translation>Die Simulation starten oder anhalten (in einer Ansicht); im Entwurfsmodus verlässt sie zuerst den Entwurfsmodus</translation>
    </message>
    <message>
        <source>Ctrl+N, Ctrl+O, Ctrl+S</source>
        <translation>Strg+N, Strg+O, Strg+S</translation>
    </message>
    <message>
        <source>New, open and save a simulation</source>
        <translation>Eine Simulation neu anlegen, öffnen und speichern</translation>
    </message>
    <message>
        <source>Ctrl+P, Ctrl+Q</source>
        <translation>Strg+P, Strg+Q</translation>
    </message>
    <message>
        <source>Print the main view, quit</source>
        <translation>Die Hauptansicht drucken, beenden</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Keyboard and Mouse&lt;/h2&gt;&lt;p&gt;In a view window:&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Tastatur und Maus&lt;/h2&gt;&lt;p&gt;In einem Ansichtsfenster:&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;The view commands also work from the palettes: they act on the main view window, the one activated last.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Die Ansichtsbefehle wirken auch aus den Paletten: Sie gelten dem Hauptansichtsfenster, dem zuletzt aktivierten.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;(No examples were found next to the program.)&lt;/p&gt;</source>
        <translation>&lt;p&gt;(Neben dem Programm wurden keine Beispiele gefunden.)&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Getting Started&lt;/h2&gt;&lt;p&gt;Gravitas moves bodies under their mutual gravity. Start with an example (also under File &amp;gt; Open Example):&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Erste Schritte&lt;/h2&gt;&lt;p&gt;Gravitas bewegt Körper unter ihrer gegenseitigen Schwerkraft. Beginnen Sie mit einem Beispiel (auch unter Datei &amp;gt; Beispiel öffnen):&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Keyboard and Mouse</source>
        <translation>Tastatur und Maus</translation>
    </message>
    <message>
        <source>Getting Started</source>
        <translation>Erste Schritte</translation>
    </message>
    <message>
        <source>About Gravitas</source>
        <translation>Über Gravitas</translation>
    </message>
    <message>
        <source>Select the body under the pointer, the front one where bodies overlap (earlier versions chose the one behind); on empty space, clear the selection</source>
        <translation>Den Körper unter dem Zeiger auswählen, wo sich Körper überdecken den vorderen (frühere Versionen wählten den hinteren); auf leerem Raum die Auswahl aufheben</translation>
    </message>
    <message>
        <source>&lt;p&gt;Every body is lit alike whatever its radius and however large or small it appears: its shade tells its colour and the side that faces the light, not its size. Earlier versions lit a body a few pixels wide by its radius: darker the larger the radius, and white when it was small.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Jeder Körper wird gleich beleuchtet, wie groß sein Radius auch ist und wie groß oder klein er erscheint: Seine Schattierung zeigt seine Farbe und die dem Licht zugewandte Seite, nicht seine Größe. Frühere Versionen beleuchteten einen nur wenige Pixel großen Körper nach seinem Radius: umso dunkler, je größer der Radius, und weiß, wenn er klein war.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Ctrl+Shift+S</source>
        <translation>Strg+Umschalt+S</translation>
    </message>
    <message>
        <source>Save the simulation under another name</source>
        <translation>Die Simulation unter einem anderen Namen speichern</translation>
    </message>
    <message>
        <source>Ctrl+Z, Ctrl+Shift+Z</source>
        <translation>Strg+Z, Strg+Umschalt+Z</translation>
    </message>
    <message>
        <source>Undo and redo the last edit; in a text field, first the typing not yet committed</source>
        <translation>Die letzte Änderung rückgängig machen und wiederholen; in einem Textfeld zuerst die noch nicht übernommene Eingabe</translation>
    </message>
    <message>
        <source>&lt;p&gt;Try a design, then change it: back in design mode (Simulation &amp;gt; Design Mode), Edit &amp;gt; Undo undoes your last changes to the design; changes made while it ran go with the run. After a run, File &amp;gt; Save of a document that keeps its design asks whether to save the design and return to it, or the current state.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Probieren Sie einen Entwurf aus und ändern Sie ihn dann: zurück im Entwurfsmodus (Simulation &amp;gt; Entwurfsmodus) macht Bearbeiten &amp;gt; Rückgängig Ihre letzten Änderungen am Entwurf rückgängig; Änderungen während des Laufs gehen mit dem Lauf. Nach einem Lauf fragt Datei &amp;gt; Speichern bei einem Dokument, das seinen Entwurf speichert, ob der Entwurf gespeichert und zu ihm zurückgekehrt oder der aktuelle Zustand gespeichert werden soll.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Ctrl+B</source>
        <translation>Strg+B</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Gravitas %1&lt;/h2&gt;&lt;p&gt;An interactive 3-D N-body gravitation simulator.&lt;/p&gt;&lt;p&gt;Free software under the GNU General Public License, version 3 or later (GPL-3.0-or-later).&lt;/p&gt;&lt;p&gt;Made with these libraries, each under its own free licence:&lt;/p&gt;&lt;ul&gt;&lt;li&gt;Qt %2 (Core, GUI, Widgets, OpenGL, Charts, Print Support)&lt;/li&gt;&lt;li&gt;OpenGL and GLU (Mesa)&lt;/li&gt;&lt;li&gt;FFmpeg (libavcodec, libavformat, libavutil, libswscale)&lt;/li&gt;&lt;li&gt;libtiff %3&lt;/li&gt;&lt;li&gt;expat&lt;/li&gt;&lt;li&gt;libcsv&lt;/li&gt;&lt;li&gt;libxcb&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;h2&gt;Gravitas %1&lt;/h2&gt;&lt;p&gt;Ein interaktiver 3-D-Simulator der Gravitation von N Körpern.&lt;/p&gt;&lt;p&gt;Freie Software unter der GNU General Public License, Version 3 oder neuer (GPL-3.0-or-later).&lt;/p&gt;&lt;p&gt;Erstellt mit diesen Bibliotheken, jede unter ihrer eigenen freien Lizenz:&lt;/p&gt;&lt;ul&gt;&lt;li&gt;Qt %2 (Core, GUI, Widgets, OpenGL, Charts, Print Support)&lt;/li&gt;&lt;li&gt;OpenGL und GLU (Mesa)&lt;/li&gt;&lt;li&gt;FFmpeg (libavcodec, libavformat, libavutil, libswscale)&lt;/li&gt;&lt;li&gt;libtiff %3&lt;/li&gt;&lt;li&gt;expat&lt;/li&gt;&lt;li&gt;libcsv&lt;/li&gt;&lt;li&gt;libxcb&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Left double click</source>
        <translation>Linker Doppelklick</translation>
    </message>
    <message>
        <source>Follow the body under the pointer, from where it shows with its two nearest neighbours</source>
        <translation>Dem Körper unter dem Zeiger folgen, aus einem Abstand, der ihn mit seinen zwei nächsten Nachbarn zeigt</translation>
    </message>
    <message>
        <source>Zoom towards the point under the pointer (at the depth of the body there, else of the focus); while following, towards the followed point</source>
        <translation>Zum Punkt unter dem Zeiger hin zoomen (in der Tiefe des Körpers dort, sonst des Blickpunkts); beim Folgen zum verfolgten Punkt</translation>
    </message>
    <message>
        <source>Ctrl+Shift+F</source>
        <translation>Strg+Umschalt+F</translation>
    </message>
    <message>
        <source>Keep all bodies framed: frame them again on every frame (saved with the view)</source>
        <translation>Alle Körper im Bild halten: sie in jedem Bild neu einpassen (mit der Ansicht gespeichert)</translation>
    </message>
    <message>
        <source>Ctrl+1, Ctrl+2, Ctrl+3</source>
        <translation>Strg+1, Strg+2, Strg+3</translation>
    </message>
    <message>
        <source>Top view (from +z: x right, y up), front view (from -y: x right, z up), side view (from +x: y right, z up), at the point looked at</source>
        <translation>Ansicht von oben (von +z: x nach rechts, y nach oben), von vorn (von -y: x nach rechts, z nach oben), von der Seite (von +x: y nach rechts, z nach oben), auf den angeblickten Punkt</translation>
    </message>
    <message>
        <source>Ctrl+Home</source>
        <translation>Strg+Pos1</translation>
    </message>
    <message>
        <source>Reset the camera: at (0, 0, 400) looking at the origin, no turn, no following</source>
        <translation>Kamera zurücksetzen: bei (0, 0, 400) mit Blick auf den Ursprung, ohne Drehung, ohne Folgen</translation>
    </message>
    <message>
        <source>Ctrl+F</source>
        <translation>Strg+F</translation>
    </message>
    <message>
        <source>Follow the selected body</source>
        <translation>Dem ausgewählten Körper folgen</translation>
    </message>
    <message>
        <source>F11, Escape</source>
        <translation>F11, Esc</translation>
    </message>
    <message>
        <source>Show the main view over the whole screen, and back</source>
        <translation>Die Hauptansicht über den ganzen Bildschirm zeigen, und zurück</translation>
    </message>
    <message>
        <source>Place bodies (Body &amp;gt; Place Body, or the toolbar): a click puts a new body in the plane through the focus, a drag gives it the velocity the arrow shows, Shift gives it a circular orbit about the body that pulls hardest there; its mass and radius are the selected body&apos;s, or the last one made. Esc ends the mode</source>
        <translation>Körper platzieren (Körper &amp;gt; Körper platzieren, oder die Werkzeugleiste): ein Klick setzt einen neuen Körper in die Ebene durch den Blickpunkt, Ziehen gibt ihm die Geschwindigkeit, die der Pfeil zeigt, mit gedrückter Umschalttaste bekommt er eine Kreisbahn um den Körper, der dort am stärksten zieht; Masse und Radius sind die des ausgewählten Körpers oder des zuletzt gemachten. Esc beendet den Modus</translation>
    </message>
    <message>
        <source>&lt;p&gt;An example opens in &lt;b&gt;design mode&lt;/b&gt;, where you can change it. Click into the view and press &lt;b&gt;Space&lt;/b&gt; to run it (this leaves design mode; Simulation &amp;gt; Revert to Design brings the start back). Drag with the left button to turn the view, use the wheel to zoom, and press &lt;b&gt;Ctrl+0&lt;/b&gt; when the bodies are lost.&lt;/p&gt;&lt;p&gt;To build a system of your own: File &amp;gt; New, then Body &amp;gt; New Body for each body (it appears in front of the camera); set its mass and position in the Body palette; choose Body &amp;gt; Circular Orbit Around… to give it a circular orbit, and Body &amp;gt; Zero Total Momentum so that the system stays in view. Numbers are in the document&apos;s unit system, which the Simulation palette chooses: a new document is in model units, whose numbers behave as kilograms, metres and seconds while the gravitational constant keeps its SI value. Choosing SI, astronomical, galactic or custom units names the numbers (every field then shows its unit) and offers the system&apos;s G; Simulation &amp;gt; Convert to… rescales the whole document into other units.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Ein Beispiel öffnet sich im &lt;b&gt;Entwurfsmodus&lt;/b&gt;, in dem Sie es ändern können. Klicken Sie in die Ansicht und drücken Sie die &lt;b&gt;Leertaste&lt;/b&gt;, um es laufen zu lassen (das verlässt den Entwurfsmodus; Simulation &amp;gt; Zum Entwurf zurückkehren holt den Anfang zurück). Ziehen Sie mit der linken Taste, um die Ansicht zu drehen, zoomen Sie mit dem Mausrad und drücken Sie &lt;b&gt;Strg+0&lt;/b&gt;, wenn die Körper verloren sind.&lt;/p&gt;&lt;p&gt;Ein eigenes System bauen Sie so: Datei &amp;gt; Neu, dann Körper &amp;gt; Neuer Körper für jeden Körper (er erscheint vor der Kamera); setzen Sie Masse und Position in der Körperpalette; wählen Sie Körper &amp;gt; Kreisbahn um…, um ihm eine Kreisbahn zu geben, und Körper &amp;gt; Gesamtimpuls auf null, damit das System in der Ansicht bleibt. Die Zahlen sind im Einheitensystem des Dokuments, das die Simulationspalette wählt: Ein neues Dokument ist in Modelleinheiten, deren Zahlen sich wie Kilogramm, Meter und Sekunden verhalten, solange die Gravitationskonstante ihren SI-Wert behält. Die Wahl von SI, astronomischen, galaktischen oder eigenen Einheiten benennt die Zahlen (jedes Feld zeigt dann seine Einheit) und bietet das G des Systems an; Simulation &amp;gt; Umrechnen in… rechnet das ganze Dokument in andere Einheiten um.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>fine</source>
        <translation>gut</translation>
    </message>
    <message>
        <source>watch it</source>
        <translation>beobachten</translation>
    </message>
    <message>
        <source>bad</source>
        <translation>schlecht</translation>
    </message>
    <message>
        <source>Energy drift %1 (%2)</source>
        <translation>Energiedrift %1 (%2)</translation>
    </message>
    <message>
        <source>How far the total energy has moved since the run started or the world was last edited, beyond what collisions changed by design, relative to its value then: |E - E0 - ΣΔE| / |E0|, where ΣΔE is the energy that merges and bounces changed (Simulation &gt; Graphs lists it). Exact motion keeps it zero, so the drift and its colour judge the integration error only. Below %1 it is fine, below %2 worth watching, above that the results cannot be trusted: try a smaller time step or the adaptive step.</source>
        <translation>Wie weit sich die Gesamtenergie seit dem Start des Laufs oder der letzten Änderung der Welt verschoben hat, über das hinaus, was Kollisionen planmäßig geändert haben, bezogen auf ihren damaligen Wert: |E - E0 - ΣΔE| / |E0|; ΣΔE ist die Energie, die Verschmelzungen und Stöße geändert haben (Simulation &gt; Diagramme führt sie auf). Die exakte Bewegung hält sie bei null, Drift und Farbe beurteilen also nur den Fehler der Integration. Unter %1 ist sie gut, unter %2 zu beobachten, darüber sind die Ergebnisse nicht verlässlich: versuchen Sie einen kleineren Zeitschritt oder die adaptive Schrittweite.</translation>
    </message>
</context>
<context>
    <name>Menus</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>Ö&amp;ffnen…</translation>
    </message>
    <message>
        <source>No Examples Found</source>
        <translation>Keine Beispiele gefunden</translation>
    </message>
    <message>
        <source>&amp;Export View…</source>
        <translation>&amp;Ansicht exportieren…</translation>
    </message>
    <message>
        <source>&amp;Import Bodies (CSV)…</source>
        <translation>Körper &amp;importieren (CSV)…</translation>
    </message>
    <message>
        <source>E&amp;xport Bodies (CSV)…</source>
        <translation>Körper e&amp;xportieren (CSV)…</translation>
    </message>
    <message>
        <source>&amp;Print…</source>
        <translation>&amp;Drucken…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>Be&amp;enden</translation>
    </message>
    <message>
        <source>&amp;Simulation</source>
        <translation>&amp;Simulation</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Ausführen</translation>
    </message>
    <message>
        <source>S&amp;tep</source>
        <translation>&amp;Einzelschritt</translation>
    </message>
    <message>
        <source>&amp;Design Mode</source>
        <translation>Ent&amp;wurfsmodus</translation>
    </message>
    <message>
        <source>Design from &amp;Current State</source>
        <translation>Entwurf aus aktuellem Zus&amp;tand</translation>
    </message>
    <message>
        <source>Re&amp;vert to Design</source>
        <translation>Zum Entwurf zu&amp;rückkehren</translation>
    </message>
    <message>
        <source>R&amp;eset</source>
        <translation>&amp;Zurücksetzen</translation>
    </message>
    <message>
        <source>&amp;Simulation Palette</source>
        <translation>&amp;Simulationspalette</translation>
    </message>
    <message>
        <source>Text &amp;Output</source>
        <translation>Te&amp;xtausgabe</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;New View</source>
        <translation>&amp;Neue Ansicht</translation>
    </message>
    <message>
        <source>Pan &amp;Plane</source>
        <translation>&amp;Verschiebeebene</translation>
    </message>
    <message>
        <source>&amp;XY</source>
        <translation>&amp;XY</translation>
    </message>
    <message>
        <source>X&amp;Z</source>
        <translation>X&amp;Z</translation>
    </message>
    <message>
        <source>&amp;YZ</source>
        <translation>&amp;YZ</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>Ver&amp;größern</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>Pan &amp;Up</source>
        <translation>Nach &amp;oben verschieben</translation>
    </message>
    <message>
        <source>Pan &amp;Down</source>
        <translation>Nach &amp;unten verschieben</translation>
    </message>
    <message>
        <source>Pan &amp;Left</source>
        <translation>Nach &amp;links verschieben</translation>
    </message>
    <message>
        <source>Pan &amp;Right</source>
        <translation>Nach &amp;rechts verschieben</translation>
    </message>
    <message>
        <source>&amp;Frame All Bodies</source>
        <translation>&amp;Alle Körper einpassen</translation>
    </message>
    <message>
        <source>&amp;View Palette</source>
        <translation>Ansichts&amp;palette</translation>
    </message>
    <message>
        <source>&amp;Body</source>
        <translation>&amp;Körper</translation>
    </message>
    <message>
        <source>&amp;New Body</source>
        <translation>&amp;Neuer Körper</translation>
    </message>
    <message>
        <source>Select &amp;Previous Body</source>
        <translation>&amp;Vorigen Körper auswählen</translation>
    </message>
    <message>
        <source>&amp;Delete Selected Body</source>
        <translation>Ausgewählten Körper &amp;löschen</translation>
    </message>
    <message>
        <source>Delete &amp;All Bodies</source>
        <translation>&amp;Alle Körper löschen</translation>
    </message>
    <message>
        <source>&amp;Circular Orbit Around…</source>
        <translation>&amp;Kreisbahn um…</translation>
    </message>
    <message>
        <source>&amp;Zero Total Momentum</source>
        <translation>Gesamt&amp;impuls auf null</translation>
    </message>
    <message>
        <source>&amp;Body Palette</source>
        <translation>Körper&amp;palette</translation>
    </message>
    <message>
        <source>&amp;More Bodies…</source>
        <translation>&amp;Weitere Körper…</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Keyboard and Mouse</source>
        <translation>&amp;Tastatur und Maus</translation>
    </message>
    <message>
        <source>&amp;Getting Started</source>
        <translation>&amp;Erste Schritte</translation>
    </message>
    <message>
        <source>&amp;About Gravitas</source>
        <translation>Ü&amp;ber Gravitas</translation>
    </message>
    <message>
        <source>Opens a document; the undo history is cleared</source>
        <translation>Öffnet ein Dokument; der Verlauf wird gelöscht</translation>
    </message>
    <message>
        <source>Open Ex&amp;ample</source>
        <translation>&amp;Beispiel öffnen</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>Undo &amp;History</source>
        <translation>&amp;Verlauf</translation>
    </message>
    <message>
        <source>Makes the current state the design; the undo history is cleared</source>
        <translation>Macht den aktuellen Zustand zum Entwurf; der Verlauf wird gelöscht</translation>
    </message>
    <message>
        <source>Deletes every body, view window and the design; Undo brings them back</source>
        <translation>Löscht alle Körper, Ansichtsfenster und den Entwurf; Rückgängig bringt sie zurück</translation>
    </message>
    <message>
        <source>Select Ne&amp;xt Body</source>
        <translation>Nä&amp;chsten Körper auswählen</translation>
    </message>
    <message>
        <source>Move Centre of Mass to &amp;Origin</source>
        <translation>&amp;Schwerpunkt in den Ursprung</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Pre&amp;ferences…</source>
        <translation>Einstellun&amp;gen…</translation>
    </message>
    <message>
        <source>Open Re&amp;cent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>Sa&amp;ve As…</source>
        <translation>Speichern &amp;unter…</translation>
    </message>
    <message>
        <source>Record &amp;Movie…</source>
        <translation>Film aufneh&amp;men…</translation>
    </message>
    <message>
        <source>&amp;Graphs</source>
        <translation>&amp;Diagramme</translation>
    </message>
    <message>
        <source>Enters or leaves design mode; back in design mode, the design&apos;s edits can be undone again</source>
        <translation>Betritt oder verlässt den Entwurfsmodus; zurück im Entwurfsmodus lassen sich die Änderungen am Entwurf wieder rückgängig machen</translation>
    </message>
    <message>
        <source>Returns to the design; the edits made since design mode leave the undo history</source>
        <translation>Kehrt zum Entwurf zurück; die seit dem Entwurfsmodus gemachten Änderungen verlassen den Verlauf</translation>
    </message>
    <message>
        <source>Ge&amp;nerate…</source>
        <translation>Erzeu&amp;gen…</translation>
    </message>
    <message>
        <source>Makes a new untitled document of a cluster, a disc galaxy, a ring, a swarm or a collision</source>
        <translation>Erzeugt ein neues unbenanntes Dokument mit einem Sternhaufen, einer Scheibengalaxie, einem Ring, einem Schwarm oder einem Zusammenstoß</translation>
    </message>
    <message>
        <source>P&amp;lace Body</source>
        <translation>Körper plat&amp;zieren</translation>
    </message>
    <message>
        <source>Click in a view to place a body, drag to give it a velocity, hold Shift for a circular orbit; Esc ends</source>
        <translation>In eine Ansicht klicken, um einen Körper zu platzieren, ziehen, um ihm eine Geschwindigkeit zu geben, Umschalttaste halten für eine Kreisbahn; Esc beendet</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>Convert to…</source>
        <translation>Umrechnen in…</translation>
    </message>
    <message>
        <source>Rescales every quantity of the document into other units; Undo brings the old numbers back</source>
        <translation>Rechnet jede Größe des Dokuments in andere Einheiten um; Widerrufen bringt die alten Zahlen zurück</translation>
    </message>
    <message>
        <source>&amp;Keep All Bodies Framed</source>
        <translation>Alle Körper im Bild &amp;halten</translation>
    </message>
    <message>
        <source>&amp;Top View</source>
        <translation>Ansicht von o&amp;ben</translation>
    </message>
    <message>
        <source>Front Vie&amp;w</source>
        <translation>Ans&amp;icht von vorn</translation>
    </message>
    <message>
        <source>&amp;Side View</source>
        <translation>Ansicht von der &amp;Seite</translation>
    </message>
    <message>
        <source>Reset &amp;Camera</source>
        <translation>Kamera &amp;zurücksetzen</translation>
    </message>
    <message>
        <source>Full Scr&amp;een</source>
        <translation>Vollbil&amp;d</translation>
    </message>
    <message>
        <source>&amp;Follow Selected Body</source>
        <translation>Ausgewähltem Körper &amp;folgen</translation>
    </message>
</context>
<context>
    <name>MovieDialog</name>
    <message>
        <source>At that rate, as it runs</source>
        <translation>In dieser Rate, während sie läuft</translation>
    </message>
    <message>
        <source>After every</source>
        <translation>Nach jeweils</translation>
    </message>
    <message>
        <source>Record Movie</source>
        <translation>Film aufnehmen</translation>
    </message>
    <message>
        <source>An MP4 movie (H.264)</source>
        <translation>Ein MP4-Film (H.264)</translation>
    </message>
    <message>
        <source>Numbered PNG pictures in a folder</source>
        <translation>Nummerierte PNG-Bilder in einem Ordner</translation>
    </message>
    <message>
        <source>A folder that does not exist yet is made.</source>
        <translation>Ein Ordner, den es noch nicht gibt, wird angelegt.</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Wählen…</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source> frames a second</source>
        <translation> Bilder je Sekunde</translation>
    </message>
    <message>
        <source> steps</source>
        <translation> Schritten</translation>
    </message>
    <message>
        <source>Record into:</source>
        <translation>Aufnehmen in:</translation>
    </message>
    <message>
        <source>File or folder:</source>
        <translation>Datei oder Ordner:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>Rate:</source>
        <translation>Bildrate:</translation>
    </message>
    <message>
        <source>Take a frame:</source>
        <translation>Ein Bild aufnehmen:</translation>
    </message>
    <message>
        <source>MP4 movies (*.mp4)</source>
        <translation>MP4-Filme (*.mp4)</translation>
    </message>
</context>
<context>
    <name>MovieRecording</name>
    <message numerus="yes">
        <source>● REC %n frames</source>
        <extracomment>The status bar while a movie is recorded.</extracomment>
        <translation>
            <numerusform>● REC %n Bild</numerusform>
            <numerusform>● REC %n Bilder</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1, %n dropped</source>
        <comment>the frames recorded, then those dropped</comment>
        <translation>
            <numerusform>%1, %n ausgelassen</numerusform>
            <numerusform>%1, %n ausgelassen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>OrbitPanel</name>
    <message>
        <source>Semi-major axis</source>
        <translation>Große Halbachse</translation>
    </message>
    <message>
        <source>Half the longest diameter of the orbit; negative for a hyperbola</source>
        <translation>Der halbe größte Durchmesser der Bahn; negativ für eine Hyperbel</translation>
    </message>
    <message>
        <source>Semi-major Axis</source>
        <translation>Große Halbachse</translation>
    </message>
    <message>
        <source>Eccentricity</source>
        <translation>Exzentrizität</translation>
    </message>
    <message>
        <source>0 for a circle, below 1 for an ellipse, above 1 for a hyperbola</source>
        <translation>0 für einen Kreis, unter 1 für eine Ellipse, über 1 für eine Hyperbel</translation>
    </message>
    <message>
        <source>Inclination</source>
        <translation>Inklination</translation>
    </message>
    <message>
        <source>The tilt of the orbit&apos;s plane against the x-y plane</source>
        <translation>Die Neigung der Bahnebene gegen die x-y-Ebene</translation>
    </message>
    <message>
        <source>Node longitude</source>
        <translation>Knotenlänge</translation>
    </message>
    <message>
        <source>The longitude of the ascending node, from the x axis</source>
        <translation>Die Länge des aufsteigenden Knotens, von der x-Achse aus</translation>
    </message>
    <message>
        <source>Longitude of Ascending Node</source>
        <translation>Länge des aufsteigenden Knotens</translation>
    </message>
    <message>
        <source>Arg. of periapsis</source>
        <translation>Arg. der Periapsis</translation>
    </message>
    <message>
        <source>The argument of periapsis: the angle from the ascending node to the periapsis</source>
        <translation>Das Argument der Periapsis: der Winkel vom aufsteigenden Knoten zur Periapsis</translation>
    </message>
    <message>
        <source>Argument of Periapsis</source>
        <translation>Argument der Periapsis</translation>
    </message>
    <message>
        <source>True anomaly</source>
        <translation>Wahre Anomalie</translation>
    </message>
    <message>
        <source>The angle from the periapsis to the body</source>
        <translation>Der Winkel von der Periapsis zum Körper</translation>
    </message>
    <message>
        <source>True Anomaly</source>
        <translation>Wahre Anomalie</translation>
    </message>
    <message>
        <source>Periapsis</source>
        <translation>Periapsis</translation>
    </message>
    <message>
        <source>The nearest distance from the primary</source>
        <translation>Der kleinste Abstand vom Zentralkörper</translation>
    </message>
    <message>
        <source>Apoapsis</source>
        <translation>Apoapsis</translation>
    </message>
    <message>
        <source>The farthest distance from the primary</source>
        <translation>Der größte Abstand vom Zentralkörper</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Umlaufzeit</translation>
    </message>
    <message>
        <source>The time of one revolution</source>
        <translation>Die Dauer eines Umlaufs</translation>
    </message>
    <message>
        <source>radial</source>
        <comment>an angle of a radial orbit</comment>
        <translation>radial</translation>
    </message>
    <message>
        <source>unbound</source>
        <comment>an element an escaping orbit lacks</comment>
        <translation>ungebunden</translation>
    </message>
    <message>
        <source>undefined</source>
        <comment>an element of no orbit</comment>
        <translation>undefiniert</translation>
    </message>
    <message>
        <source>Orbit</source>
        <translation>Bahn</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Um</translation>
    </message>
    <message>
        <source>The primary the orbit is about</source>
        <translation>Der Zentralkörper, um den die Bahn läuft</translation>
    </message>
    <message>
        <source>%1 does not attract %2: G (M + m) is not positive.</source>
        <translation>%1 zieht %2 nicht an: G (M + m) ist nicht positiv.</translation>
    </message>
    <message>
        <source>The orbit has no semi-major axis to keep: type one first.</source>
        <translation>Die Bahn hat keine große Halbachse, die bleiben könnte: Geben Sie zuerst eine ein.</translation>
    </message>
    <message>
        <source>These elements describe no orbit. An eccentricity below 1 needs a positive semi-major axis and one above 1 a negative one; an eccentricity of 1 or below 0 has none, and every value must be finite.</source>
        <translation>Diese Elemente beschreiben keine Bahn. Eine Exzentrizität unter 1 braucht eine positive große Halbachse, eine über 1 eine negative; zu einer Exzentrizität von 1 oder unter 0 gibt es keine, und jeder Wert muss endlich sein.</translation>
    </message>
    <message>
        <source>A hyperbolic orbit of this eccentricity never reaches this true anomaly: it lies beyond the asymptotes.</source>
        <translation>Eine Hyperbelbahn dieser Exzentrizität erreicht diese wahre Anomalie nie: Sie liegt jenseits der Asymptoten.</translation>
    </message>
    <message>
        <source>Orbit Not Changed</source>
        <translation>Bahn nicht geändert</translation>
    </message>
    <message>
        <source>Change %1 of %2</source>
        <translation>%1 von %2 ändern</translation>
    </message>
</context>
<context>
    <name>PaletteController</name>
    <message>
        <source>Invalid Name</source>
        <translation>Ungültiger Name</translation>
    </message>
    <message>
        <source>A name cannot contain control characters other than tab.</source>
        <translation>Ein Name darf außer dem Tabulator keine Steuerzeichen enthalten.</translation>
    </message>
    <message>
        <source>computing…</source>
        <translation>wird berechnet…</translation>
    </message>
</context>
<context>
    <name>PaletteWindows</name>
    <message>
        <source>Simulation</source>
        <translation>Simulation</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Körper</translation>
    </message>
    <message>
        <source>Text Output</source>
        <translation>Textausgabe</translation>
    </message>
    <message>
        <source>Undo History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Graphs</source>
        <translation>Diagramme</translation>
    </message>
</context>
<context>
    <name>PictureSizes</name>
    <message>
        <source>%1 × %2 (the view&apos;s size)</source>
        <translation>%1 × %2 (Größe der Ansicht)</translation>
    </message>
    <message>
        <source>%1 × %2</source>
        <translation>%1 × %2</translation>
    </message>
</context>
<context>
    <name>PreferencesDialog</name>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Automatic (%1)</source>
        <translation>Automatisch (%1)</translation>
    </message>
    <message>
        <source>The threads that share the gravity pass. The results are the same for every count; more threads finish a step of many bodies sooner.</source>
        <translation>Die Threads, die sich die Berechnung der Gravitation teilen. Die Ergebnisse sind bei jeder Anzahl gleich; mehr Threads schließen einen Schritt mit vielen Körpern schneller ab.</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> ms</translation>
    </message>
    <message>
        <source>As fast as possible</source>
        <translation>So schnell wie möglich</translation>
    </message>
    <message>
        <source>The time between two steps of a new simulation while it runs.</source>
        <translation>Die Zeit zwischen zwei Schritten einer neuen Simulation, während sie läuft.</translation>
    </message>
    <message>
        <source>Engine threads:</source>
        <translation>Threads der Berechnung:</translation>
    </message>
    <message>
        <source>Default update interval:</source>
        <translation>Standard-Aktualisierungsintervall:</translation>
    </message>
    <message>
        <source>Show the splash at start</source>
        <translation>Begrüßungsfenster beim Start zeigen</translation>
    </message>
    <message>
        <source>New bodies leave a trace</source>
        <translation>Neue Körper hinterlassen eine Spur</translation>
    </message>
    <message>
        <source>Bodies made with New Body or Place Body start with their trace on.</source>
        <translation>Mit „Neuer Körper“ oder „Körper platzieren“ erzeugte Körper beginnen mit eingeschalteter Spur.</translation>
    </message>
</context>
<context>
    <name>QtDialogs</name>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>%1 files (%2)</source>
        <comment>TIFF files (*.tiff *.tif)</comment>
        <translation>%1-Dateien (%2)</translation>
    </message>
</context>
<context>
    <name>RunGravitas</name>
    <message>
        <source>Gravitas holds one document at a time. Not opened: %1</source>
        <translation>Gravitas hält ein Dokument zur Zeit. Nicht geöffnet: %1</translation>
    </message>
    <message>
        <source>Only One Document Opened</source>
        <translation>Nur ein Dokument geöffnet</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>SimPalette</name>
    <message>
        <source>Simulation</source>
        <translation>Simulation</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>World name</source>
        <translation>Name der Welt</translation>
    </message>
    <message>
        <source>Name of the world</source>
        <translation>Name der Welt</translation>
    </message>
    <message>
        <source>Time step</source>
        <translation>Zeitschritt</translation>
    </message>
    <message>
        <source>Simulated time per step</source>
        <translation>Simulierte Zeit je Schritt</translation>
    </message>
    <message>
        <source>Adaptive step</source>
        <translation>Adaptiver Schritt</translation>
    </message>
    <message>
        <source>Retry each step with more substeps while the energy disagrees</source>
        <translation>Jeden Schritt mit mehr Teilschritten wiederholen, solange die Energie abweicht</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Gravitation G</source>
        <translation>Gravitation G</translation>
    </message>
    <message>
        <source>Gravitational constant</source>
        <translation>Gravitationskonstante</translation>
    </message>
    <message>
        <source>Collisions</source>
        <translation>Stöße</translation>
    </message>
    <message>
        <source>Collision model</source>
        <translation>Stoßmodell</translation>
    </message>
    <message>
        <source>Elastic (e = 1)</source>
        <translation>Elastisch (e = 1)</translation>
    </message>
    <message>
        <source>Inelastic, merge</source>
        <translation>Inelastisch, verschmelzen</translation>
    </message>
    <message>
        <source>Inelastic, bounce (e = 0)</source>
        <translation>Inelastisch, abprallen (e = 0)</translation>
    </message>
    <message>
        <source>Other restitution e</source>
        <translation>Andere Stoßzahl e</translation>
    </message>
    <message>
        <source>Restitution e</source>
        <translation>Stoßzahl e</translation>
    </message>
    <message>
        <source>Coefficient of restitution of bouncing bodies</source>
        <translation>Stoßzahl abprallender Körper</translation>
    </message>
    <message>
        <source>Update interval</source>
        <translation>Aktualisierungsintervall</translation>
    </message>
    <message>
        <source>Real time between two steps while running (0: as fast as possible)</source>
        <translation>Echtzeit zwischen zwei Schritten im Lauf (0: so schnell wie möglich)</translation>
    </message>
    <message>
        <source>ms (0 = as fast as possible)</source>
        <translation>ms (0 = so schnell wie möglich)</translation>
    </message>
    <message>
        <source>Trace history</source>
        <translation>Spurlänge</translation>
    </message>
    <message>
        <source>Number of trace points kept</source>
        <translation>Anzahl der behaltenen Spurpunkte</translation>
    </message>
    <message>
        <source>points</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>Elapsed time</source>
        <translation>Verstrichene Zeit</translation>
    </message>
    <message>
        <source>Total energy</source>
        <translation>Gesamtenergie</translation>
    </message>
    <message>
        <source>Momentum x</source>
        <translation>Impuls x</translation>
    </message>
    <message>
        <source>Momentum y</source>
        <translation>Impuls y</translation>
    </message>
    <message>
        <source>Momentum z</source>
        <translation>Impuls z</translation>
    </message>
    <message>
        <source>Run simulation</source>
        <translation>Simulation starten</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Schritt</translation>
    </message>
    <message>
        <source>Advance the simulation by one step</source>
        <translation>Die Simulation um einen Schritt weiterführen</translation>
    </message>
    <message>
        <source>Enter design mode</source>
        <translation>Entwurfsmodus beginnen</translation>
    </message>
    <message>
        <source>Create body</source>
        <translation>Körper erzeugen</translation>
    </message>
    <message>
        <source>Stop at the first collision</source>
        <translation>Bei der ersten Kollision anhalten</translation>
    </message>
    <message>
        <source>Stops the run after the step in which two bodies merge or bounce</source>
        <translation>Hält den Lauf nach dem Schritt an, in dem zwei Körper verschmelzen oder abprallen</translation>
    </message>
    <message>
        <source>Gravity</source>
        <translation>Gravitation</translation>
    </message>
    <message>
        <source>Exact sums every pair; Tree sums distant bodies by groups (Barnes-Hut), faster for large worlds at the force error shown below</source>
        <translation>Exakt summiert jedes Paar; Baum summiert ferne Körper gruppenweise (Barnes-Hut), schneller für große Welten mit dem unten gezeigten Kraftfehler</translation>
    </message>
    <message>
        <source>Exact</source>
        <translation>Exakt</translation>
    </message>
    <message>
        <source>Tree</source>
        <translation>Baum</translation>
    </message>
    <message>
        <source>Opening angle θ</source>
        <translation>Öffnungswinkel θ</translation>
    </message>
    <message>
        <source>A group of bodies is summed as one when its size over its distance is below θ; smaller is more accurate and slower, 0 sums every pair</source>
        <translation>Eine Gruppe von Körpern wird als eine summiert, wenn ihre Größe durch ihren Abstand unter θ liegt; kleiner ist genauer und langsamer, 0 summiert jedes Paar</translation>
    </message>
    <message>
        <source>Softening ε</source>
        <translation>Glättung ε</translation>
    </message>
    <message>
        <source>Plummer softening length: the potential is −G m₁ m₂ / √(r² + ε²) in the forces, energies and collisions</source>
        <translation>Plummer-Glättungslänge: das Potential ist −G m₁ m₂ / √(r² + ε²) in den Kräften, Energien und Kollisionen</translation>
    </message>
    <message>
        <source>Force error</source>
        <translation>Kraftfehler</translation>
    </message>
    <message>
        <source>The tree&apos;s relative force error, the median over up to 64 bodies against their exact sums, and the potential energy&apos;s, measured while the simulation runs</source>
        <translation>Der relative Kraftfehler des Baums, der Median über bis zu 64 Körper gegen ihre exakten Summen, und der der potentiellen Energie, gemessen, während die Simulation läuft</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Einheiten</translation>
    </message>
    <message>
        <source>Unit system</source>
        <translation>Einheitensystem</translation>
    </message>
    <message>
        <source>The units the document&apos;s numbers are written in; choosing one names the numbers and changes none (Simulation &gt; Convert to… rescales them)</source>
        <translation>Die Einheiten, in denen die Zahlen des Dokuments geschrieben sind; die Wahl benennt die Zahlen und ändert keine (Simulation &gt; Umrechnen in… rechnet sie um)</translation>
    </message>
    <message>
        <source>Model units</source>
        <translation>Modelleinheiten</translation>
    </message>
    <message>
        <source>SI (m, s, kg)</source>
        <translation>SI (m, s, kg)</translation>
    </message>
    <message>
        <source>Astronomical (au, day, solar mass)</source>
        <translation>Astronomisch (AE, Tag, Sonnenmasse)</translation>
    </message>
    <message>
        <source>Galactic (kpc, Myr, 10¹⁰ solar masses)</source>
        <translation>Galaktisch (kpc, Mio. Jahre, 10¹⁰ Sonnenmassen)</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Eigene</translation>
    </message>
    <message>
        <source>Length unit</source>
        <translation>Längeneinheit</translation>
    </message>
    <message>
        <source>The length unit&apos;s symbol</source>
        <translation>Das Zeichen der Längeneinheit</translation>
    </message>
    <message>
        <source>The length unit&apos;s size in metres</source>
        <translation>Die Größe der Längeneinheit in Metern</translation>
    </message>
    <message>
        <source>Time unit</source>
        <translation>Zeiteinheit</translation>
    </message>
    <message>
        <source>The time unit&apos;s symbol</source>
        <translation>Das Zeichen der Zeiteinheit</translation>
    </message>
    <message>
        <source>The time unit&apos;s size in seconds</source>
        <translation>Die Größe der Zeiteinheit in Sekunden</translation>
    </message>
    <message>
        <source>Mass unit</source>
        <translation>Masseneinheit</translation>
    </message>
    <message>
        <source>The mass unit&apos;s symbol</source>
        <translation>Das Zeichen der Masseneinheit</translation>
    </message>
    <message>
        <source>The mass unit&apos;s size in kilograms</source>
        <translation>Die Größe der Masseneinheit in Kilogramm</translation>
    </message>
    <message>
        <source>Set G</source>
        <translation>G setzen</translation>
    </message>
    <message>
        <source>Sets G to the unit system&apos;s value</source>
        <translation>Setzt G auf den Wert des Einheitensystems</translation>
    </message>
    <message>
        <source>Keep G</source>
        <translation>G behalten</translation>
    </message>
    <message>
        <source>Keeps the document&apos;s G; the difference stays shown</source>
        <translation>Behält das G des Dokuments; der Unterschied bleibt angezeigt</translation>
    </message>
</context>
<context>
    <name>SimulationWindowController</name>
    <message>
        <source>Trace History</source>
        <translation>Spurlänge</translation>
    </message>
    <message>
        <source>Leave design mode</source>
        <translation>Entwurfsmodus verlassen</translation>
    </message>
    <message>
        <source>Stop simulation</source>
        <translation>Simulation anhalten</translation>
    </message>
    <message>
        <source>Run simulation</source>
        <translation>Simulation starten</translation>
    </message>
    <message>
        <source>Enter design mode</source>
        <translation>Entwurfsmodus beginnen</translation>
    </message>
    <message>
        <source>World Name</source>
        <translation>Name der Welt</translation>
    </message>
    <message>
        <source>Gravitational Constant</source>
        <translation>Gravitationskonstante</translation>
    </message>
    <message>
        <source>Coefficient of Restitution</source>
        <translation>Stoßzahl</translation>
    </message>
    <message>
        <source>Update Interval</source>
        <translation>Aktualisierungsintervall</translation>
    </message>
    <message>
        <source>Time Step</source>
        <translation>Zeitschritt</translation>
    </message>
    <message>
        <source>Trace Length</source>
        <translation>Spurlänge</translation>
    </message>
    <message>
        <source>Adaptive Time Stepping</source>
        <translation>Adaptive Schrittweite</translation>
    </message>
    <message>
        <source>Collision Model</source>
        <translation>Stoßmodell</translation>
    </message>
    <message>
        <source>Change %1</source>
        <translation>%1 ändern</translation>
    </message>
    <message>
        <source>Gravity</source>
        <translation>Gravitation</translation>
    </message>
    <message>
        <source>Opening Angle</source>
        <translation>Öffnungswinkel</translation>
    </message>
    <message>
        <source>Softening</source>
        <translation>Glättung</translation>
    </message>
    <message>
        <source>Off with the tree: the energy test cannot tell the tree&apos;s force error from a step too long</source>
        <translation>Aus mit dem Baum: der Energietest kann den Kraftfehler des Baums nicht von einem zu langen Schritt unterscheiden</translation>
    </message>
    <message>
        <source>measured while running</source>
        <translation>gemessen während des Laufs</translation>
    </message>
    <message>
        <source>%1 (energy %2)</source>
        <translation>%1 (Energie %2)</translation>
    </message>
    <message>
        <source>Unit System</source>
        <translation>Einheitensystem</translation>
    </message>
    <message>
        <source>Length Unit</source>
        <translation>Längeneinheit</translation>
    </message>
    <message>
        <source>Length Unit Size</source>
        <translation>Größe der Längeneinheit</translation>
    </message>
    <message>
        <source>Time Unit</source>
        <translation>Zeiteinheit</translation>
    </message>
    <message>
        <source>Time Unit Size</source>
        <translation>Größe der Zeiteinheit</translation>
    </message>
    <message>
        <source>Mass Unit</source>
        <translation>Masseneinheit</translation>
    </message>
    <message>
        <source>Mass Unit Size</source>
        <translation>Größe der Masseneinheit</translation>
    </message>
    <message>
        <source>G is %1; in these units it is %2. Set it or keep it?</source>
        <translation>G ist %1; in diesen Einheiten ist es %2. Setzen oder behalten?</translation>
    </message>
    <message>
        <source>G kept at %1; in these units it is %2.</source>
        <translation>G bleibt %1; in diesen Einheiten ist es %2.</translation>
    </message>
    <message>
        <source>Invalid Unit</source>
        <translation>Ungültige Einheit</translation>
    </message>
    <message>
        <source>A unit&apos;s size in SI must be a positive number, not %1.</source>
        <translation>Die Größe einer Einheit in SI muss eine positive Zahl sein, nicht %1.</translation>
    </message>
    <message>
        <source>Set G to the Unit System&apos;s Value</source>
        <translation>G auf den Wert des Einheitensystems setzen</translation>
    </message>
</context>
<context>
    <name>SplashWindow</name>
    <message>
        <source>Start with an example: %1</source>
        <translation>Beginnen Sie mit einem Beispiel: %1</translation>
    </message>
    <message>
        <source>N-Body Gravitation Simulator</source>
        <translation>Gravitationssimulator für N Körper</translation>
    </message>
    <message>
        <source>Version 2</source>
        <translation>Version 2</translation>
    </message>
    <message>
        <source>Don&apos;t show at start</source>
        <translation>Beim Start nicht zeigen</translation>
    </message>
</context>
<context>
    <name>TextOutputController</name>
    <message>
        <source>log</source>
        <extracomment>Completes &quot;The %1 could not be saved.&quot;</extracomment>
        <translation>Das Protokoll</translation>
    </message>
</context>
<context>
    <name>TextPalette</name>
    <message>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>Begin logging</source>
        <translation>Protokoll beginnen</translation>
    </message>
    <message>
        <source>End logging</source>
        <translation>Protokoll beenden</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Save…</source>
        <translation>Speichern…</translation>
    </message>
    <message>
        <source>Include events</source>
        <translation>Ereignisse einschließen</translation>
    </message>
    <message>
        <source>Save the collision lines (those starting with &quot;# collision&quot;) with the log</source>
        <translation>Die Kollisionszeilen (die mit „# collision“ beginnen) mit dem Protokoll speichern</translation>
    </message>
</context>
<context>
    <name>TiffFile</name>
    <message>
        <source>a TIFF file cannot be written to a pipe or a device that cannot seek (%1)</source>
        <translation>eine TIFF-Datei kann nicht in eine Pipe oder auf ein Gerät ohne Positionierung geschrieben werden (%1)</translation>
    </message>
    <message>
        <source>cannot create the TIFF file</source>
        <translation>die TIFF-Datei kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>cannot write the TIFF data</source>
        <translation>die TIFF-Daten können nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>Units</name>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Velocity</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>Acceleration</source>
        <translation>Beschleunigung</translation>
    </message>
    <message>
        <source>Mass</source>
        <translation>Masse</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>Time step</source>
        <translation>Zeitschritt</translation>
    </message>
    <message>
        <source>model units</source>
        <translation>Modelleinheiten</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>a field&apos;s name and unit</comment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Gravitation G</source>
        <translation>Gravitation G</translation>
    </message>
    <message>
        <source>Softening ε</source>
        <translation>Glättung ε</translation>
    </message>
    <message>
        <source>Elapsed time</source>
        <translation>Verstrichene Zeit</translation>
    </message>
    <message>
        <source>Total energy</source>
        <translation>Gesamtenergie</translation>
    </message>
    <message>
        <source>Momentum x</source>
        <translation>Impuls x</translation>
    </message>
    <message>
        <source>Momentum y</source>
        <translation>Impuls y</translation>
    </message>
    <message>
        <source>Momentum z</source>
        <translation>Impuls z</translation>
    </message>
    <message>
        <source>Model units</source>
        <translation>Modelleinheiten</translation>
    </message>
    <message>
        <source>SI</source>
        <translation>SI</translation>
    </message>
    <message>
        <source>Astronomical</source>
        <translation>Astronomisch</translation>
    </message>
    <message>
        <source>Galactic</source>
        <translation>Galaktisch</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Eigene</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Masses</source>
        <translation>Massen</translation>
    </message>
    <message>
        <source>Radii</source>
        <translation>Radien</translation>
    </message>
    <message>
        <source>Relative speed</source>
        <translation>Relativgeschwindigkeit</translation>
    </message>
    <message>
        <source>Energy change</source>
        <translation>Energieänderung</translation>
    </message>
    <message>
        <source>Energy</source>
        <translation>Energie</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Blickpunkt</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Abstand</translation>
    </message>
    <message>
        <source>Grid spacing</source>
        <translation>Gitterabstand</translation>
    </message>
    <message>
        <source>Vector scale</source>
        <translation>Vektormaßstab</translation>
    </message>
</context>
<context>
    <name>ViewPalette</name>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Name of the view, shown as its window title</source>
        <translation>Name der Ansicht, als Fenstertitel gezeigt</translation>
    </message>
    <message>
        <source>x</source>
        <translation>x</translation>
    </message>
    <message>
        <source>y</source>
        <translation>y</translation>
    </message>
    <message>
        <source>z</source>
        <translation>z</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Camera position, x</source>
        <translation>Kameraposition, x</translation>
    </message>
    <message>
        <source>Camera position, y</source>
        <translation>Kameraposition, y</translation>
    </message>
    <message>
        <source>Camera position, z</source>
        <translation>Kameraposition, z</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Blickpunkt</translation>
    </message>
    <message>
        <source>Focus position, x</source>
        <translation>Blickpunkt, x</translation>
    </message>
    <message>
        <source>Focus position, y</source>
        <translation>Blickpunkt, y</translation>
    </message>
    <message>
        <source>Focus position, z</source>
        <translation>Blickpunkt, z</translation>
    </message>
    <message>
        <source>Trackball</source>
        <translation>Trackball</translation>
    </message>
    <message>
        <source>Rotate the view with the trackball</source>
        <translation>Die Ansicht mit dem Trackball drehen</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>roll °</source>
        <translation>Rollen °</translation>
    </message>
    <message>
        <source>pitch °</source>
        <translation>Nicken °</translation>
    </message>
    <message>
        <source>yaw °</source>
        <translation>Gieren °</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Drehung</translation>
    </message>
    <message>
        <source>Trackball roll in degrees</source>
        <translation>Rollen des Trackballs in Grad</translation>
    </message>
    <message>
        <source>Trackball pitch in degrees</source>
        <translation>Nicken des Trackballs in Grad</translation>
    </message>
    <message>
        <source>Trackball yaw in degrees</source>
        <translation>Gieren des Trackballs in Grad</translation>
    </message>
    <message>
        <source>View type</source>
        <translation>Ansichtsart</translation>
    </message>
    <message>
        <source>What the camera follows</source>
        <translation>Dem die Kamera folgt</translation>
    </message>
    <message>
        <source>User defined</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>Track centre of mass</source>
        <translation>Schwerpunkt folgen</translation>
    </message>
    <message>
        <source>Track body</source>
        <translation>Körper folgen</translation>
    </message>
    <message>
        <source>Tracked body</source>
        <translation>Verfolgter Körper</translation>
    </message>
    <message>
        <source>Name of the body to track</source>
        <translation>Name des zu verfolgenden Körpers</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Abstand</translation>
    </message>
    <message>
        <source>Camera distance while tracking</source>
        <translation>Kameraabstand beim Verfolgen</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Gitter</translation>
    </message>
    <message>
        <source>Shown</source>
        <translation>Sichtbar</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Verborgen</translation>
    </message>
    <message>
        <source>Grid spacing</source>
        <translation>Gitterabstand</translation>
    </message>
    <message>
        <source>Grid colour</source>
        <translation>Gitterfarbe</translation>
    </message>
    <message>
        <source>Colour of the grid</source>
        <translation>Farbe des Gitters</translation>
    </message>
    <message>
        <source>Traces</source>
        <translation>Spuren</translation>
    </message>
    <message>
        <source>Trace points of the bodies</source>
        <translation>Spurpunkte der Körper</translation>
    </message>
    <message>
        <source>Vectors</source>
        <translation>Vektoren</translation>
    </message>
    <message>
        <source>Velocity and acceleration vectors</source>
        <translation>Geschwindigkeits- und Beschleunigungsvektoren</translation>
    </message>
    <message>
        <source>Scale Bar</source>
        <translation>Maßstab</translation>
    </message>
    <message>
        <source>A bar of a round length in the document&apos;s unit, at the scale of the camera&apos;s focus</source>
        <translation>Ein Balken runder Länge in der Einheit des Dokuments, im Maßstab des Kamerafokus</translation>
    </message>
    <message>
        <source>Labels</source>
        <translation>Beschriftungen</translation>
    </message>
    <message>
        <source>Each body&apos;s name beside it</source>
        <translation>Der Name jedes Körpers neben ihm</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>The elapsed time at the top left</source>
        <translation>Die vergangene Zeit oben links</translation>
    </message>
    <message>
        <source>Axes</source>
        <translation>Achsen</translation>
    </message>
    <message>
        <source>The world&apos;s axes as the camera turns them, at the bottom right</source>
        <translation>Die Achsen der Welt, wie die Kamera sie dreht, unten rechts</translation>
    </message>
    <message>
        <source>Vector scale</source>
        <translation>Vektormaßstab</translation>
    </message>
    <message>
        <source>A time in the document&apos;s unit: velocity arrows are velocity × this long, acceleration arrows acceleration × its square</source>
        <translation>Eine Zeit in der Einheit des Dokuments: Geschwindigkeitspfeile sind Geschwindigkeit × diese Zeit lang, Beschleunigungspfeile Beschleunigung × ihr Quadrat</translation>
    </message>
</context>
<context>
    <name>ViewWindowController</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Camera X</source>
        <translation>Kamera X</translation>
    </message>
    <message>
        <source>Camera Y</source>
        <translation>Kamera Y</translation>
    </message>
    <message>
        <source>Camera Z</source>
        <translation>Kamera Z</translation>
    </message>
    <message>
        <source>Focus X</source>
        <translation>Blickpunkt X</translation>
    </message>
    <message>
        <source>Focus Y</source>
        <translation>Blickpunkt Y</translation>
    </message>
    <message>
        <source>Focus Z</source>
        <translation>Blickpunkt Z</translation>
    </message>
    <message>
        <source>Roll</source>
        <translation>Rollen</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>Nicken</translation>
    </message>
    <message>
        <source>Yaw</source>
        <translation>Gieren</translation>
    </message>
    <message>
        <source>Trackball</source>
        <translation>Trackball</translation>
    </message>
    <message>
        <source>Tracking</source>
        <translation>Verfolgung</translation>
    </message>
    <message>
        <source>Tracked Body</source>
        <translation>Verfolgter Körper</translation>
    </message>
    <message>
        <source>Camera Distance</source>
        <translation>Kameraabstand</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Gitter</translation>
    </message>
    <message>
        <source>Grid Spacing</source>
        <translation>Gitterabstand</translation>
    </message>
    <message>
        <source>Grid Colour</source>
        <translation>Gitterfarbe</translation>
    </message>
    <message>
        <source>Traces</source>
        <translation>Spuren</translation>
    </message>
    <message>
        <source>Vectors</source>
        <translation>Vektoren</translation>
    </message>
    <message>
        <source>Change %1 of %2</source>
        <translation>%1 von %2 ändern</translation>
    </message>
    <message>
        <source>Scale Bar</source>
        <translation>Maßstab</translation>
    </message>
    <message>
        <source>Labels</source>
        <translation>Beschriftungen</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Axes</source>
        <translation>Achsen</translation>
    </message>
    <message>
        <source>Vector Scale</source>
        <translation>Vektormaßstab</translation>
    </message>
    <message>
        <source>Invalid Vector Scale</source>
        <translation>Ungültiger Vektormaßstab</translation>
    </message>
    <message>
        <source>The vector scale must be a positive number, not %1.</source>
        <translation>Der Vektormaßstab muss eine positive Zahl sein, nicht %1.</translation>
    </message>
</context>
</TS>
