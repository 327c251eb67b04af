/*
 * Composes the rich text of the About page, filling in the program's version, the version of the
 * Qt library running and the libtiff version that tiffVersion() cuts out of the library's banner.
 */
#include "AboutText.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <tiffio.h>

namespace {
// libtiff names itself in a banner of several lines ("LIBTIFF, Version 4.5.0\nCopyright ...");
// its version number alone, or none.
QString tiffVersion() {
    // At least one dot is required, so "4.5.0" matches but a bare year does not; no match gives an
    // empty string.
    static const QRegularExpression number(R"(\d+(\.\d+)+)");
    return number.match(QString::fromLatin1(TIFFGetVersion())).captured();
}
} // namespace

QString aboutText() {
    const QString tiff = tiffVersion();
    // The lookup context is "HelpWindow", so a translation must be filed under that name to be
    // found.
    return QCoreApplication::translate(
               "HelpWindow",
               "<h2>Gravitas %1</h2>"
               "<p>An interactive 3-D N-body gravitation simulator.</p>"
               "<p>Free software under the GNU General Public License, version 3 or later "
               "(GPL-3.0-or-later).</p>"
               "<p>Made with these libraries, each under its own free licence:</p>"
               "<ul><li>Qt %2 (Core, GUI, Widgets, OpenGL, Charts, Print Support)</li>"
               "<li>OpenGL and GLU (Mesa)</li>"
               "<li>FFmpeg (libavcodec, libavformat, libavutil, libswscale)</li>"
               "<li>libtiff %3</li>"
               "<li>expat</li>"
               "<li>libcsv</li>"
               "<li>libxcb</li></ul>")
        .arg(GRAVITAS_VERSION, qVersion(), tiff);
}
