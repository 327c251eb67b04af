/*
 * Fills one translatable HTML page with the program's version, the running Qt's version and the
 * first line of libtiff's version text, which is HTML-escaped because it comes from the library at
 * run time.
 */
#include "AboutText.h"

#include <QCoreApplication>

#include <tiffio.h>

QString aboutText() {
    return QCoreApplication::translate("HelpWindow",
                                       "<h2>Gravitas %1</h2>"
                                       "<p>An interactive 3-D N-body gravitation simulator.</p>"
                                       "<p>Free software under the GNU General Public License, "
                                       "version 3 or later (GPL-3.0-or-later).</p>"
                                       "<p>Made with Qt %2, OpenGL and GLU, expat and %3.</p>")
        .arg(GRAVITAS_VERSION, qVersion(),
             QString::fromLatin1(TIFFGetVersion()).section('\n', 0, 0).toHtmlEscaped());
}
