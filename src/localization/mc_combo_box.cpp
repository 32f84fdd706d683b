#include "localization/mc_combo_box.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "localization/game_languages.h"
#include "localization/localization.h"
#include "localization/localization_gametitle.h"
#include "stage/content/library.h"
#include "stage/log.h"
#include "stage/stage.h"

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

// Closed and open (or normal and highlighted) looks, a brown edge around a cream face; frame 2 is brighter.
// `inset` leaves a margin of the box undrawn, so neighbouring buttons read apart while their hit areas meet.
std::shared_ptr<const stage::Timeline> twoLooks(double w, double h, double inset) {
    auto t = std::make_shared<stage::Timeline>();
    t->totalFrames = 2;
    const stage::Rect edge{inset, inset, w - 2 * inset, h - 2 * inset};
    const stage::Rect face{edge.x + 3, edge.y + 3, edge.w - 6, edge.h - 6};
    for (int frame : {1, 2}) {
        t->placements.push_back(rectAt(0, frame, frame, edge, 0xFF000000 | kBrown));
        t->placements.push_back(rectAt(1, frame, frame, face, frame == 1 ? kCream : kYolk));
    }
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
    : Clip(twoLooks(kWidth, kHeight, 3)), index_(index), lang_(std::move(lang)) {
    // The flag on top, the name across the whole button beneath it.
    flag_ = makeFlagClip(library, kFlagWidth, kFlagHeight);
    flag_->setPosition((kWidth - kFlagWidth) / 2, 10);
    txt_ = labelField(kWidth - 12, kHeight - kNameTop - 4, kNameSize);
    auto f = txt_->format();
    f.align = stage::TextAlign::Center;
    txt_->setFormat(f);
    txt_->setPosition(6, kNameTop);
    // The whole cell takes the press, its margin too: a finger between two buttons still presses one.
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
    : Clip(twoLooks(kWidth, kHeight, 0)),
      library_(library),
      choose_(std::move(choose)),
      columns_(std::max(columns, 1)),
      alignment_(std::move(alignment)) {
    if (columns < 1) stage::log("[McComboBox] " + std::to_string(columns) + " columns, using 1");
    flag_ = makeFlagClip(library, 84, 56);
    flag_->setPosition(12, (kHeight - 56) / 2);
    txt_ = labelField(kWidth - 112, kHeight, kNameSize + 4);
    txt_->setX(104);
    list_ = std::make_shared<stage::Container>();
    list_->setAlpha(0);
    // Behind the buttons, so the screen under the open list does not show between them.
    backdrop_ = std::make_shared<stage::Shape>(stage::Rect{0, 0, 1, 1}, 0xE6000000 | kBrown);
    list_->addChild(backdrop_);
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
    // A closed list is hidden before the screen's first tick too: unseen, it would still take the presses
    // meant for what it covers (the start page's play button) until that tick.
    if (!open_ && list_->alpha() <= 0) list_->setVisible(false);
    if (engine_) engine_->redrawAreas();
}

void McComboBox::removed(stage::Event& e) {
    if (e.target == this) off(stage::events::ENTER_FRAME, this, &McComboBox::tick);
}

void McComboBox::tick(stage::Event&) {
    if (!visible() || !parent()) return;
    if (open_) {
        if (!list_->visible() || list_->alpha() <= 0) {
            fitNames();
            placeList();
            standInFront(true);
        }
        list_->setVisible(true);
        if (list_->alpha() < 1) list_->setAlpha(list_->alpha() + 0.5);
    } else if (list_->alpha() > 0) {
        list_->setAlpha(list_->alpha() - 0.5);
    } else if (list_->visible()) {
        list_->setVisible(false);
        standInFront(false);
    }
    const int look = list_->visible() ? 2 : 1;
    if (currentFrame() != look) gotoAndStop(look);
}

void McComboBox::standInFront(bool front) {
    // The editor's placeholder holds the picker on its screen: that is what moves.
    stage::Container* mover = dynamic_cast<LanguagesComboBox_45*>(parent()) ? parent() : this;
    stage::Container* screen = mover->parent();
    if (!screen) return;
    if (front) {
        if (restingIndex_ < 0) restingIndex_ = screen->childIndex(mover);
        screen->setChildIndex(mover, screen->numChildren() - 1);
    } else if (restingIndex_ >= 0) {
        const auto last = static_cast<int>(screen->numChildren()) - 1;
        screen->setChildIndex(mover, static_cast<size_t>(std::min(restingIndex_, last)));
        restingIndex_ = -1;
    }
}

void McComboBox::addLang(size_t index, const LocLanguage& lang) {
    auto button = stage::DisplayObject::create<LocBtnMc>(library_, index, lang);
    // Its name is fitted when the list first opens (fitNames): measuring 27 names in their own scripts is
    // a good part of the game's start, and most players never open the list.
    namesFitted_ = false;
    button->msk()->addListener(stage::events::CLICK, weak_from_this(), "choose",
                               [this, index](stage::Event&) { choose(index); });
    if (button->flag()->hasLabel(lang.iconLabel)) {
        button->flag()->gotoAndStop(lang.iconLabel);
    } else {
        button->flag()->gotoAndStop(kUnknownFlag);
        stage::log("[McComboBox] no flag picture for \"" + lang.iconLabel + "\"");
    }
    list_->addChildAt(button, 1);  // above the backdrop, beneath the buttons added before it
    buttons_.push_back(button);
    layOut(false);
}

void McComboBox::fitNames() {
    if (namesFitted_ || !engine_) return;
    namesFitted_ = true;
    // Each name joins the engine's areas as it is written, so later language changes refit it.
    for (const auto& b : buttons_) engine_->writeInArea(b->txt(), b->lang().longName, 1, kNameSize);
}

const std::vector<std::shared_ptr<LocBtnMc>>& McComboBox::buttons() {
    fitNames();
    return buttons_;
}

void McComboBox::layOut(bool below) {
    const int count = static_cast<int>(buttons_.size());
    if (count == 0) return;
    const double w = LocBtnMc::kWidth, h = LocBtnMc::kHeight;
    for (int n = 0; n < count; ++n) {
        const int row = n / columns_;
        const int column = n - row * columns_;
        const double x = alignment_ == Localization::MENU_ALIGNMENT_LEFT
                             ? column * w
                             : (kWidth - columns_ * w) / 2.0 + column * w;
        // Row 0, the first languages, stands next to the picker; the others stack away from it.
        const double y = below ? kHeight + kListGap + row * (h + 1) : -(h + kListGap) - row * (h + 1);
        buttons_[static_cast<size_t>(n)]->setPosition(x, y);
    }
    // A unit square stretched over the grid and its margin.
    const stage::Rect grid = gridBounds();
    backdrop_->setPosition(grid.x - kBackdropMargin, grid.y - kBackdropMargin);
    backdrop_->setScaleX(grid.w + 2 * kBackdropMargin);
    backdrop_->setScaleY(grid.h + 2 * kBackdropMargin);
}

stage::Rect McComboBox::gridBounds() const {
    stage::Rect r;
    bool first = true;
    for (const auto& b : buttons_) {
        const stage::Rect br{b->x(), b->y(), LocBtnMc::kWidth, LocBtnMc::kHeight};
        if (first) {
            r = br;
            first = false;
            continue;
        }
        const double right = std::max(r.right(), br.right()), bottom = std::max(r.bottom(), br.bottom());
        r.x = std::min(r.x, br.x);
        r.y = std::min(r.y, br.y);
        r.w = right - r.x;
        r.h = bottom - r.y;
    }
    return r;
}

void McComboBox::placeList() {
    // The list opens above the picker where it has room, else below, and moves sideways to stay on the
    // stage, so it can be opened from wherever a screen puts the picker.
    stage::Stage* s = stage::stageOf(this);
    if (!s || buttons_.empty()) return;
    const stage::Point topLeft = globalToLocal({0, 0});
    const stage::Point bottomRight = globalToLocal({s->stageWidth(), s->stageHeight()});
    layOut(false);
    const double m = kBackdropMargin;
    const double roomAbove = gridBounds().y - m - topLeft.y;
    layOut(true);
    const double roomBelow = bottomRight.y - (gridBounds().bottom() + m);
    const bool below = roomAbove < 0 && roomBelow > roomAbove;
    layOut(below);
    // Where neither side has room the list slides onto the stage, over the picker if it must.
    const stage::Rect grid = gridBounds();
    const auto into = [m](double low, double high, double from, double to) {
        if (high + m > to) return to - m - high;
        if (low - m < from) return from + m - low;
        return 0.0;
    };
    list_->setPosition(into(grid.x, grid.right(), topLeft.x, bottomRight.x),
                       into(grid.y, grid.bottom(), topLeft.y, bottomRight.y));
}

void McComboBox::redrawChosenLang(const LocLanguage& lang) {
    if (flag_->hasLabel(lang.iconLabel)) flag_->gotoAndStop(lang.iconLabel);
    txt_->setY(0);
    if (engine_)
        engine_->writeInArea(txt_, applyCase(lang.longName, CASE_UP, localeForIconLabel(lang.iconLabel)), 1,
                             kNameSize + 4);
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
