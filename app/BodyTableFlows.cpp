// The controller's import and export of body tables.
#include "Controller.h"

#include "AtomicFile.h"
#include "BodyTable.h"
#include "DocumentLimits.h"
#include "PropertyListFile.h"

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

using namespace gravitas;

namespace {

// "FILE: reason" for a table that cannot be read or is refused.
FileOutcome tableFailure(const std::string& path, const std::string& reason) {
    return FileOutcome::failure(path + ": " + reason);
}

// The whole file into `text`. As large as a document may be at most.
FileOutcome readTable(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return tableFailure(path, std::strerror(errno));
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0)
        return tableFailure(
            path,
            QCoreApplication::translate("Controller", "the file cannot be read").toStdString());
    if (std::size_t(size) > kMaxPropertyListBytes)
        return tableFailure(
            path, QCoreApplication::translate("Controller", "the file is larger than %1 MiB")
                      .arg(kMaxPropertyListBytes >> 20)
                      .toStdString());
    in.seekg(0);
    text.assign(std::istreambuf_iterator<char>(in), {});
    return in.bad() ? tableFailure(path, std::strerror(errno)) : FileOutcome();
}

} // namespace

void Controller::importBodiesCSV() {
    if (running()) {
        dialogs_.alert(tr("Import Bodies"),
                       tr("Bodies can be imported only while the simulation is stopped."),
                       {tr("OK")});
        return;
    }
    const std::optional<QString> chosen =
        dialogs_.openFilePanel(tr("Import Bodies (CSV)"), tr("Tables (*.csv)"));
    if (!chosen)
        return;
    const std::string path = localPath(*chosen);
    std::string text;
    FileOutcome read = readTable(path, text);
    BodyTableRead table;
    if (read.ok()) {
        const int room =
            std::max(0, std::min(kMaxBodies - w_->bodies->getCount(), w_->bodyIdsLeft()));
        table = parseBodyTable(text, std::size_t(room));
        if (!table.error.empty())
            read = tableFailure(path, table.error);
    }
    if (!read.ok()) {
        dialogs_.alert(tr("Import Failed"),
                       tr("The bodies could not be imported; nothing was changed.") + '\n' +
                           QString::fromStdString(read.error()),
                       {tr("OK")});
        return;
    }
    std::vector<int> ids;
    ids.reserve(table.rows.size());
    for (const BodyTableRow& row : table.rows) {
        Body& body = *w_->createBody();
        applyBodyTableRow(row, body);
        if (row.name)
            worldRenameBody(body, *row.name);
        ids.push_back(body.bodyId);
    }
    noteChange();
    if (!ids.empty())
        record(std::make_unique<BodiesCommand>(
            *this, tr("Import Bodies"), BodiesCommand::Kind::Created, bodyEntries(*w_, ids)));
}

void Controller::exportBodiesCSV() {
    const std::optional<QString> chosen = dialogs_.saveFilePanel(tr("Export Bodies (CSV)"), "csv");
    if (!chosen)
        return;
    const QString path = withRequiredExtension(*chosen, "csv");
    reportWriteFailure(writeFileAtomically(localPath(path), bodyTableText(*w_)),
                       //: Completes "The %1 could not be saved."
                       tr("body table"));
}
