/*
 * Builds a fixed rich-text notice, with the version joined in at compile time, and shows it in a
 * modal box over the given parent.
 */
#include "AboutBox.h"

#include <QMessageBox>

QString aboutText() {
    return QStringLiteral("<h3>Gravitas " GRAVITAS_VERSION "</h3>"
                          "<p>An interactive 3-D N-body gravitation simulator.</p>"
                          "<p>Free software under the GNU General Public License, version 3 or "
                          "later (GPL-3.0-or-later).</p>");
}

void showAboutBox(QWidget* parent) {
    QMessageBox::about(parent, "About Gravitas", aboutText());
}
