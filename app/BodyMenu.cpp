/*
 * Keeps the actions between two fixed menu entries in step with the body list. sync() compares
 * revisions and then reuses, adds or deletes actions; each action carries its raw title as data,
 * which is what the receiver of itemTriggered reads.
 */
#include "BodyMenu.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace {
// Menu item text showing the name as typed: '&' is not a mnemonic.
QString menuTitle(const std::string& name) {
    return QString::fromUtf8(name).replace('&', "&&");
}
} // namespace

BodyMenu::BodyMenu(const BodyList& list, QMenu* menu, QAction* spacer, QAction* moreBodies,
                   QObject* parent)
    : QObject(parent), list_(list), menu_(menu), spacer_(spacer), moreBodies_(moreBodies),
      shown_(list.revision()) {
    moreBodies_->setVisible(false);
    connect(menu_, &QMenu::aboutToShow, this, &BodyMenu::sync);
}

void BodyMenu::sync() {
    if (shown_ == list_.revision())
        return;
    shown_ = list_.revision();
    const std::vector<std::string>& titles = list_.titles();
    const QList<QAction*> items = currentItems();
    // With 45 titles, 40 get items and moreBodies_ shows; with exactly 40 it stays hidden.
    const std::size_t shown = std::min(titles.size(), kLength);
    for (std::size_t i = 0; i < shown; ++i) {
        const QByteArray title = QByteArray::fromStdString(titles[i]);
        QAction* item;
        if (i < std::size_t(items.size())) {
            item = items[i];
        } else {
            item = new QAction(menu_);
            menu_->insertAction(moreBodies_, item);
            item->setEnabled(enabled_);
            connect(item, &QAction::triggered, this, [this, item] { emit itemTriggered(item); });
        }
        // The raw title is compared, not the text, in which '&' is doubled.
        if (item->data().toByteArray() != title) {
            item->setData(title);
            item->setText(menuTitle(titles[i]));
        }
    }
    // Deleting an action also takes it out of the menu; items is a separate list, so the loop is
    // undisturbed.
    for (qsizetype i = qsizetype(shown); i < items.size(); ++i)
        delete items[i];
    moreBodies_->setVisible(titles.size() > shown);
}

QList<QAction*> BodyMenu::currentItems() const {
    QList<QAction*> items = menu_->actions();
    items.erase(items.begin(), items.begin() + items.indexOf(spacer_) + 1);
    items.removeOne(moreBodies_);
    return items;
}

QList<QAction*> BodyMenu::items() {
    sync();
    return currentItems();
}

void BodyMenu::setEnabled(bool enabled) {
    // Stored before items() runs, since sync() gives it to the actions it creates.
    enabled_ = enabled;
    moreBodies_->setEnabled(enabled);
    for (QAction* item : items())
        item->setEnabled(enabled);
}
