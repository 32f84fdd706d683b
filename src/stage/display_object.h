// The base of everything on the stage: transform, visibility, input flags, filters, bounds and hit tests,
// drag, and members by name.
//
// Lifetime: display objects are owned by shared_ptr (a parent owns its children). Game classes are made with
// create<T>(...), which runs the virtual init() right after construction: put constructor logic that needs
// self() (listeners, delays, tweens on this object) in init(). Nothing is destroyed while a handler, delay or
// tween still holds it, and no object deletes itself from inside its own call.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "stage/color_transform.h"
#include "stage/event.h"
#include "stage/geometry.h"
#include "stage/members.h"

namespace stage {

class Container;
class Stage;

// Glow and drop shadow, as the editor sets them on a clip; drawn from the object's own pixels.
struct Filter {
    enum class Type { Glow, DropShadow };
    Type type = Type::Glow;
    uint32_t color = 0xFFFFFF;  // RGB
    double alpha = 1.0;
    double blurX = 6, blurY = 6;
    double strength = 2;
    int quality = 1;
    bool inner = false;
    bool knockout = false;
    double distance = 4;   // drop shadow only
    double angleDeg = 45;  // drop shadow only
    bool operator==(const Filter&) const = default;
};

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
  public:
    enum class Kind { Container, Clip, Picture, Text, Bitmap, Shape };

    explicit DisplayObject(Kind kind = Kind::Container);
    ~DisplayObject() override;

    // Makes a T, runs its init(), and returns it.
    template <class T, class... Args>
    static std::shared_ptr<T> create(Args&&... args) {
        auto p = std::make_shared<T>(std::forward<Args>(args)...);
        p->init();
        return p;
    }
    // Constructor logic that needs self(); runs once, right after construction by create<T>.
    virtual void init() {}

    std::shared_ptr<DisplayObject> self() { return shared_from_this(); }
    template <class T>
    std::shared_ptr<T> selfAs() {
        return std::static_pointer_cast<T>(shared_from_this());
    }

    Kind kind() const { return kind_; }
    // The class name used in logs and by the content library ("kessa.level8", "Clip", "Picture").
    virtual std::string className() const;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double rotation() const { return rotation_; }  // degrees, clockwise on screen
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    void setX(double v) { x_ = v; }
    void setY(double v) { y_ = v; }
    void setPosition(double px, double py) {
        x_ = px;
        y_ = py;
    }
    void setScaleX(double v) { scaleX_ = v; }
    void setScaleY(double v) { scaleY_ = v; }
    void setScale(double v) { scaleX_ = scaleY_ = v; }
    void setRotation(double deg);  // kept in (-180, 180] as the editor does
    void setAlpha(double v) { alpha_ = v; }
    void setVisible(bool v) { visible_ = v; }
    // A skew of the editor's kind (the two axes turned apart), used only by content; 0 for game code.
    double skewX() const { return skewX_; }
    double skewY() const { return skewY_; }
    void setSkew(double sx, double sy) {
        skewX_ = sx;
        skewY_ = sy;
    }

