#include "localization/mc_combo_box.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "localization/game_languages.h"
#include "localization/localization.h"
#include "localization/localization_gametitle.h"
#include "stage/content/library.h"
#include "stage/log.h"

namespace localization {
namespace {

constexpr uint32_t kCream = 0xFFFDE9C9, kYolk = 0xFFFFC53D, kBrown = 0x6b3e26;

stage::Placement rectAt(int layer, int from, int to, stage::Rect r, uint32_t argb, std::string name = {}) {
    stage::Placement p;
    p.layer = layer;
    p.startFrame = from;
    p.endFrame = to;
    p.instanceName = std::move(name);
    p.make = [r, argb] { return std::make_shared<stage::Shape>(r, argb); };
    return p;
}

stage::TextFieldPtr labelField(double w, double h, double size) {
    auto tf = std::make_shared<stage::TextField>(w, h);
    stage::TextFormat f;
    f.size = size;
    f.bold = true;
    f.color = kBrown;
    f.align = stage::TextAlign::Left;
    tf->setFormat(f);
    tf->setName("txt");
    tf->setMouseEnabled(false);
    return tf;
}

// Closed and open (or normal and highlighted) looks: frame 2 is brighter.
std::shared_ptr<const stage::Timeline> twoLooks(double w, double h) {
    auto t = std::make_shared<stage::Timeline>();
    t->totalFrames = 2;
    t->placements.push_back(rectAt(0, 1, 1, {0, 0, w, h}, kCream));
    t->placements.push_back(rectAt(0, 2, 2, {0, 0, w, h}, kYolk));
    return t;
}

}  // namespace

stage::ClipPtr makeFlagClip(const stage::Library* library, double width, double height) {
    auto t = std::make_shared<stage::Timeline>();
    std::vector<std::string> labels;
    for (const auto& l : kGameLanguages) labels.emplace_back(l.iconLabel);
    labels.emplace_back(kUnknownFlag);
    t->totalFrames = static_cast<int>(labels.size());
    for (size_t i = 0; i < labels.size(); ++i) {
        const int frame = static_cast<int>(i) + 1;
        t->labels[labels[i]] = frame;
        const std::string id = "flags/" + labels[i];
        // Asked only when the file is there: a missing flag is no content error, it shows as "gg".
        std::error_code ec;
        const bool present = library && std::filesystem::exists(library->picturePath(id), ec);
        const stage::PictureInfo info = present ? library->picture(id) : stage::PictureInfo{};
        if (!info.found || info.width <= 0 || info.height <= 0) continue;
        stage::Placement p;
        p.startFrame = p.endFrame = frame;
        p.instanceName = "art";
        const double scale = std::min(width / info.width, height / info.height);
        p.from.scaleX = p.from.scaleY = scale;
        p.make = [id, info] { return std::make_shared<stage::Picture>(id, info.width, info.height); };
        t->placements.push_back(std::move(p));
    }
    auto clip = stage::DisplayObject::create<stage::Clip>(t);
    clip->setName("flag");
    clip->setMouseEnabled(false);
    clip->setMouseChildren(false);
    clip->addFrameScript(1, [c = std::weak_ptr<stage::Clip>(clip)] {
        if (auto p = c.lock(); p && p->currentFrame() == 1) p->stop();
    });
    clip->stop();
    return clip;
}

LocBtnMc::LocBtnMc(const stage::Library* library, size_t index, LocLanguage lang)
    : Clip(twoLooks(kWidth, kHeight)), index_(index), lang_(std::move(lang)) {
    flag_ = makeFlagClip(library, 24, 16);
    flag_->setPosition(3, 3);
    txt_ = labelField(kWidth - 30, kHeight, 12);
    txt_->setX(29);
    msk_ = std::make_shared<stage::Shape>(stage::Rect{0, 0, kWidth, kHeight}, 0x00000000);
    msk_->setName("msk");
}

void LocBtnMc::init() {
    stop();
    addChild(flag_);
    addChild(txt_);
    addChild(msk_);
    auto me = selfAs<LocBtnMc>();
    msk_->on(stage::events::MOUSE_OVER, me, &LocBtnMc::over);
    msk_->on(stage::events::MOUSE_OUT, me, &LocBtnMc::out);
}

void LocBtnMc::over(stage::Event&) {
    if (currentFrame() != 2) gotoAndStop(2);
}

void LocBtnMc::out(stage::Event&) {
    if (currentFrame() != 1) gotoAndStop(1);
}

McComboBox::McComboBox(const stage::Library* library, std::function<void(size_t)> choose, int columns,
                       std::string alignment)
    : Clip(twoLooks(kWidth, kHeight)),
      library_(library),
      choose_(std::move(choose)),
      columns_(std::max(columns, 1)),
      alignment_(std::move(alignment)) {
    if (columns < 1) stage::log("[McComboBox] " + std::to_string(columns) + " columns, using 1");
    flag_ = makeFlagClip(library, 36, 24);
    flag_->setPosition(4, 3);
    txt_ = labelField(kWidth - 46, kHeight, 20);
    txt_->setX(44);
    list_ = std::make_shared<stage::Container>();
    list_->setAlpha(0);
}

void McComboBox::init() {
    stop();
    addChild(flag_);
    addChild(txt_);
    addChild(list_);
    auto me = selfAs<McComboBox>();
    on(stage::events::MOUSE_OVER, me, &McComboBox::over);
    on(stage::events::MOUSE_OUT, me, &McComboBox::out);
    on(stage::events::ENTER_FRAME, me, &McComboBox::tick);
    on(stage::events::ADDED_TO_STAGE, me, &McComboBox::added);
    on(stage::events::REMOVED_FROM_STAGE, me, &McComboBox::removed);
}

void McComboBox::added(stage::Event& e) {
    if (e.target != this) return;
    on(stage::events::ENTER_FRAME, selfAs<McComboBox>(), &McComboBox::tick);
    if (engine_) engine_->redrawAreas();
}

void McComboBox::removed(stage::Event& e) {
    if (e.target == this) off(stage::events::ENTER_FRAME, this, &McComboBox::tick);
}

void McComboBox::tick(stage::Event&) {
    if (!visible() || !parent()) return;
    if (open_) {
        list_->setVisible(true);
        if (list_->alpha() < 1) list_->setAlpha(list_->alpha() + 0.5);
    } else if (list_->alpha() > 0) {
        list_->setAlpha(list_->alpha() - 0.5);
    } else if (list_->visible()) {
        list_->setVisible(false);
    }
    const int look = list_->visible() ? 2 : 1;
    if (currentFrame() != look) gotoAndStop(look);
}

void McComboBox::addLang(size_t index, const LocLanguage& lang) {
    auto button = stage::DisplayObject::create<LocBtnMc>(library_, index, lang);
    if (engine_) engine_->writeInArea(button->txt(), lang.longName, 1, 12);
    button->msk()->addListener(stage::events::CLICK, weak_from_this(), "choose",
                               [this, index](stage::Event&) { choose(index); });
    if (button->flag()->hasLabel(lang.iconLabel)) {
        button->flag()->gotoAndStop(lang.iconLabel);
    } else {
        button->flag()->gotoAndStop(kUnknownFlag);
        stage::log("[McComboBox] no flag picture for \"" + lang.iconLabel + "\"");
    }
    const int n = static_cast<int>(buttons_.size());
    const int row = n / columns_;
    const int column = n - row * columns_;
    const int w = static_cast<int>(button->width());
    const double x = alignment_ == Localization::MENU_ALIGNMENT_LEFT
                         ? column * w
                         : (kWidth - columns_ * w) / 2.0 + column * w;
    button->setPosition(x, -26 - row * 23);
    list_->addChildAt(button, 0);
    buttons_.push_back(button);
}

void McComboBox::redrawChosenLang(const LocLanguage& lang) {
    if (flag_->hasLabel(lang.iconLabel)) flag_->gotoAndStop(lang.iconLabel);
    txt_->setY(0);
    if (engine_)
        engine_->writeInArea(txt_, applyCase(lang.longName, CASE_UP, localeForIconLabel(lang.iconLabel)), 1,
                             20);
}

void McComboBox::choose(size_t index) {
    if (!engine_) return;
    // The choice may replace every label, this list's too: keep the picker alive through it.
    auto keep = self();
    if (choose_) choose_(index);
    list_->setAlpha(0);
    list_->setVisible(false);
    open_ = false;
}

void LanguagesComboBox_45::init() {
    addFrameScript(1, [weak = weak_from_this()] {
        auto me = std::static_pointer_cast<LanguagesComboBox_45>(weak.lock());
        if (!me) return;
        me->stop();
        if (me->locBox) return;
        me->removeChildren();
        if (auto box = LocalizationGAMETITLE::instance().mcComboBox()) {
            me->addChild(box);
            me->locBox = box;
        }
    });
}

}  // namespace localization
