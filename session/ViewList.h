#pragma once

#include <QRect>

#include <cstddef>
#include <memory>
#include <vector>

namespace gravitas {
class View;
}

// The session's views, each by the id the world's view counter handed out for it, in creation
// order, with where its window stands; which of them is the main view; and the plane the
// keyboard pans the views in.
class ViewList {
public:
    // Appends the view under that id.
    void add(int viewId, std::shared_ptr<gravitas::View> view, QRect frame);
    // Takes the view out (a viewport showing it keeps it until it goes); false when there is
    // none of that id. The main view's id goes back to 0 with it.
    bool remove(int viewId);

    gravitas::View* find(int viewId);
    std::shared_ptr<gravitas::View> shared(int viewId) const;
    // The id of a view of the list, or 0.
    int idOf(const gravitas::View& view) const;
    std::vector<int> ids() const;
    std::size_t size() const { return entries_.size(); }
    std::vector<const gravitas::View*> all() const;
    // Gives the views, in creation order, these ids (as many as there are of both); the main
    // view keeps its place.
    void renumber(const std::vector<int>& ids);

    // Where the view's window stands, kept for the undo steps that reopen it.
    QRect frame(int viewId) const;
    void setFrame(int viewId, QRect frame);

    // The view of the main view window: null, id 0, when none is open.
    gravitas::View* main() { return find(mainId_); }
    int mainId() const { return mainId_; }
    void setMainId(int viewId) { mainId_ = viewId; }

    // Keyboard pan planes (Session.h's PanType).
    int panType() const { return panType_; }
    void setPanType(int type) { panType_ = type; }

private:
    struct Entry {
        int id = 0;
        std::shared_ptr<gravitas::View> view;
        QRect frame;
    };
    const Entry* entry(int viewId) const;

    std::vector<Entry> entries_;
    int mainId_ = 0;
    int panType_ = 0;
};
