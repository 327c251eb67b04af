/*
 * Asks QApplication afresh on each call and keeps no state.
 */
#include "ModalPause.h"

#include <QApplication>

bool timersPaused() {
    return QApplication::activeModalWidget() || QApplication::activePopupWidget();
}
