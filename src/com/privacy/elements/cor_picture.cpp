/*
 * Keeps one piece of named art in an element and fits it to a size that outlives any single piece
 * of art. Script writes arrive in setProperty(), and show() swaps the art through makeArt(), which
 * the picture and the vector element answer from the shared registry. The art is measured before
 * any scaling, and applySize() works from that measure whenever the art or the stored size
 * changes, so scales never build up. The tint sits on the element itself, so it carries over to
 * later art.
 */
#include "com/privacy/elements/cor_picture.h"

#include "com/privacy/elements/cor_pic_base.h"
#include "stage/color_transform.h"
#include "stage/picture.h"

namespace com::privacy {

void applyTint(stage::DisplayObject& obj, const Tint& tint) {
    // Only the colour multipliers change: offsets and alpha stay as they are.
    auto ct = obj.colorTransform();
    ct.redMultiplier = tint.red;
    ct.greenMultiplier = tint.green;
    ct.blueMultiplier = tint.blue;
    obj.setColorTransform(ct);
}

void CorArtElement::dispose() {
    if (art_) removeChild(art_);
    art_.reset();
    CorEf::dispose();
}

bool CorArtElement::show(const std::string& name) {
    if (art_) removeChild(art_);
    art_ = makeArt(name);
    if (!art_) return false;
    art_->setName(artName());
    // The art's own size, taken once: the stored size scales it from there.
    const stage::Rect b = art_->boundsInParent();
    artW_ = b.w;
    artH_ = b.h;
    addChild(art_);
    applySize();
    return true;
}

// A side passed as nullopt keeps its earlier value. The size is remembered even while no art is
// shown, and show() applies it later.
void CorArtElement::setSize(std::optional<double> width, std::optional<double> height) {
    if (width) width_ = width;
    if (height) height_ = height;
    applySize();
}

// Works from the unscaled size, so repeated calls agree: art 200 wide with a stored width of 50
// gets scaleX 0.25. A side never set, or art with a zero side, keeps its scale, which also avoids
// dividing by zero.
void CorArtElement::applySize() {
    if (!art_) return;
    if (width_ && artW_ > 0) art_->setScaleX(*width_ / artW_);
    if (height_ && artH_ > 0) art_->setScaleY(*height_ / artH_);
}

double CorArtElement::artWidth() const { return art_ ? art_->width() : 0; }
double CorArtElement::artHeight() const { return art_ ? art_->height() : 0; }

void CorArtElement::setTint(const Tint& t) {
    tint_ = t;
    applyTint(*this, tint_);
}

PropResult CorArtElement::setProperty(const std::string& name, const ScriptValue& value) {
    if (name == "defPic") {
        show(value.toText());  // an unknown name shows nothing, with no message
        return PropResult::Ok;
    }
    if (auto sized = setOwnSide(name, value, [this](auto w, auto h) { setSize(w, h); })) return *sized;
    if (name == "scale") {
        const double v = value.toNumber(0.0);
        if (!acceptableScale(v)) return PropResult::Refused;
        setScale(v);
        return PropResult::Ok;
    }
    if (name == "color") {
        setTint(tintOf(pictureColour(value.toText())));
        return PropResult::Ok;
    }
    return CorEf::setProperty(name, value);
}

std::optional<ScriptValue> CorArtElement::getProperty(const std::string& name) const {
    if (name == "width" || name == "height") {
        if (!art_ && !sizeReadableWithoutArt()) return std::nullopt;
        return ScriptValue(name == "width" ? artWidth() : artHeight());
    }
    return CorEf::getProperty(name);
}

stage::DisplayObjectPtr CorPicture::makeArt(const std::string& name) const {
    const auto data = CorPicBase::INS().getPic(name);
    if (!data) return nullptr;
    return stage::DisplayObject::create<stage::Picture>(data->pictureId, data->width, data->height);
}

stage::DisplayObjectPtr CorVector::makeArt(const std::string& name) const {
    return CorPicBase::INS().getVec(name);
}

stage::DisplayObjectPtr CorVector::pathChild(const std::string& name) const {
    return name == "mc" ? art() : nullptr;
}

}  // namespace com::privacy
