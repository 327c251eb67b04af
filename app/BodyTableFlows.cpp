// The controller's import and export of body tables.
#include "Controller.h"

#include "UndoCommands.h"
#include "World.h"

#include "AtomicFile.h"
#include "BodyTable.h"
#include "DocumentLimits.h"
#include "NonFiniteValues.h"

#include <algorithm>

using namespace gravitas;

// The whole table is read and checked before the first body is created, so a bad row cannot leave
// half an import behind. All the bodies then form a single undo step.
void Controller::importBodiesCSV() {
    if (session_.running()) {
        dialogs_.alert(tr("Import Bodies"),
                       tr("Bodies can be imported only while the simulation is stopped."),
                       {tr("OK")});
        return;
    }
    const std::optional<QString> chosen =
        dialogs_.openFilePanel(tr("Import Bodies (CSV)"), tr("Tables (*.csv)"));
    if (!chosen)
        return;
    // The smaller limit counts: room for 5 bodies with 3 ids left gives 3. The floor of zero
    // matters because a negative number would turn into a huge one in the conversion to size_t.
    const int room = std::max(0, std::min(kMaxBodies - session_.world().bodies->getCount(),
                                          session_.world().bodyIdsLeft()));
    const BodyTableRead table =
        readBodyTableFile(localPath(*chosen), std::size_t(room), session_.world().units);
    if (!table.ok()) {
        dialogs_.alert(tr("Import Failed"),
                       tr("The bodies could not be imported; nothing was changed.") + '\n' +
                           QString::fromStdString(table.error),
                       {tr("OK")});
        return;
    }
    std::vector<int> ids;
    ids.reserve(table.rows.size());
    NonFiniteValues nonFinite;
    for (const BodyTableRow& row : table.rows) {
        Body& body = *session_.world().createBody();
        applyBodyTableRow(row, body);
        if (row.name)
            session_.renameBody(body, *row.name);
        nonFinite.addBody(body);
        ids.push_back(body.bodyId);
    }
    session_.noteChange();
    // Recorded after the rows and names are applied, so the entries describe the finished bodies.
    // A table without rows adds no undo step.
    if (!ids.empty())
        session_.record(std::make_unique<BodiesCommand>(session_, tr("Import Bodies"),
                                                        BodiesCommand::Kind::Created,
                                                        bodyEntries(session_.world(), ids)));
    // Shown last, when the bodies are already in the world: it informs and refuses nothing.
    if (const std::string notice = nonFinite.notice(); !notice.empty())
        dialogs_.alert(tr("Import Bodies"),
                       tr("The imported bodies hold values that are not finite, kept as they are; "
                          "a run with them may give results that are not numbers (NaN):") +
                           "\n- " + QString::fromStdString(notice),
                       {tr("OK")});
}

// The extension is settled before writing, so the path written is the completed one. A cancelled
// panel writes nothing, and success is silent.
void Controller::exportBodiesCSV() {
    const std::optional<QString> chosen = dialogs_.saveFilePanel(tr("Export Bodies (CSV)"), "csv");
    if (!chosen)
        return;
    const QString path = withRequiredExtension(*chosen, "csv");
    reportWriteFailure(writeFileAtomically(localPath(path), bodyTableText(session_.world())),
                       //: Completes "The %1 could not be saved."
                       tr("body table"));
}
