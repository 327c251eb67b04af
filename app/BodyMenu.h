#pragma once

#include "BodyList.h"

#include <QList>
#include <QObject>

#include <cstddef>
#include <cstdint>

class QAction;
class QMenu;

// The part of the Body menu that shows the session's body list: one item per title, in order, for
// the first kLength bodies, then "More Bodies…" when there are more. The items are brought up to
// date when the menu opens and when they are asked for, touching only its few items however many
// bodies there are.
class BodyMenu : public QObject {
    Q_OBJECT
public:
    static constexpr std::size_t kLength = 40;

    // The items go after spacer and before moreBodies, which ends the menu.
    BodyMenu(const BodyList& list, QMenu* menu, QAction* spacer, QAction* moreBodies,
             QObject* parent);

    // The items as the menu shows them, brought up to date.
    QList<QAction*> items();
    void setEnabled(bool enabled);

signals:
    void itemTriggered(QAction* item);

private:
    void sync();
    // The items after the spacer, as they stand.
    QList<QAction*> currentItems() const;

    const BodyList& list_;
    QMenu* menu_;
    QAction* spacer_;
    QAction* moreBodies_;
    bool enabled_ = false;
    // The list's revision the items show.
    std::uint64_t shown_ = 0;
};
