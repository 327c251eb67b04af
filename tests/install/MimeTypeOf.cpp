// Prints the MIME type that Qt's database gives each file named, one a line: the type the
// desktop's file managers and open panels see.
#include <QMimeDatabase>
#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
    const QMimeDatabase database;
    for (int i = 1; i < argc; ++i) {
        const QMimeType type = database.mimeTypeForFile(QString::fromLocal8Bit(argv[i]));
        std::printf("%s\n", type.name().toUtf8().constData());
    }
    return 0;
}
