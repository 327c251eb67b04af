#pragma once

#include <QColor>
#include <QColorDialog>
#include <QPointer>
#include <QPushButton>

#include <array>
#include <optional>

// A colour well: a small button showing a colour that opens the colour dialogue, not modally, so
// that the simulation keeps running. Every colour picked in the dialogue is taken at once; OK
// keeps it, Cancel (or Escape, or closing the dialogue) takes back the colour the well had when
// the dialogue opened or was last shown another colour.
class ColorWell : public QPushButton {
    Q_OBJECT
public:
    explicit ColorWell(QWidget* parent = nullptr);

    // Components outside 0..1 are shown clamped; NaN shows as 0.
    void setColor(const std::array<float, 3>& rgb);
    // Shows no colour: the well of a palette that has nothing to show.
    void clear();
    std::optional<std::array<float, 3>> color() const { return color_; }
    // The open dialogue, or null.
    QColorDialog* dialog() const { return dialog_; }

signals:
    // The user picked a colour in the dialogue; color() already holds it.
    void colorPicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void openDialog();
    void showSwatch();
    void showInDialog();

    std::optional<std::array<float, 3>> color_;
    // What Cancel restores.
    std::optional<std::array<float, 3>> beforeDialog_;
    QPointer<QColorDialog> dialog_;
};