    // Pointer input: whether this object and whether its children take it.
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }
    // The hand cursor over this object.
    bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool v) { buttonMode_ = v; }

    const std::vector<Filter>& filters() const { return filters_; }
    void setFilters(std::vector<Filter> f);

    // Colour multipliers and offsets for this object and its subtree (see color_transform.h).
    const ColorTransform& colorTransform() const { return colorTransform_; }
    void setColorTransform(const ColorTransform& ct) { colorTransform_ = ct; }

    // A mask: this object shows only where `mask` has drawn pixels, in proportion to their alpha (a clip's
    // pictures and shapes, a bitmap's alpha channel). The mask is placed by its own position on the stage
    // (or, off the stage, by its own transform in stage space) and is not drawn itself while it masks.
    // nullptr removes it. Masks change what is drawn, not what is hit.
    const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
    void setMask(std::shared_ptr<DisplayObject> mask);
    // True while some object uses this one as its mask.
    bool isMask() const { return maskUsers_ > 0; }
    // Counts changes of anything the renderer caches for this object (filters, pixels, text).
    uint64_t contentVersion() const { return contentVersion_; }
    void touchContent() { ++contentVersion_; }

    Container* parent() const { return parent_; }
    Stage* stage() const;
    bool onStage() const { return stage() != nullptr; }
    // Removes this object from its parent, if any.
    void removeFromParent();

    // Transform from this object's space to its parent's, and to the stage. The skews turn the x axis by
    // rotation + skewY and the y axis by rotation + skewX.
    Matrix localMatrix() const;
    Matrix concatenatedMatrix() const;
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;

    // Bounds of this object's own drawing in its own space (children included for containers). Hidden
    // children count too, as the game's hit tests do.
    virtual Rect localBounds() const;
    // Bounds in the space of `space` (nullptr: the stage).
    Rect boundsIn(const DisplayObject* space) const;
    Rect stageBounds() const { return boundsIn(nullptr); }
    double width() const { return boundsInParent().w; }
    double height() const { return boundsInParent().h; }
    Rect boundsInParent() const;

    // Bounding-box overlap in stage space.
    bool hitTestObject(const DisplayObject& other) const;
    // Is the stage point inside the bounding box (shapeFlag false) or inside drawn pixels / pictures' boxes
    // (shapeFlag true)?
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
    // The drawn part under a point in local space; leaves override it. Used for pointer routing.
    virtual bool hitLocal(Point local) const;

    // Drag: the object follows the pointer, its centre locked to it or keeping the offset it had.
    // One object drags at a time; the drag goes on across releases until stopDrag(), also while hidden.
    void startDrag(bool lockCenter = false);
    void stopDrag();
    bool dragging() const;

    // Members by name (see members.h). `who` in logs is className().
    MemberTable& members() { return members_; }
    const MemberTable& members() const { return members_; }
    bool call(const std::string& name, const Value& arg = {}) {
        return members_.call(className(), name, arg);
    }
    std::function<void()> op(const std::string& name) const { return members_.op(className(), name); }
    int getInt(const std::string& name) const { return members_.getInt(className(), name); }
    bool getBool(const std::string& name) const { return members_.getBool(className(), name); }
    bool setInt(const std::string& name, int v) { return members_.setInt(className(), name, v); }
    bool setBool(const std::string& name, bool v) { return members_.setBool(className(), name, v); }

    // Bubbling dispatch: target, then each parent up to the stage (when ev.bubbles). Each node's listeners
    // are read when the event reaches it.
    bool dispatchEvent(Event& e) override;

  protected:
    friend class Container;
    friend class Stage;
    // Called when the object joins (stage set) or is about to leave (nullptr) a stage, for its whole subtree.
    // It dispatches ADDED_TO_STAGE / REMOVED_FROM_STAGE to this object.
    virtual void onStageChanged(Stage* stage);
    void setParent(Container* p) { parent_ = p; }
    // Only the stage answers itself; a virtual so that the display tree needs no link to the frame loop.
    virtual Stage* asStage() const { return nullptr; }
    void listenerAdded(const std::string& type) override;
    // The box of this object's drawing mapped through m (containers unite their children's, each mapped
    // through its own full transform, so a turned child inside a turned parent stays tight).
    virtual Rect boundsThrough(const Matrix& m) const { return m.map(localBounds()); }

  private:
    Kind kind_;
    std::string name_;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    double skewX_ = 0, skewY_ = 0;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    bool mouseChildren_ = true;
    bool buttonMode_ = false;
    std::vector<Filter> filters_;
    ColorTransform colorTransform_;
    std::shared_ptr<DisplayObject> mask_;
    int maskUsers_ = 0;
    uint64_t contentVersion_ = 0;
    Container* parent_ = nullptr;
    MemberTable members_;
    Stage* frameListStage_ = nullptr;  // the stage whose enterFrame list holds this object
    Stage* dragStage_ = nullptr;       // the stage dragging this object
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace stage
