/*
 * Derives the shown name and the title from the stored path alone: an empty path means untitled,
 * so setFile and setUntitled change both at once.
 */
#include "CurrentDocument.h"

#include <QCoreApplication>
#include <QFileInfo>

using namespace gravitas;

QString CurrentDocument::displayName() const {
    return isUntitled() ? QCoreApplication::translate("CurrentDocument", "Untitled")
                        : QFileInfo(path_).fileName();
}

QString CurrentDocument::windowTitle() const {
    // "[*]" in a name would be taken for the marker; doubled it shows as typed.
    QString name = displayName();
    name.replace("[*]", "[*][*]");
    return name + QStringLiteral("[*] \u2014 Gravitas");
}

void CurrentDocument::setFile(const QString& path, DocumentSections sections, bool currentState) {
    // Kept absolute so that a later change of the working directory cannot redirect Save.
    path_ = QFileInfo(path).absoluteFilePath();
    sections_ = sections;
    currentState_ = currentState;
}

void CurrentDocument::setUntitled() {
    *this = CurrentDocument();
}
