#include "com/corvane/interstitial_view.h"

#include <algorithm>
#include <cmath>

#include "com/corvane/interstitial_layout.h"
#include "com/corvane/localization/loc_corvane.h"
#include "com/corvane/pic_loader.h"
#include "com/corvane/utils/answer.h"
#include "stage/stage.h"
#include "stage/text/text_field.h"

namespace com::corvane {

using nlohmann::json;
namespace layout = interstitial;

namespace {

std::string textOf(const json& obj, const char* key) {
    const json& v = field(obj, key);
    return v.is_string() ? v.get<std::string>() : std::string();
}

// "default" names the built-in picture of the screen's set; a list of addresses gives the one made for the
// shape nearest the screen's. Anything else is taken as "default", so a frame and a close button are there.
std::string pictureName(const json& choice, const std::string& builtIn, int screenRatio) {
    if (!choice.is_array() || choice.empty()) return builtIn;
    std::vector<std::string> urls;
    std::vector<int> ratios;
    for (const json& u : choice) {
        urls.push_back(u.is_string() ? u.get<std::string>() : std::string());
        ratios.push_back(layout::urlRatio(urls.back()));
    }
    const std::string& url = urls[static_cast<size_t>(layout::nearest(ratios, screenRatio))];
    return url.empty() ? builtIn : url;
}

std::vector<stage::Filter> filtersOf(const json& list) {
    std::vector<stage::Filter> out;
    if (!list.is_array()) return out;
    for (const json& f : list) {
        const std::string type = textOf(f, "type");
        const bool glow = type == "glow";
        if (!glow && type != "shadow") continue;
        stage::Filter flt;
        flt.type = glow ? stage::Filter::Type::Glow : stage::Filter::Type::DropShadow;
        const auto num = [&](const char* k, double def, double lo, double hi) {
            const json& v = field(f, k);
            return std::clamp(v.is_null() ? def : layout::number(f, k, def), lo, hi);
        };
        const auto flag = [&](const char* k) {
            const json& v = field(f, k);
            return v.is_boolean() ? v.get<bool>() : toInt(v) != 0;
        };
        flt.color = static_cast<uint32_t>(num("color", glow ? 0xFF0000 : 0x000000, 0, 0xFFFFFF));
        flt.alpha = num("alpha", 1, 0, 1);
        flt.blurX = num("blurX", glow ? 6 : 4, 0, 64);
        flt.blurY = num("blurY", glow ? 6 : 4, 0, 64);
        flt.strength = num("strength", glow ? 2 : 1, 0, 255);
        flt.quality = static_cast<int>(num("quality", 1, 1, 3));
        flt.inner = flag("inner");
        flt.knockout = glow && flag("knockout");
        if (!glow) {
            flt.distance = num("distance", 4, -256, 256);
            flt.angleDeg = num("angle", 45, -3600, 3600);
        }
        out.push_back(flt);
    }
    return out;
}

// The fields of an element that set a display property by name: each only when the value is of the
// property's kind, so a bad value is skipped.
void applyProperties(stage::DisplayObject& obj, stage::TextField* text, const json& element) {
    for (const auto& [key, v] : element.items()) {
        const bool num = v.is_number();
        const double d = num ? layout::number(element, key.c_str(), 0) : 0;
        if (key == "x" && num) obj.setX(d);
        if (key == "y" && num) obj.setY(d);
        if (key == "alpha" && num) obj.setAlpha(std::clamp(d, 0.0, 1.0));
        if (key == "rotation" && num) obj.setRotation(d);
        if (key == "scaleX" && num) obj.setScaleX(std::clamp(d, -100.0, 100.0));
        if (key == "scaleY" && num) obj.setScaleY(std::clamp(d, -100.0, 100.0));
        if (key == "visible" && v.is_boolean()) obj.setVisible(v.get<bool>());
        if (!text) continue;
        if (key == "width" && num) text->setBox(std::clamp(d, 0.0, 4096.0), text->boxHeight());
        if (key == "height" && num) text->setBox(text->boxWidth(), std::clamp(d, 0.0, 4096.0));
        if (key == "text" && v.is_string()) text->setText(v.get<std::string>());
        if (key == "textColor" && num) {
            auto f = text->format();
            f.color = static_cast<uint32_t>(std::clamp(d, 0.0, double(0xFFFFFF)));
            text->setFormat(f);
        }
    }
}

stage::TextFormat formatOf(const json& e) {
    stage::TextFormat f;
    if (const std::string font = textOf(e, "font"); !font.empty()) f.font = font;
    f.size = std::clamp(layout::number(e, "size", f.size), 1.0, 200.0);
    f.color = static_cast<uint32_t>(std::clamp(layout::number(e, "color", 0), 0.0, double(0xFFFFFF)));
    const json& bold = field(e, "bold");
    f.bold = bold.is_boolean() ? bold.get<bool>() : toInt(bold) != 0;
    const std::string align = textOf(e, "align");
    if (align == "center") f.align = stage::TextAlign::Center;
    if (align == "right") f.align = stage::TextAlign::Right;
    return f;
}

}  // namespace

InterstitialView::InterstitialView(PicLoader& pictures, int screenRatio, Hooks hooks)
    : pics_(pictures), screenRatio_(screenRatio), hooks_(std::move(hooks)) {}

void InterstitialView::init() {
    setName("InterstitialView");
    set_ = layout::defaultSet(screenRatio_);
    creative_ = stage::DisplayObject::create<stage::Container>();
    creative_->setName("creative");
    creative_->setButtonMode(true);
    frame_ = stage::DisplayObject::create<stage::Container>();
    frame_->setName("frame");
    frame_->setMouseEnabled(false);
    frame_->setMouseChildren(false);
    close_ = stage::DisplayObject::create<stage::Container>();
    close_->setName("btnClose");
    close_->setButtonMode(true);
    close_->setMouseChildren(false);
    // A finger-sized press area around the close picture, whatever size the template gives the picture.
    closeArea_ = stage::DisplayObject::create<stage::Container>();
    closeArea_->addChild(stage::DisplayObject::create<stage::Shape>(
        stage::Rect{0, 0, kClosePressArea, kClosePressArea}, 0x00000000));
    closePic_ = stage::DisplayObject::create<stage::Container>();
    closePic_->setName("pic");
    close_->addChild(closeArea_);
    close_->addChild(closePic_);
    addChild(creative_);
    addChild(frame_);
    addChild(close_);

    dim_ = stage::DisplayObject::create<stage::Container>();
    dim_->setName("InterstitialDimming");
    dimShape_ = stage::DisplayObject::create<stage::Shape>(
        stage::Rect{0, 0, stage::Stage::kWidth, stage::Stage::kHeight}, 0x00000000);
    dim_->addChild(dimShape_);
    dim_->setVisible(false);
    setVisible(false);

    auto self = selfAs<InterstitialView>();
    std::weak_ptr<InterstitialView> weak = self;
    creative_->addListener(stage::events::MOUSE_DOWN, self, "creative", [weak](stage::Event&) {
        if (auto me = weak.lock()) me->pressCreative();
    });
    close_->addListener(stage::events::MOUSE_DOWN, self, "close", [weak](stage::Event&) {
        if (auto me = weak.lock()) me->startClosing();
    });
    addListener(stage::events::ENTER_FRAME, self, "frame", [weak](stage::Event&) {
        if (auto me = weak.lock()) me->frame();
    });
}

InterstitialView::Phase InterstitialView::phase() const {
    if (pending_) return Phase::Pending;
    if (!onStage()) return Phase::Idle;
    if (closing_) return Phase::Closing;
    if (target_ - opacity_ > 0.1 || std::fabs(y()) >= 3) return Phase::Opening;
    return Phase::Shown;
}

void InterstitialView::applyTemplate(const json& data) {
    const json& games = field(data, "games");
    game_ = games.is_array() && !games.empty() ? games[0] : json();
    const json& t = field(data, "frame_template");
    if (!t.is_object() || !game_.is_object()) return;
    const layout::Layout l = layout::layout(t);
    bgColor_ = l.bgColor;
    target_ = std::clamp(l.bgAlpha, 0.0, 1.0);

    // The creative made for the shape nearest the screen's.
    std::vector<int> ratios;
    std::vector<std::string> urls;
    if (const json& set = field(game_, "creative_set"); set.is_array()) {
        for (const json& c : set) {
            ratios.push_back(toInt(field(c, "ratio")));
            urls.push_back(textOf(c, "creative_url"));
        }
    }
    creative_->removeChildren();
    creative_->setPosition(l.creativeX, l.creativeY);
    if (const int i = layout::nearest(ratios, screenRatio_); i >= 0)
        pics_.replaceBmd(creative_, l.creativeW, l.creativeH, urls[static_cast<size_t>(i)]);

    const std::string set = std::to_string(set_);
    frame_->removeChildren();
    frame_->setPosition(l.frameX, l.frameY);
    pics_.replaceBmd(frame_, l.frmW, l.frmH,
                     pictureName(field(t, "pic_frame"), "frame_default_" + set, screenRatio_));

    // A scale of 0 (or none) keeps the one an earlier template set.
    if (const double s = layout::number(t, "btn_close_scale"); s != 0) closePic_->setScale(s / 100);
    closeX_ = l.closeX;
    closeY_ = l.closeY;
    closePic_->removeChildren();
    pics_.replaceBmd(closePic_, -1, -1,
                     pictureName(field(t, "pic_btn_close"), "close_default_" + set, screenRatio_));
    placeClose();

    for (const auto& e : elements_) removeChild(e);
    elements_.clear();
    addElements(field(t, "additional_elements"), l.frameX, l.frameY, l.frmW, l.frmH);
}

void InterstitialView::addElements(const json& list, double frameX, double frameY, double boxW, double boxH) {
    if (!list.is_array()) return;
    for (const json& e : list) {
        const std::string type = textOf(e, "type");
        stage::DisplayObjectPtr obj;
        if (type == "bmp") {
            auto slot = stage::DisplayObject::create<stage::Container>();
            // Pictures are never drawn bigger than the design space, whatever the element asks.
            const double w = std::clamp(layout::number(e, "width"), 0.0, 2 * layout::kDesignW);
            const double h = std::clamp(layout::number(e, "height"), 0.0, 2 * layout::kDesignH);
            json rest = e;
            rest.erase("width");
            rest.erase("height");
            applyProperties(*slot, nullptr, rest);
            pics_.replaceBmd(slot, w, h, textOf(e, "bmd"));
            obj = slot;
        } else if (type == "txt") {
            auto tf = stage::DisplayObject::create<stage::TextField>(100, 100);
            tf->setFormat(formatOf(e));
            applyProperties(*tf, tf.get(), e);
            obj = tf;
        } else {
            continue;
        }
        obj->setMouseEnabled(false);
        obj->setMouseChildren(false);
        obj->setX(obj->x() + frameX + boxW * layout::number(e, "xi") / 100);
        obj->setY(obj->y() + frameY + boxH * layout::number(e, "yi") / 100);
        obj->setFilters(filtersOf(field(e, "filtersArr")));
        addChild(obj);
        elements_.push_back(obj);
    }
}

void InterstitialView::placeClose() {
    // Until the template's close picture arrives (or when it never does), the built-in one stands in.
    if (closePic_->numChildren() == 0)
        pics_.replaceBmd(closePic_, -1, -1, "close_default_" + std::to_string(set_));
    const stage::Rect b = closePic_->numChildren() ? closePic_->childAt(0)->boundsInParent() : stage::Rect{};
    const double w = b.w * closePic_->scaleX(), h = b.h * closePic_->scaleY();
    closePic_->setPosition(closeX_ - w / 2, closeY_ - h / 2);
    const double aw = std::max(kClosePressArea, w), ah = std::max(kClosePressArea, h);
    closeArea_->setScaleX(aw / kClosePressArea);
    closeArea_->setScaleY(ah / kClosePressArea);
    closeArea_->setPosition(closeX_ - aw / 2, closeY_ - ah / 2);
}

void InterstitialView::show(stage::Stage& st, double delayMs) {
    // A second show while one is pending or up would hide the interstitial's own layers and forget which
    // children were hidden before it: it changes nothing.
    if (pending_ || onStage()) return;
    stage_ = &st;
    pending_ = true;
    closing_ = false;
    std::weak_ptr<InterstitialView> weak = selfAs<InterstitialView>();
    st.scheduler().delay(
        std::max(0.0, delayMs),
        [weak] {
            if (auto me = weak.lock(); me && me->pending_) me->appear();
        },
        weak);
}

void InterstitialView::appear() {
    pending_ = false;
    stage::Stage* st = stage_;
    if (!st) return;
    if (!still_) {
        still_ = stage::DisplayObject::create<stage::Bitmap>(std::make_shared<stage::BitmapData>(
            static_cast<int>(stage::Stage::kWidth), static_cast<int>(stage::Stage::kHeight), false));
        still_->setName("InterstitialStill");
    }
    st->snapshotInto(*still_->bitmapData());
    hiddenBefore_.clear();
    for (size_t i = st->numChildren(); i-- > 0;) {
        const auto c = st->childAt(i);
        if (!c->visible())
            hiddenBefore_.push_back(c);
        else
            c->setVisible(false);
    }
    st->addChild(still_);
    st->addChild(dim_);
    st->addChild(selfAs<InterstitialView>());
    setY(kStartY);
    setDimming(0);
    localization::LocCORVANE::INS().loadCookiesOrUseOSlangOrSetDefault();
    setScaleX(st->stageWidth() / layout::kDesignW);
    setScaleY(st->stageHeight() / layout::kDesignH);
    setX(0);
    dim_->setX(0);
    setVisible(true);
    dim_->setVisible(true);
    still_->setVisible(true);
    placeClose();
}

void InterstitialView::setDimming(double opacity) {
    opacity_ = opacity;
    const auto a = static_cast<uint32_t>(std::lround(std::clamp(opacity, 0.0, 1.0) * 255));
    dimShape_->setArgb((a << 24) | (bgColor_ & 0xFFFFFF));
}

void InterstitialView::frame() {
    if (!visible() || !onStage()) return;
    placeClose();
    const double yy = y();
    if (!closing_) {
        if (target_ - opacity_ > 0.1)
            setDimming(opacity_ + 0.02 + (target_ - opacity_) / 10);
        else if (std::fabs(yy) >= 3)
            setY(yy - yy / 1.5);
        return;
    }
    if (std::fabs(kLeaveY - yy) > 30)
        setY(yy + (kLeaveY - yy) / 4);
    else if (opacity_ > 0)
        setDimming(opacity_ - 0.02 - opacity_ / 10);
    else
        leave();
}

void InterstitialView::startClosing() {
    if (onStage()) closing_ = true;
}

void InterstitialView::pressCreative() {
    if (hooks_.click) hooks_.click(game_);
    leave();
}

void InterstitialView::leave() {
    pending_ = false;
    closing_ = false;
    setVisible(false);
    dim_->setVisible(false);
    const bool wasUp = onStage();
    if (wasUp && hooks_.dismissed) hooks_.dismissed();
    if (wasUp && stage_) {
        // Only what the interstitial hid comes back; what was hidden before stays hidden.
        for (const auto& c : stage_->children()) {
            const bool keepHidden = std::any_of(hiddenBefore_.begin(), hiddenBefore_.end(),
                                                [&](const auto& w) { return w.lock() == c; });
            if (!keepHidden) c->setVisible(true);
        }
    }
    hiddenBefore_.clear();
    if (still_ && still_->parent()) still_->parent()->removeChild(still_.get());
    if (dim_->parent()) dim_->parent()->removeChild(dim_.get());
    if (parent()) parent()->removeChild(this);
    setVisible(false);
    dim_->setVisible(false);
    if (hooks_.left) hooks_.left();
}

void InterstitialView::detach() {
    hooks_ = {};
    leave();
}

}  // namespace com::corvane
