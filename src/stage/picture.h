// A picture from the content library (an SVG under assets/pictures), drawn at its own size with its origin
// at (originX, originY) of the picture (the editor's registration point).
#pragma once

#include "stage/display_object.h"

namespace stage {

class Picture : public DisplayObject {
  public:
    Picture(std::string pictureId, double width, double height, double originX = 0, double originY = 0)
        : DisplayObject(Kind::Picture),
          id_(std::move(pictureId)),
          w_(width),
          h_(height),
          ox_(originX),
          oy_(originY) {}

    std::string className() const override { return "Picture"; }
    const std::string& pictureId() const { return id_; }
    double pictureWidth() const { return w_; }
    double pictureHeight() const { return h_; }
    double originX() const { return ox_; }
    double originY() const { return oy_; }

    Rect localBounds() const override { return {-ox_, -oy_, w_, h_}; }
    bool hitLocal(Point p) const override { return localBounds().contains(p); }

    // Shared by every instance of the picture the content library makes, with one more reference kept by
    // the library: when only that one is left, no instance lives and the renderer may free the picture's
    // textures. Pictures made by code without one are freed by age only.
    const std::shared_ptr<const int>& useToken() const { return useToken_; }
    void setUseToken(std::shared_ptr<const int> token) { useToken_ = std::move(token); }

  private:
    std::string id_;
    double w_, h_, ox_, oy_;
    std::shared_ptr<const int> useToken_;
};

// A filled rectangle (input blockers, hit areas, bars): the least shape the content needs beside pictures.
class Shape : public DisplayObject {
  public:
    Shape(Rect rect, uint32_t argb) : DisplayObject(Kind::Shape), rect_(rect), argb_(argb) {}
    std::string className() const override { return "Shape"; }
    const Rect& rect() const { return rect_; }
    uint32_t argb() const { return argb_; }
    void setArgb(uint32_t c) {
        argb_ = c;
        touchContent();
    }
    Rect localBounds() const override { return rect_; }
    bool hitLocal(Point p) const override { return rect_.contains(p); }

  private:
    Rect rect_;
    uint32_t argb_;
};

}  // namespace stage
