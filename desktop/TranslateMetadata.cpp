// gravitas_translate_metadata TEMPLATE OUTPUT LANGUAGE=QM...
//
// Writes TEMPLATE, the desktop entry, the metainfo or the document type's MIME file in English, to
// OUTPUT with its texts in every LANGUAGE whose compiled translation QM has them (context
// "Desktop"): after a desktop entry's GenericName, Comment or Keywords line come its Key[LANGUAGE]
// lines, after an XML line <TAG>text</TAG> of a summary, paragraph, list item, keyword or comment
// come its <TAG xml:lang="LANGUAGE"> lines. A text of those that is not one below fails the build,
// so the translations always see every text the desktop shows.
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTranslator>

#include <cstdio>
#include <memory>
#include <vector>

namespace {
// Every text of the three files that is translated, marked for the translations.
constexpr const char* kTexts[] = {
    QT_TRANSLATE_NOOP("Desktop", "N-Body Gravitation Simulator"),
    QT_TRANSLATE_NOOP("Desktop",
                      "Design a small universe of bodies and watch gravity move them in 3-D"),
    QT_TRANSLATE_NOOP("Desktop", "Design a small universe and watch gravity move it in 3-D"),
    QT_TRANSLATE_NOOP("Desktop",
                      "Gravitas is an interactive N-body gravitation simulator. You design a small "
                      "universe of spherical bodies, each with its name, mass, radius, colour, "
                      "position and velocity, set the time step, the gravitational constant and "
                      "what happens when bodies collide, and then run, step or stop the simulation "
                      "while you watch it in several 3-D views."),
    QT_TRANSLATE_NOOP("Desktop",
                      "Newtonian gravity between every pair of bodies, integrated with the "
                      "fourth-order Runge-Kutta method, with optional adaptive time stepping"),
    QT_TRANSLATE_NOOP("Desktop",
                      "Bodies that touch merge, keeping mass, momentum and volume, or bounce"),
    QT_TRANSLATE_NOOP("Desktop",
                      "Each view has its own camera, which can follow a body or the centre of "
                      "mass, with a grid, traces and velocity and acceleration vectors"),
    QT_TRANSLATE_NOOP("Desktop",
                      "Palettes edit the simulation, the view and the selected body while the "
                      "simulation runs; a log records every step"),
    QT_TRANSLATE_NOOP("Desktop",
                      "Documents keep your designs; the view can be exported as a PNG, JPEG or "
                      "TIFF picture at the view's size or larger, printed, or recorded as an H.264 "
                      "movie"),
    QT_TRANSLATE_NOOP("Desktop", "gravity"),
    QT_TRANSLATE_NOOP("Desktop", "gravitation"),
    QT_TRANSLATE_NOOP("Desktop", "n-body"),
    QT_TRANSLATE_NOOP("Desktop", "orbit"),
    QT_TRANSLATE_NOOP("Desktop", "planet"),
    QT_TRANSLATE_NOOP("Desktop", "simulation"),
    QT_TRANSLATE_NOOP("Desktop", "physics"),
    QT_TRANSLATE_NOOP("Desktop", "astronomy"),
    QT_TRANSLATE_NOOP("Desktop", "Gravitas document"),
};

// One LANGUAGE=QM argument. The translator is held by pointer because a QTranslator can be neither
// copied nor moved, while the vector of languages moves its elements as it grows.
struct Language {
    QString code;
    std::unique_ptr<QTranslator> translator;
};

// Ends the process with status 1, which is what makes a build step stop. Being noreturn, it lets
// callers carry on after a failed check without a return of their own.
[[noreturn]] void fail(const QString& message) {
    std::fprintf(stderr, "gravitas_translate_metadata: %s\n", qPrintable(message));
    std::exit(1);
}

// TEXT in LANGUAGE, or empty when it has no translation there.
QString translated(const Language& language, const QString& text) {
    // The text is checked before it is looked up, so one missing from the table is an error,
    // whereas one in the table that a language has not translated yet merely comes back empty.
    bool known = false;
    for (const char* ours : kTexts)
        known = known || text == QLatin1String(ours);
    if (!known)
        fail(QStringLiteral("'%1' is not among the translated texts").arg(text));
    return language.translator->translate("Desktop", text.toUtf8().constData());
}

// The translated lines that follow LINE, or none.
QStringList translatedLines(const QString& line, const std::vector<Language>& languages) {
    // The key has to be followed directly by '=', so a line that already names a language, such as
    // Comment[de]=, is passed over.
    static const QRegularExpression entry(QStringLiteral("^(GenericName|Comment|Keywords)=(.*)$"));
    // The back reference \2 requires the closing tag to match the opening one. The whole element
    // has to stand on one line and its tag may carry no attributes; anything else is copied
    // without translations.
    static const QRegularExpression element(
        QStringLiteral("^(\\s*)<(summary|p|li|keyword|comment)>(.*)</\\2>$"));
    QStringList lines;
    if (const QRegularExpressionMatch match = entry.match(line); match.hasMatch()) {
        const QString key = match.captured(1);
        const bool list = key == QLatin1String("Keywords");
        // Keywords are translated one by one: "gravity;orbit;" becomes two texts, and the empty
        // part after the last semicolon is dropped. The other keys hold a single text, semicolons
        // included.
        const QStringList texts = list ? match.captured(2).split(';', Qt::SkipEmptyParts)
                                       : QStringList{match.captured(2)};
        for (const Language& language : languages) {
            QStringList done;
            for (const QString& text : texts)
                done.append(translated(language, text));
            // One keyword without a translation leaves out the language's whole line, so a list
            // never mixes languages or loses an entry.
            if (done.contains(QString()))
                continue;
            // The closing semicolon that the split dropped is put back for a list. Passing all the
            // values to one arg call keeps a "%1" inside a translation from being replaced in
            // turn.
            lines.append(QStringLiteral("%1[%2]=%3%4")
                             .arg(key, language.code, done.join(';'), list ? ";" : ""));
        }
    } else if (const QRegularExpressionMatch match = element.match(line); match.hasMatch()) {
        const QString tag = match.captured(2);
        // The text is compared as it stands in the file, without decoding entities, so markup or
        // an escaped character could not match a plain text of the table. Stopping here gives a
        // clearer message than the failed lookup would.
        if (match.captured(3).contains('&') || match.captured(3).contains('<'))
            fail(QStringLiteral("the text of <%1> holds markup: '%2'").arg(tag, match.captured(3)));
        for (const Language& language : languages) {
            const QString text = translated(language, match.captured(3));
            // A language without this text gets no line. Translations are plain text, so they are
            // escaped on the way into the XML, and the captured indentation lines them up with the
            // original.
            if (!text.isEmpty())
                lines.append(QStringLiteral("%1<%2 xml:lang=\"%3\">%4</%2>")
                                 .arg(match.captured(1), tag, language.code, text.toHtmlEscaped()));
        }
    }
    return lines;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    // The program's own name counts as the first argument. Languages are optional: with none, the
    // lines are copied without additions.
    if (arguments.size() < 3)
        fail(QStringLiteral("usage: gravitas_translate_metadata TEMPLATE OUTPUT LANGUAGE=QM..."));
    std::vector<Language> languages;
    for (const QString& argument : arguments.mid(3)) {
        const qsizetype equals = argument.indexOf('=');
        auto translator = std::make_unique<QTranslator>();
        // Catches both a missing '=' (-1) and an empty language code (0) before the file is tried.
        // The first '=' is the divider, so "de=a=b.qm" gives the code "de" and the path "a=b.qm".
        if (equals <= 0 || !translator->load(argument.mid(equals + 1)))
            fail(QStringLiteral("cannot load the translation '%1'").arg(argument));
        // The order of the arguments is the order of the translated lines in the output.
        languages.push_back({argument.left(equals), std::move(translator)});
    }

    QFile input(arguments[1]);
    if (!input.open(QIODevice::ReadOnly | QIODevice::Text))
        fail(QStringLiteral("cannot read %1").arg(arguments[1]));
    QStringList lines;
    // Splitting and joining at the same character keeps the end of the file as it was: "a\nb\n"
    // gives "a", "b" and an empty last line, which joins back to the same text.
    for (const QString& line : QString::fromUtf8(input.readAll()).split('\n')) {
        lines.append(line);
        lines.append(translatedLines(line, languages));
    }
    // Opened only after every line has been translated, because opening for writing empties the
    // file; a text that fails above leaves an earlier output untouched.
    QFile output(arguments[2]);
    // Writes are buffered, so an error such as a full disk may show only in flush.
    if (!output.open(QIODevice::WriteOnly | QIODevice::Text) ||
        output.write(lines.join('\n').toUtf8()) < 0 || !output.flush())
        fail(QStringLiteral("cannot write %1").arg(arguments[2]));
    return 0;
}
