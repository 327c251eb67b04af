#include "SplashWindow.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <cmath>

namespace {
constexpr int kWidth = 620;
constexpr int kHeight = 168;
constexpr int kExamplesHeight = 44;

// A line of text over the lower right of the picture.
void addLine(QWidget* parent, const QString& text, int top, int pointSize, double grey) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSize(pointSize);
    label->setFont(font);
    const int g = int(std::lround(grey * 255.0));
    label->setStyleSheet(QString("color: rgb(%1, %1, %1); background: transparent;").arg(g));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setGeometry(330, top, 290, 18);
}
} // namespace

SplashWindow::SplashWindow(QWidget* mainWindow, const QList<Example>& examples)
    : QWidget(mainWindow, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("Splash");
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kWidth, kHeight + (examples.isEmpty() ? 0 : kExamplesHeight));
    if (!examples.isEmpty()) {
        QStringList links;
        for (qsizetype i = 0; i < examples.size(); ++i)
            links << QString("<a href='%1'>%2</a>").arg(i).arg(examples[i].title.toHtmlEscaped());
        auto* line = new QLabel(tr("Start with an example: %1").arg(links.join(" · ")), this);
        line->setObjectName("splashExamples");
        line->setWordWrap(true);
        line->setTextFormat(Qt::RichText);
        line->setStyleSheet("background: white; color: rgb(77, 77, 77); padding: 2px 8px;");
        line->setGeometry(0, kHeight, kWidth, kExamplesHeight);
        connect(line, &QLabel::linkActivated, this, [this, examples](const QString& link) {
            const qsizetype i = link.toLongLong();
            if (i >= 0 && i < examples.size())
                emit exampleChosen(examples[i].path);
            close();
        });
    }
    auto* picture = new QLabel(this);
    picture->setPixmap(QPixmap(":/splash.png"));
    picture->setGeometry(0, 0, kWidth, kHeight);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    addLine(this, tr("N-Body Gravitation Simulator"), 124, 10, 0.3);
    addLine(this, tr("Version 2"), 142, 9, 0.6);
}

void SplashWindow::present() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
    show();
    raise();
    activateWindow();
}

void SplashWindow::mousePressEvent(QMouseEvent*) {
    close();
}
