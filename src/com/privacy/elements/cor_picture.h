// The picture element ("pic_") and the vector element ("vec_"): one piece of built-in art, sized by the
// element's stored width and height. A picture shows one of the registry's pictures as `bmp`; a vector shows
// a new clip of a vector name as `mc`.
//
//   defPic   write   the art of that name (none when the registry lacks it)
//   width, height    read/write: stored and applied to this and every later art; read: the art's size (a
//                    vector with no clip cannot be read)
//   scale    write   both scales of the element
//   color    write   tint: "#FF9715" and "0xFF9715" alike
#pragma once

#include <optional>

#include "com/privacy/elements/cor_ef.h"

namespace com::privacy {

class CorArtElement : public CorEf {
  public:
    void dispose() override;

    PropResult setProperty(const std::string& name, const ScriptValue& value) override;
    std::optional<ScriptValue> getProperty(const std::string& name) const override;

    // Shows the art of that name (false, and nothing shown, when there is none).
    bool show(const std::string& name);
    void setSize(std::optional<double> width, std::optional<double> height);
    double artWidth() const;
    double artHeight() const;
    const stage::DisplayObjectPtr& art() const { return art_; }
    const Tint& tint() const { return tint_; }
    void setTint(const Tint& t);

  protected:
    virtual stage::DisplayObjectPtr makeArt(const std::string& name) const = 0;
    virtual const char* artName() const = 0;
    // Whether the size can be read while no art is shown.
    virtual bool sizeReadableWithoutArt() const = 0;

  private:
    void applySize();

    stage::DisplayObjectPtr art_;
    double artW_ = 0, artH_ = 0;  // the art's own size, before the stored size is applied
    std::optional<double> width_, height_;
    Tint tint_;
};

class CorPicture : public CorArtElement {
  public:
    std::string className() const override { return "com.privacy.CorPicture"; }

  protected:
    stage::DisplayObjectPtr makeArt(const std::string& name) const override;
    const char* artName() const override { return "bmp"; }
    bool sizeReadableWithoutArt() const override { return true; }
};

class CorVector : public CorArtElement {
  public:
    std::string className() const override { return "com.privacy.CorVector"; }
    stage::DisplayObjectPtr pathChild(const std::string& name) const override;

  protected:
    stage::DisplayObjectPtr makeArt(const std::string& name) const override;
    const char* artName() const override { return "mc"; }
    bool sizeReadableWithoutArt() const override { return false; }
};

// Sets a tint as the object's colour multipliers.
void applyTint(stage::DisplayObject& obj, const Tint& tint);

}  // namespace com::privacy
