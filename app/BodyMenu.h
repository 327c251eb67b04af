#pragma once

#include "BodyTitles.h"

#include <QList>
#include <QObject>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QMenu;

// The body list and the part of the Body menu that shows it: one item per title, in order, for
// the first kLength bodies, then "More Bodies…" when there are more. The list is kept as titles
// (a step with adaptive stepping renews every body), and the menu's items are brought up to date
// when it opens and when they are asked for, touching only its few items however many bodies
// there are.
class BodyMenu : public QObject {
    Q_OBJECT
public:
    static constexpr std::size_t kLength = 40;

    // The items go after spacer and before moreBodies, which ends the menu.
    BodyMenu(QMenu* menu, QAction* spacer, QAction* moreBodies, QObject* parent);

    // Every body's title in creation order, and a count that moves whenever it may have changed.
    const std::vector<std::string>& titles() const { return titles_.all(); }
    std::uint64_t revision() const { return revision_; }

    void append(std::string_view title);
    // Removes the first entry of that title; false when there is none.
    bool remove(std::string_view title);
    // Gives the first entry of that title the title newTitle returns; false, without calling it,
    // when there is none.
    bool retitle(std::string_view title, const std::function<std::string()>& newTitle);
    void replaceAll(std::vector<std::string> titles);

    // The items as the menu shows them, brought up to date.
    QList<QAction*> items();
    void setEnabled(bool enabled);

signals:
    void itemTriggered(QAction* item);

private:
    void changed();
    void sync();
    // The items after the spacer, as they stand.
    QList<QAction*> currentItems() const;

    QMenu* menu_;
    QAction* spacer_;
    QAction* moreBodies_;
    BodyTitles titles_;
    std::uint64_t revision_ = 0;
    bool enabled_ = false;
    bool stale_ = false;
};
