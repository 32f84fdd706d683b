// A display object with children, drawn in order (the last child on top).
#pragma once

#include <string_view>

#include "stage/display_object.h"

namespace stage {

class Container : public DisplayObject {
  public:
    explicit Container(Kind kind = Kind::Container) : DisplayObject(kind) {}
    ~Container() override;

    std::string className() const override { return "Container"; }

    // Adding a child that has a parent moves it; adding it to its own parent raises it to the top.
    void addChild(DisplayObjectPtr child);
    void addChildAt(DisplayObjectPtr child, size_t index);
    void removeChild(const DisplayObjectPtr& child);
    void removeChild(DisplayObject* child);
    void removeChildren();
    DisplayObjectPtr childAt(size_t index) const;
    size_t numChildren() const { return children_.size(); }
    int childIndex(const DisplayObject* child) const;  // -1 when not a child
    void setChildIndex(const DisplayObject* child, size_t index);
    bool contains(const DisplayObject* descendant) const;  // itself or any descendant
    // A copy of the child list, safe to iterate while handlers change the tree.
    std::vector<DisplayObjectPtr> children() const { return children_; }

    // First child with the name, or a descendant by dotted path ("bowl.bowlhit", "screen_mc.mc.s3").
    DisplayObjectPtr child(std::string_view name) const;
    DisplayObjectPtr find(std::string_view dottedPath) const;
    template <class T>
    std::shared_ptr<T> childAs(std::string_view name) const {
        return std::dynamic_pointer_cast<T>(find(name));
    }

    Rect localBounds() const override;
    bool hitLocal(Point local) const override;

  protected:
    void onStageChanged(Stage* stage) override;
    Rect boundsThrough(const Matrix& m) const override;
    // Called after the child list changed (the clip timeline uses it to know who placed what).
    virtual void childrenChanged() {}

  private:
    std::vector<DisplayObjectPtr> children_;
};

using ContainerPtr = std::shared_ptr<Container>;

}  // namespace stage
