/*
 * Keeps an ordered child list and each child's parent pointer in step, and answers lookups, bounds
 * and hit tests by walking that list. A move between parents goes through addChildAt, which has
 * the old parent's removeChild take the child out before inserting it here. Stage notices can run
 * handlers that change the same list, so code that carries on after one holds shared pointers and
 * checks the parent or index again. A child hears of joining once it is in the list, and of
 * leaving while it is still there.
 */
#include "stage/container.h"

#include <algorithm>
#include <array>

#include "stage/log.h"
#include "stage/stage.h"

namespace stage {

Container::~Container() {
    // Children may outlive their parent through other owners (a delay, a tween, a handler).
    for (auto& c : children_) c->setParent(nullptr);
}

void Container::addChild(DisplayObjectPtr child) { addChildAt(std::move(child), children_.size()); }

void Container::addChildAt(DisplayObjectPtr child, size_t index) {
    if (!child) {
        log("[" + className() + "] addChild: no child given");
        return;
    }
    // Putting an ancestor under its own descendant would close a loop, and recursive walks such as
    // boundsThrough would never end.
    const auto* asContainer = dynamic_cast<const Container*>(child.get());
    if (child.get() == this || (asContainer && asContainer->contains(this))) {
        log("[" + className() + "] addChild: '" + child->name() + "' would contain itself");
        return;
    }
    // A child already here is only reordered and gets no stage notice. With three children,
    // addChild passes 3, which is cut to 2, the top place.
    if (child->parent() == this) {
        setChildIndex(child.get(), std::min(index, children_.size() - 1));
        return;
    }
    if (Container* old = child->parent()) old->removeChild(child);
    if (child->parent()) return;  // a handler of its removal put it somewhere else
    // Clamped only now, because handlers of the removal above may have shortened this list.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
    child->setParent(this);
    childrenChanged();
    if (Stage* s = stage()) child->onStageChanged(s);
}

void Container::removeChild(const DisplayObjectPtr& child) { removeChild(child.get()); }

void Container::removeChild(DisplayObject* child) {
    if (!child || child->parent() != this) {
        log("[" + className() + "] removeChild: not a child");
        return;
    }
    // The list may own the last reference, and the child is still used after the erase.
    const DisplayObjectPtr keep = children_[static_cast<size_t>(childIndex(child))];
    // Leaving handlers still see the object on the stage.
    if (stage()) child->onStageChanged(nullptr);
    // Looked up again after the notice, since a handler may have shifted the siblings and an older
    // index could erase the wrong one.
    const int at = childIndex(child);
    if (at < 0) return;  // a handler already moved it
    children_.erase(children_.begin() + at);
    child->setParent(nullptr);
    childrenChanged();
}

void Container::removeChildren() {
    for (const auto& c : children()) {
        if (c->parent() == this) removeChild(c);
    }
}

DisplayObjectPtr Container::childAt(size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

int Container::childIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

void Container::setChildIndex(const DisplayObject* child, size_t index) {
    const int at = childIndex(child);
    if (at < 0) {
        log("[" + className() + "] setChildIndex: not a child");
        return;
    }
    DisplayObjectPtr c = children_[static_cast<size_t>(at)];
    children_.erase(children_.begin() + at);
    // The index counts places after the removal: in A, B, C, moving A to 1 gives B, A, C, and 3
    // becomes 2.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(c));
    childrenChanged();
}

bool Container::contains(const DisplayObject* descendant) const {
    for (const DisplayObject* p = descendant; p; p = p->parent())
        if (p == this) return true;
    return false;
}

DisplayObjectPtr Container::child(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

DisplayObjectPtr Container::find(std::string_view dottedPath) const {
    const Container* here = this;
    for (;;) {
        const size_t dot = dottedPath.find('.');
        const std::string_view part = dottedPath.substr(0, dot);
        // An empty step, as in "a..b" or "a.", finds nothing. Only the first child with a matching
        // name is followed, without trying its namesakes.
        if (part.empty()) return nullptr;
        DisplayObjectPtr found = here->child(part);
        if (!found || dot == std::string_view::npos) return found;
        dottedPath.remove_prefix(dot + 1);
        here = dynamic_cast<const Container*>(found.get());
        if (!here) return nullptr;
    }
}

Rect Container::localBounds() const { return boundsThrough({}); }

Rect Container::boundsThrough(const Matrix& m) const {
    Rect r;
    // The child's own matrix applies first, then m. Hidden children count here, unlike in
    // hitLocal.
    for (const auto& c : children_) r = r.united(c->boundsThrough(m * c->localMatrix()));
    return r;
}

bool Container::hitLocal(Point local) const {
    for (const auto& c : children_) {
        if (c->visible() && c->hitLocal(c->localMatrix().inverted().apply(local))) return true;
    }
    return false;
}

void Container::onStageChanged(Stage* s) {
    DisplayObject::onStageChanged(s);
    // Handlers may change the list meanwhile, so the children are held first; most containers have few,
    // and a new keyframe's instances join the stage every few frames, so those few are held on the stack.
    constexpr size_t kFew = 16;
    if (children_.size() <= kFew) {
        std::array<DisplayObjectPtr, kFew> held;
        const size_t n = children_.size();
        std::copy(children_.begin(), children_.end(), held.begin());
        for (size_t i = 0; i < n; ++i) {
            // Skips a child that an earlier sibling's handler took away.
            if (held[i]->parent() == this) held[i]->onStageChanged(s);
        }
        return;
    }
    for (const auto& c : children()) {
        if (c->parent() == this) c->onStageChanged(s);
    }
}

}  // namespace stage
