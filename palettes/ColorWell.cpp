#include "ColorWell.h"

#include <QColorDialog>
#include <QEvent>
#include <QPixmap>

namespace {

const QSize kSwatchSize(36, 14);

// 0..1, with NaN as 0.
float unitComponent(float v) {
    return v >= 0.0f ? (v <= 1.0f ? v : 1.0f) : 0.0f;
}

QColor shownColor(const std::array<float, 3>& rgb) {
    return QColor::fromRgbF(unitComponent(rgb[0]), unitComponent(rgb[1]), unitComponent(rgb[2]));
}

} // namespace

ColorWell::ColorWell(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    setIconSize(kSwatchSize);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    showSwatch();
    connect(this, &QPushButton::clicked, this, &ColorWell::openDialog);
}

void ColorWell::setColor(const std::array<float, 3>& rgb) {
    if (color_ == rgb)
        return;
    color_ = rgb;
    showSwatch();
    // An open dialogue follows, so that it shows the colour it will change (the palette may now
    // show another body), and Cancel then keeps that colour; a colour just picked in it comes
    // back equal and is left alone.
    if (dialog_) {
        beforeDialog_ = rgb;
        showInDialog();
    }
}

void ColorWell::clear() {
    if (!color_)
        return;
    color_.reset();
    showSwatch();
}

void ColorWell::showSwatch() {
    QPixmap swatch(kSwatchSize);
    if (color_)
        swatch.fill(shownColor(*color_));
    else
        swatch.fill(Qt::transparent);
    setIcon(QIcon(swatch));
}

void ColorWell::openDialog() {
    if (!dialog_) {
        dialog_ = new QColorDialog(this);
        dialog_->setAttribute(Qt::WA_DeleteOnClose);
        // The well's tool tip says whose colour it is.
        dialog_->setWindowTitle(toolTip());
        connect(dialog_, &QColorDialog::currentColorChanged, this, [this](const QColor& c) {
            color_ = {c.redF(), c.greenF(), c.blueF()};
            showSwatch();
            emit colorPicked();
        });
        connect(dialog_, &QDialog::rejected, this, [this] {
            if (!beforeDialog_ || color_ == beforeDialog_)
                return;
            color_ = beforeDialog_;
            showSwatch();
            emit colorPicked();
        });
        beforeDialog_ = color_;
    }
    showInDialog();
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

void ColorWell::showInDialog() {
    if (!color_)
        return;
    // Showing the current colour is not a pick.
    const QSignalBlocker block(dialog_);
    dialog_->setCurrentColor(shownColor(*color_));
}

void ColorWell::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && !isEnabled() && dialog_)
        dialog_->close();
}
