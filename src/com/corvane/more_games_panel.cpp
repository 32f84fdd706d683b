/*
 * Builds the panel's display tree once and then keeps its row slots in step with the scroll model.
 * Presses, releases and wheel turns go into scroll_; upd() advances it once a frame, moves the row
 * container to its position and refreshes the slots when their game indices change. refresh()
 * pulls a slot's record and icon through the owner's callbacks, so the panel keeps no records of
 * its own. redraw() must follow a change in the owner's data, and detach() must come before the
 * owner goes away.
 */
#include "com/corvane/more_games_panel.h"

#include <cmath>

#include "com/corvane/localization/loc_corvane.h"
#include "localization/text_case.h"
#include "stage/bitmap.h"
#include "stage/picture.h"
#include "stage/stage.h"
#include "stage/text/text_field.h"

namespace com::corvane {

namespace {

constexpr double kDesignW = 1280, kDesignH = 960;

std::shared_ptr<stage::TextField> text(const char* name, double x, double y, double w, double h, double size,
                                       uint32_t color, stage::TextAlign align = stage::TextAlign::Left) {
    auto t = stage::DisplayObject::create<stage::TextField>(w, h);
    t->setName(name);
    t->setX(x);
    t->setY(y);
    stage::TextFormat f;
    f.size = size;
    f.bold = true;
    f.color = color;
    f.align = align;
    t->setFormat(f);
    // A label that took the mouse would catch presses meant for the row or box under it.
    t->setMouseEnabled(false);
    return t;
}

std::shared_ptr<stage::Container> box(const char* name, stage::Rect r, uint32_t argb) {
    auto c = stage::DisplayObject::create<stage::Container>();
    c->setName(name);
    // The shape is child 0 of every box: refresh() hides the icon's placeholder by that index, and
    // init() finds the close button's picture at index 1.
    c->addChild(stage::DisplayObject::create<stage::Shape>(r, argb));
    return c;
}

// A coloured box at (x, y) holding one centred white label "txt" in capitals; presses on the label count as
// presses on the box. A line's box leaves room for descenders that capitals never have, so a field centred
// on the box shows its letters high: it sits a quarter of the type size lower.
std::shared_ptr<stage::Container> labelBox(const char* name, double w, double h, uint32_t argb, double x,
                                           double y) {
    constexpr double kSize = 28, kLineH = 40, kCapsDrop = kSize / 4;
    auto c = box(name, {0, 0, w, h}, argb);
    c->setX(x);
    c->setY(y);
    c->addChild(
        text("txt", 0, (h - kLineH) / 2 + kCapsDrop, w, kLineH, kSize, 0xFFFFFF, stage::TextAlign::Center));
    c->setMouseChildren(false);
    return c;
}

// The spinner a row shows until its icon arrives: twelve dots round the icon's centre, fading along the ring,
// so turning it by a step reads as movement. Its origin is the centre, so it turns in place.
std::shared_ptr<stage::Container> loadingCircle() {
    auto c = stage::DisplayObject::create<stage::Container>();
    c->setName("loadingCircle");
    c->setX(52);
    c->setY(52);
    constexpr int kDots = 12;
    for (int i = 0; i < kDots; ++i) {
        const double a = 2 * 3.14159265358979 * i / kDots;
        // Whole-number division takes the opacity from 255 at dot 0 down to 72 at dot 11 (2200 /
        // 12 gives 183), so the last dot can still be seen.
        const auto alpha = static_cast<uint32_t>(255 - i * 200 / kDots);
        auto dot = stage::DisplayObject::create<stage::Shape>(stage::Rect{-6, -6, 12, 12},
                                                              (alpha << 24) | 0xC07030u);
        dot->setX(30 * std::cos(a));
        dot->setY(30 * std::sin(a));
        c->addChild(dot);
    }
    return c;
}

// One line in upper case, kept on its vertical centre, rewritten when the player changes language.
void kitText(const stage::TextFieldPtr& tf, const char* id) {
    localization::LocCORVANE::INS().locText(tf, id, 1, true, ::localization::CASE_UP);
}

}  // namespace

// record and icon are called without a check, so they must be set; click and close may be empty.
MoreGamesPanel::MoreGamesPanel(RecordFn record, IconFn icon, ClickFn click, std::function<void()> close)
    : record_(std::move(record)),
      icon_(std::move(icon)),
      click_(std::move(click)),
      close_(std::move(close)) {}

void MoreGamesPanel::init() {
    setName("McMoreGamesAppSkin");
    addChild(stage::DisplayObject::create<stage::Shape>(stage::Rect{0, 0, kDesignW, kDesignH}, 0xF0FFF5E1));

    list_ = stage::DisplayObject::create<stage::Container>();
    // With the container at 384 the first row starts at 384 - 268 = 116, just under the 110 high
    // head.
    list_->setY(-2 * MoreGamesScroll::BTN_H - 12);
    cont_ = stage::DisplayObject::create<stage::Container>();
    cont_->setY(MoreGamesScroll::kTopY);
    list_->addChild(cont_);
    addChildAt(list_, 1);

    auto self = selfAs<MoreGamesPanel>();
    // The listeners hold the panel weakly: it owns the rows and buttons they sit on, so a shared
    // pointer in them would keep it alive for ever.
    std::weak_ptr<MoreGamesPanel> weak = self;
    // The panel covers the screen, so a wheel turned anywhere over it is for its list.
    on(stage::events::MOUSE_WHEEL, self, &MoreGamesPanel::onWheel);
    for (size_t j = 0; j < MoreGamesScroll::kRows; ++j) {
        auto row = box("row", {140, 2, 1000, 124}, 0xFFFFE2B8);
        row->setY(static_cast<double>(j) * MoreGamesScroll::BTN_H);
        auto ico = box("ico", {0, 0, 104, 104}, 0xFFF3DCBC);
        ico->childAt(0)->setName("skeleton");  // the placeholder until the icon arrives
        ico->setX(156);
        ico->setY(12);
        ico->setMouseChildren(false);
        // Child 1, after the placeholder; refresh() removes everything from index 2 on, so nothing
        // permanent may follow.
        ico->addChild(loadingCircle());
        row->addChild(ico);
        row->addChild(text("txtTitle", 290, 38, 500, 56, 40, 0x5A3210));
        // The badge stands beside the install button, never over it.
        auto badge = labelBox("featured", 130, 50, 0xFFFF7A5C, 800, 39);
        row->addChild(badge);
        auto install = labelBox("btnInstall", 170, 56, 0xFF6CC04A, 950, 36);
        row->addChild(install);
        row->setButtonMode(true);
        kitText(badge->childAs<stage::TextField>("txt"), localization::LocCORVANE::IDS_TR_NEW);
        kitText(install->childAs<stage::TextField>("txt"), localization::LocCORVANE::IDS_TR_INSTALL);
        // The press is let through to the stage, where it also starts a drag; the release decides
        // whether it was a tap.
        row->addListener(stage::events::MOUSE_DOWN, self, "row.press", [weak, j](stage::Event&) {
            if (auto me = weak.lock()) me->pressedRow_ = static_cast<int>(j);
        });
        row->addListener(stage::events::MOUSE_UP, self, "row.release", [weak, j](stage::Event& e) {
            auto me = weak.lock();
            // scrolling() must be read here, before the release reaches the stage, because
            // scroll_.release() clears it.
            if (!me || me->pressedRow_ != static_cast<int>(j) || me->scroll_.scrolling()) return;
            const auto* rec =
                me->state_[j].hasRecord ? me->record_(static_cast<size_t>(me->state_[j].inx)) : nullptr;
            if (!rec) return;
            if (me->click_) me->click_(*rec);
            // The event stops here and onStageRelease() will not run, so the drag has to be ended
            // by hand, or the list would go on following the pointer.
            me->scroll_.release();
            e.stopPropagation();
        });
        cont_->addChild(row);
        rows_.push_back(row);
        state_.push_back({});
    }

    auto head = box("mcHead", {0, 0, kDesignW, 110}, 0xFFFFD27A);
    head->addChild(text("txt", 240, 22, 800, 70, 56, 0x5A3210, stage::TextAlign::Center));
    kitText(head->childAs<stage::TextField>("txt"), localization::LocCORVANE::IDS_TR_MORE_GAMES);
    auto close = box("btnClose", {0, 0, 110, 110}, 0xFFFF7A5C);
    close->setX(kDesignW - 120);
    close->addChild(stage::DisplayObject::create<stage::Picture>("corvane/DsIntrsBtnClose150", 96, 96));
    close->childAt(1)->setX(7);
    close->childAt(1)->setY(7);
    close->setButtonMode(true);
    close->setMouseChildren(false);
    close->addListener(stage::events::MOUSE_UP, self, "close", [weak](stage::Event&) {
        if (auto me = weak.lock(); me && me->onStage() && me->close_) me->close_();
    });
    head->addChild(close);
    addChild(head);

    up_ = box("btnUp", {0, 0, 110, 110}, 0xFFFF9A3C);
    down_ = box("btnDown", {0, 0, 110, 110}, 0xFFFF9A3C);
    up_->setX(20);
    up_->setY(130);
    down_->setX(20);
    down_->setY(kDesignH - 130);
    for (const auto& [button, direction] : {std::pair{up_, -1}, std::pair{down_, 1}}) {
        const auto& btn = button;
        const int dir = direction;
        btn->setButtonMode(true);
        // The arrow art points right; turned, it shows which way the list moves.
        auto pic = stage::DisplayObject::create<stage::Picture>("corvane/arrow_right", 56, 80, 28, 40);
        pic->setPosition(55, 55);
        pic->setRotation(dir * 90.0);
        pic->setScale(1.1);
        btn->addChild(pic);
        btn->setMouseChildren(false);
        // Stopping the press keeps onStagePress() from starting a drag, whose travel would replace
        // the arrow's speed in frame(). The release is not handled here: the stage's listener ends
        // the arrow wherever the pointer is let go.
        btn->addListener(stage::events::MOUSE_DOWN, self, "arrow", [weak, dir](stage::Event& e) {
            if (auto me = weak.lock()) me->scroll_.arrow(dir);
            e.stopPropagation();
        });
        addChild(btn);
    }
    addListener(stage::events::ENTER_FRAME, self, "upd", [weak](stage::Event&) {
        if (auto me = weak.lock()) me->upd();
    });
    // A count of 0 hides every row until the owner reports its games.
    redraw(0);
}

void MoreGamesPanel::redraw(size_t count) {
    count_ = count;
    scroll_.setCount(static_cast<int>(count));
    for (size_t j = 0; j < rows_.size(); ++j) refresh(j);
}

// Fills slot j for the game index the scroll model gives it now. Slots keep their place in rows_
// and take on other games: after the first recycling slot 0 goes from game 0 to game 2 and its y
// from 0 to 256. An index at or past count_ hides the row.
void MoreGamesPanel::refresh(size_t j) {
    auto& row = rows_[j];
    const int inx = scroll_.rows()[j];
    state_[j] = {inx, false};
    row->setY(inx * static_cast<double>(MoreGamesScroll::BTN_H));
    auto title = row->childAs<stage::TextField>("txtTitle");
    const auto* rec =
        inx >= 0 && static_cast<size_t>(inx) < count_ ? record_(static_cast<size_t>(inx)) : nullptr;
    if (!rec) {
        row->setVisible(false);
        title->setText("");
        return;
    }
    row->setVisible(true);
    state_[j].hasRecord = true;
    const auto& t = (*rec)["title"];
    title->setText(t.is_string() ? t.get<std::string>() : "");
    row->child("featured")->setVisible((*rec).value("featured", 0) != 0);
    // A reused slot may still carry the previous game's icon, so it goes back to the waiting look
    // before the new one is asked for.
    auto ico = row->childAs<stage::Container>("ico");
    auto circle = ico->child("loadingCircle");
    while (ico->numChildren() > 2) ico->removeChild(ico->childAt(2).get());
    ico->childAt(0)->setVisible(true);
    circle->setVisible(true);
    showLoadingFrame(*circle);
    if (auto bmp = icon_(static_cast<size_t>(inx))) {
        auto pic = stage::DisplayObject::create<stage::Bitmap>(bmp, true);
        pic->setName("icon");
        // Each axis is scaled by itself to fill 104 x 104: a 208 x 52 icon gets 0.5 and 2. The 1
        // guards against dividing by an empty bitmap's 0.
        pic->setScaleX(104.0 / std::max(1, bmp->width()));
        pic->setScaleY(104.0 / std::max(1, bmp->height()));
        ico->addChild(pic);
        ico->childAt(0)->setVisible(false);
        circle->setVisible(false);
    }
}

void MoreGamesPanel::upd() {
    auto* st = stage();
    if (!st) return;
    // The spinner's frames 1 to 19 in turn; every row still waiting for its icon shows the same one.
    if (++loadingFrame_ >= kLoadingFrames) loadingFrame_ = 1;
    for (const auto& row : rows_) {
        auto circle = row->childAs<stage::Container>("ico")->child("loadingCircle");
        if (circle->visible()) showLoadingFrame(*circle);
    }
    const std::vector<int> before = scroll_.rows();
    scroll_.frame(st->pointer().y);
    // Rows sit at index times 128 inside the container, so recycling them causes no jump, and a
    // frame without recycling moves just this one object.
    cont_->setY(scroll_.containerY());
    if (scroll_.rows() != before)
        for (size_t j = 0; j < rows_.size(); ++j) refresh(j);
    up_->setVisible(scroll_.upShown());
    down_->setVisible(scroll_.downShown());
}

void MoreGamesPanel::showLoadingFrame(stage::DisplayObject& circle) const {
    // Nineteen frames share the full turn: frame 1 is at 0 degrees, frame 19 at 360 * 18 / 19,
    // about 341, and the next step closes the circle.
    circle.setRotation(360.0 * (loadingFrame_ - 1) / (kLoadingFrames - 1));
}

void MoreGamesPanel::onStagePress(stage::Event& e) { scroll_.press(e.stageY); }

void MoreGamesPanel::onStageRelease(stage::Event&) { scroll_.release(); }

void MoreGamesPanel::onWheel(stage::Event& e) {
    e.stopPropagation();
    scroll_.wheel(e.delta);
}

void MoreGamesPanel::showOn(stage::Stage& st) {
    auto self = selfAs<MoreGamesPanel>();
    if (listening_ && listening_ != &st) {
        listening_->off(stage::events::MOUSE_DOWN, this, &MoreGamesPanel::onStagePress);
        listening_->off(stage::events::MOUSE_UP, this, &MoreGamesPanel::onStageRelease);
    }
    listening_ = &st;
    st.on(stage::events::MOUSE_DOWN, self, &MoreGamesPanel::onStagePress);
    st.on(stage::events::MOUSE_UP, self, &MoreGamesPanel::onStageRelease);
    setScaleX(st.stageWidth() / kDesignW);
    setScaleY(st.stageHeight() / kDesignH);
    setX(0);
    localization::LocCORVANE::INS().loadCookiesOrUseOSlangOrSetDefault();
    st.addChild(self);
    // Hiding leaves the stage listeners on, so a press may have been noted while the panel was
    // away; without this the list could open in the middle of a drag.
    scroll_.halt();
}

void MoreGamesPanel::detach() {
    hidePanel();
    // refresh() calls these two unchecked, and an empty std::function throws when called, so they
    // get stubs that return null; click_ and close_ are tested before use and can be emptied.
    record_ = [](size_t) { return nullptr; };
    icon_ = [](size_t) { return nullptr; };
    click_ = nullptr;
    close_ = nullptr;
}

void MoreGamesPanel::hidePanel() {
    if (parent()) parent()->removeChild(this);
    scroll_.halt();
}

}  // namespace com::corvane
