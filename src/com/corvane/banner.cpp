/*
 * Draws the sister-game banner and keeps it running, with one shared BannerState behind the static
 * Banner calls. prefetch() turns a list into icons that start fetching their pictures; build()
 * takes those icons over, makes a fresh banner clip and hands it to buildThree() or
 * buildCarousel(). In the carousel, showEntry() serves the first entry, the arrows, the frame tick
 * and a late picture alike: it picks the game, moves its icon into the skin and reports it if it
 * is new. Clicks and reports go out through CorVane.
 */
#include "com/corvane/banner.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "com/corvane/cor_vane.h"
#include "com/corvane/localization/loc_corvane.h"
#include "com/corvane/pic_loader.h"
#include "com/corvane/utils/answer.h"
#include "com/corvane/utils/path.h"
#include "localization/text_case.h"
#include "platform/http.h"
#include "stage/bitmap.h"
#include "stage/picture.h"
#include "stage/stage.h"
#include "stage/text/text_field.h"

namespace com::corvane {

using nlohmann::json;

namespace {

// Fetches one picture of the kit server (an icon or a backdrop) and hands its bytes over; a failure is
// written to the debug output and not tried again.
void fetchPicture(const std::string& name, std::weak_ptr<const void> owner,
                  std::function<void(std::string)> done) {
    // Without an http service or a name, `done` is never called, so callers must look right with
    // no picture at all.
    auto* http = CorVane::services().http;
    if (!http || name.empty()) return;
    const std::string url = Path(CorVane::services().kitHost).icon(name);
    platform::HttpOptions o;
    o.maxBytes = PicLoader::kMaxDownloadBytes;
    http->get(
        url,
        [owner, done = std::move(done), name](const platform::HttpResult& r) {
            // The request holds its owner only weakly: an icon or backdrop dropped in the meantime
            // is not kept alive, and its answer is ignored.
            if (!owner.lock()) return;
            if (!r.ok) {
                base::log("[LoadThumb] the picture " + name + " did not load: " + r.error);
                return;
            }
            done(r.body);
        },
        o);
}

// Null when the bytes do not decode; both callers check for it.
std::shared_ptr<stage::Bitmap> pictureOf(const std::string& bytes) {
    auto pic = PicLoader::decodePicture(bytes);
    if (!pic) return nullptr;
    auto bmp = stage::DisplayObject::create<stage::Bitmap>(std::move(pic), true);
    bmp->setName("pic");
    return bmp;
}

// Sizes a picture to w x h of its own space.
void fit(stage::DisplayObject& pic, double w, double h) {
    const auto b = pic.localBounds();
    // Each axis is scaled by itself, so a picture of other proportions is stretched: 200 x 100
    // fitted to 140 x 140 gets scales 0.7 and 1.4. An empty side is left alone to avoid dividing
    // by zero.
    if (b.w > 0) pic.setScaleX(w / b.w);
    if (b.h > 0) pic.setScaleY(h / b.h);
}

// A backdrop of the three-icon banner: an invisible frame of the base size, the picture over it.
class Background : public stage::Container {
  public:
    explicit Background(bool horizontal) : horizontal_(horizontal) {
        const double w = horizontal ? 780 : 300, h = horizontal ? 300 : 780;
        addChild(stage::DisplayObject::create<stage::Shape>(stage::Rect{0, 0, w, h}, 0x00000000));
    }
    void load(const std::string& name) {
        // Needs a shared owner, so this cannot run from the constructor; setBackdrops() calls it
        // after create().
        auto self = std::static_pointer_cast<Background>(shared_from_this());
        std::weak_ptr<Background> weak = self;
        fetchPicture(name, self, [weak](std::string bytes) {
            auto me = weak.lock();
            auto bmp = pictureOf(bytes);
            if (!me || !bmp) return;
            fit(*bmp, me->horizontal_ ? 780 : 300, me->horizontal_ ? 300 : 780);
            // The picture goes inside this container, not into the banner clip, so one that
            // arrives after the build still lies beneath the icons.
            me->addChild(bmp);
        });
    }

  private:
    bool horizontal_;
};

// Everything the banner remembers between calls. `icons` belong to the banner built last and
// `iconsNext` to the list that came after; build() moves the second into the first.
struct BannerState {
    std::vector<std::shared_ptr<Frame1>> icons, iconsNext;
    BannerParams params;
    std::weak_ptr<stage::DisplayObject> host;
    std::shared_ptr<stage::Container> back, container;
    std::shared_ptr<Background> bgH, bgV;
    std::string imageH, imageV;
    std::optional<json> shown;  // the list of the banner built last
    // Made at the first carousel build and used again by later ones; only reset() lets it go.
    std::shared_ptr<stage::Container> skin;
    int iconInxNow = 0;
    // Both in seconds: runUp counts up to the next automatic advance, pause counts down after an
    // arrow press.
    double runUp = 0, pause = 0;
    // Campaign and game pairs already reported since the last carousel build.
    std::set<std::pair<int, int>> reported;
    double thumbSeparation = 0;
    // Owner of the skin's listeners. They also hold it weakly, so once reset() replaces the state
    // they do nothing.
    std::shared_ptr<int> token = std::make_shared<int>(0);
};

BannerState& bs() {
    static BannerState s;
    return s;
}

// One icon for each game firstGames() picks from the list. A missing or mistyped field becomes an
// empty string instead of throwing, so an incomplete entry still gets its icon.
std::vector<std::shared_ptr<Frame1>> makeIcons(const json& list, double size) {
    std::vector<std::shared_ptr<Frame1>> out;
    for (const json& g : firstGames(list)) {
        auto icon = stage::DisplayObject::create<Frame1>(
            asText(field(g, "game_id")).value_or(""),
            field(g, "icon").is_string() ? field(g, "icon").get<std::string>() : "",
            asText(field(g, "campaign_id")).value_or(""),
            field(g, "market_url").is_string() ? field(g, "market_url").get<std::string>() : "",
            CorVane::masterId(), size);
        icon->load();
        out.push_back(std::move(icon));
    }
    return out;
}

// The fully transparent shape gives the container an area of the wanted size. It is always child
// 0, so what callers add starts at index 1.
std::shared_ptr<stage::Container> invisibleRect(double x, double y, double w, double h) {
    auto c = stage::DisplayObject::create<stage::Container>();
    c->addChild(stage::DisplayObject::create<stage::Shape>(stage::Rect{x, y, w, h}, 0x00000000));
    return c;
}

// The carousel's skin, 290 by 240 design units with its reference point in the middle of its top edge.
std::shared_ptr<stage::Container> makeSkin() {
    auto skin = stage::DisplayObject::create<stage::Container>();
    skin->setName("McCorvaneBanner");
    skin->addChild(stage::DisplayObject::create<stage::Picture>("corvane/banner_skin", 290, 240, 145, 0));

    const double half = Banner::kPressArea / 2;
    auto arrowButton = [&](const char* name, const char* picture, double cx) {
        // The press area is wider than the arrow drawn in it.
        auto btn = invisibleRect(cx - half, 100 - half, Banner::kPressArea, Banner::kPressArea);
        btn->setName(name);
        btn->addChild(stage::DisplayObject::create<stage::Picture>(picture, 56, 80, 28, 40));
        btn->childAt(1)->setX(cx > 0 ? cx - 55 : cx + 55);
        btn->childAt(1)->setY(100);
        btn->setButtonMode(true);
        // A press on the arrow picture then counts as one on the button itself.
        btn->setMouseChildren(false);
        return btn;
    };
    auto left = arrowButton("btnLeft", "corvane/arrow_left", -170);
    auto right = arrowButton("btnRight", "corvane/arrow_right", 170);
    std::weak_ptr<int> alive = bs().token;
    left->addListener(stage::events::MOUSE_DOWN, bs().token, "Banner.left", [alive](stage::Event&) {
        if (alive.lock()) Banner::arrow(-1);
    });
    right->addListener(stage::events::MOUSE_DOWN, bs().token, "Banner.right", [alive](stage::Event&) {
        if (alive.lock()) Banner::arrow(1);
    });
    skin->addChild(left);
    skin->addChild(right);

    // The icon holder takes releases on its whole press area, beyond the icon's own square.
    const double margin = (Banner::kPressArea - Banner::kIconSize) / 2;
    auto ico = invisibleRect(-margin, -margin, Banner::kPressArea, Banner::kPressArea);
    ico->setName("icoCont");
    // The holder's origin is the icon's top left corner, so an icon placed at 0, 0 is centred in
    // the skin. The press area reaches 15 units beyond it on each side.
    ico->setX(-Banner::kIconSize / 2);
    ico->setY(30);
    ico->setButtonMode(true);
    ico->addListener(stage::events::MOUSE_UP, bs().token, "Banner.icon", [alive](stage::Event&) {
        if (!alive.lock()) return;
        if (auto icon = Banner::currentIcon()) icon->click();
    });
    skin->addChild(ico);

    auto txt = stage::DisplayObject::create<stage::TextField>(270, 34);
    txt->setName("txt");
    txt->setX(-135);
    txt->setY(192);
    txt->setMouseEnabled(false);
    skin->addChild(txt);

    skin->addListener(stage::events::ENTER_FRAME, bs().token, "Banner.tick", [alive](stage::Event&) {
        if (alive.lock()) Banner::tick();
    });
    return skin;
}

void buildThree(BannerState& s, stage::Container& host) {
    const BannerParams& p = s.params;
    CorVane::reportBannerImpression(*s.shown);
    const bool horizontal = p.type == "horizontal";
    const double along = horizontal ? p.contWidth : p.contHeight;
    const double across = horizontal ? p.contHeight : p.contWidth;
    double thumb = p.thumbSize;
    // A size of 0 means "as big as fits", and one too big for three in a row is cut down the same
    // way. For a length of 605 that gives (605 - 5) / 3 = 200.
    if (thumb == 0 || 3 * thumb > along) thumb = (along - 5) / 3;
    if (thumb > across) thumb = across;
    // Written back because prefetch() takes the size of the next icons from here.
    s.params.thumbSize = thumb;
    // Four equal gaps, before, between and after the icons. With 605 and 200 each is 1.25, which
    // puts the icons at 1.25, 202.5 and 403.75.
    s.thumbSeparation = (along - 3 * thumb) / 4;
    for (auto& icon : s.icons) icon->setSize(thumb);

    auto bg = horizontal ? s.bgH : s.bgV;
    if (bg) s.back->addChild(bg);
    s.back->addChild(s.container);
    if (p.type != "horizontal" && p.type != "vertical") {
        base::log("CorVane.construct: You need enter a valid type, it can be 'horizontal' or 'vertical'.");
        return;
    }
    // As with a bad type above, leaving before the clip joins the host makes build() return false.
    if (s.icons.size() < 3) return;
    for (size_t i = 0; i < 3; ++i) {
        auto& icon = s.icons[i];
        const double along0 = s.thumbSeparation + static_cast<double>(i) * (thumb + s.thumbSeparation);
        icon->setX(horizontal ? along0 : (p.contWidth - thumb) / 2);
        icon->setY(horizontal ? (p.contHeight - thumb) / 2 : along0);
        s.container->addChild(icon);
    }
    host.addChild(s.back);
    for (auto& b : {s.bgH, s.bgV})
        if (b) {
            // Backdrops are laid out at 780 x 300 or 300 x 780, so a banner 390 wide scales the
            // horizontal one by 0.5. Both are scaled, though only the one matching the type was
            // added.
            b->setScaleX(p.width / (b == s.bgH ? 780.0 : 300.0));
            b->setScaleY(p.height / (b == s.bgH ? 300.0 : 780.0));
        }
}

void buildCarousel(BannerState& s, stage::Container& host, int alignment) {
    const BannerParams& p = s.params;
    s.back->addChild(s.container);
    host.addChild(s.back);
    if (!s.skin) s.skin = makeSkin();
    double scale = 1;
    if (p.type == "vertical") {
        // The skin's width fills the container: 145 wide gives scale 0.5. Alignment -1, 0 and 1
        // then mean top, middle and bottom, with 120 and 240 the skin's half and full height.
        scale = p.contWidth / Banner::kSkinWidth;
        s.skin->setX(p.width / 2);
        if (alignment == -1) s.skin->setY(0);
        if (alignment == 0) s.skin->setY(p.height / 2 - 120 * scale);
        if (alignment == 1) s.skin->setY(p.height - 240 * scale);
    } else {
        // Sized by height here, and alignment runs from left to right. The skin's reference point
        // is in the middle of its top edge, so half its width, 145, keeps it inside at either end.
        scale = 1.15 * p.contHeight / Banner::kSkinHeight;
        s.skin->setY(0);
        if (alignment == -1) s.skin->setX(145 * scale);
        if (alignment == 0) s.skin->setX(p.width / 2);
        if (alignment == 1) s.skin->setX(p.width - 145 * scale);
    }
    s.skin->setScale(scale);
    s.back->addChild(s.skin);
    // A new build starts over: every pair may be reported again, and the advance counts from zero.
    // This has to come before showEntry(), which reports the first game.
    s.reported.clear();
    s.pause = 0;
    s.runUp = 0;
    s.iconInxNow = 0;
    Banner::showEntry(0);
}

// True only while the skin sits in the current banner clip and that clip is on the stage. After
// hide() the skin still exists, so checking for null would not be enough.
bool skinShown() {
    const auto& s = bs();
    return s.skin && s.skin->visible() && s.back && s.skin->parent() == s.back.get() && s.skin->onStage();
}

std::string upper(const std::string& text) {
    return ::localization::applyCase(text, ::localization::CASE_UP, "en");
}

}  // namespace

// ---------------------------------------------------------------- Frame1

Frame1::Frame1(std::string gameId, std::string icon, std::string campaignId, std::string marketUrl,
               int masterId, double size)
    : gameId_(std::move(gameId)),
      icon_(std::move(icon)),
      campaignId_(std::move(campaignId)),
      marketUrl_(std::move(marketUrl)),
      masterId_(masterId),
      size_(size),
      thumb_(stage::DisplayObject::create<stage::Container>()) {}

void Frame1::init() {
    thumb_->setName("thumb");
    thumb_->setButtonMode(true);
    addChild(thumb_);
}

void Frame1::load() {
    auto self = selfAs<Frame1>();
    std::weak_ptr<Frame1> weak = self;
    on(stage::events::MOUSE_UP, self, &Frame1::onRelease);
    fetchPicture(icon_, self, [weak](std::string bytes) {
        if (auto me = weak.lock()) me->arrived(std::move(bytes));
    });
}

void Frame1::arrived(std::string bytes) {
    // Told before the picture is decoded, so the carousel refreshes its entry even when the bytes
    // turn out to be unusable.
    Banner::iconLoadedUpdBanner(*this);
    auto bmp = pictureOf(bytes);
    if (!bmp) {
        base::log("[LoadThumb] the picture " + icon_ + " is no picture the kit shows");
        return;
    }
    fit(*bmp, size_, size_);
    // Keeps the picture as the only child, which setSize() and hasPicture() count on.
    thumb_->removeChildren();
    thumb_->addChild(bmp);
}

void Frame1::setSize(double size) {
    size_ = size;
    if (thumb_->numChildren() > 0) fit(*thumb_->childAt(0), size_, size_);
}

bool Frame1::hasPicture() const { return thumb_->numChildren() > 0; }

void Frame1::onRelease(stage::Event& e) {
    // In the carousel the holder's release handles the icon too.
    e.stopPropagation();
    click();
}

void Frame1::click() { CorVane::bannerClick({gameId_, campaignId_, marketUrl_, masterId_}); }

// ---------------------------------------------------------------- Banner

void Banner::prefetch(const json& list) {
    auto& s = bs();
    // Icons prefetched earlier but never built are let go here. For version 1 the size is that of
    // the last build, or 0 before the first; buildThree() sets the final size anyway.
    s.iconsNext = makeIcons(list, CorVane::bannerVersion() == 1 ? s.params.thumbSize : kIconSize);
}

bool Banner::build(const BannerParams& params, const std::shared_ptr<stage::DisplayObject>& host,
                   const json& list, int version, int alignment) {
    auto& s = bs();
    s.params = params;
    s.host = host;
    auto hostC = std::dynamic_pointer_cast<stage::Container>(host);
    // A host that cannot hold children leaves the prefetched icons and the banner already up
    // untouched.
    if (!hostC) return false;
    s.shown = list;
    // The icons are matched to `list` by their ids later, so it should be the list they were
    // prefetched from. A game without a matching icon would show its title alone.
    s.icons = std::move(s.iconsNext);
    s.iconsNext.clear();
    if (s.back && s.back->parent()) s.back->parent()->removeChild(s.back.get());
    s.back = stage::DisplayObject::create<stage::Container>();
    s.back->setName("corvaneBanner");
    s.back->setX(params.x);
    s.back->setY(params.y);
    s.container = invisibleRect(0, 0, params.contWidth, params.contHeight);
    s.container->setName("icons");
    s.container->setX(params.contX);
    s.container->setY(params.contY);
    if (version == 1)
        buildThree(s, *hostC);
    else
        buildCarousel(s, *hostC, alignment);
    // The builders add the clip to the host only when the layout succeeds, so its parent tells
    // whether a banner is up.
    return s.back->parent() != nullptr;
}

void Banner::hide() {
    auto& s = bs();
    // Without a list showEntry() returns at once, so nothing can be shown or reported until the
    // next build. The skin stays in the old clip and is taken over from there.
    s.shown.reset();
    for (auto& icon : s.icons)
        if (icon->parent()) icon->parent()->removeChild(icon.get());
    s.icons.clear();
    if (s.back && s.container && s.container->parent() == s.back.get())
        s.back->removeChild(s.container.get());
    if (s.back && s.back->parent()) s.back->parent()->removeChild(s.back.get());
}

void Banner::setBackdrops(const std::string& imageH, const std::string& imageV) {
    auto& s = bs();
    s.imageH = imageH;
    s.imageV = imageV;
    // New objects each time: a banner already up keeps its old backdrop, and the new ones appear
    // with the next version 1 build.
    s.bgH = stage::DisplayObject::create<Background>(true);
    s.bgH->load(imageH);
    s.bgV = stage::DisplayObject::create<Background>(false);
    s.bgV->load(imageV);
}

void Banner::iconLoadedUpdBanner(Frame1&) {
    // Step 0 stays on the current game, and its pair is already in `reported`, so a late picture
    // neither moves the carousel nor counts as another impression.
    if (skinShown()) showEntry(0, false);
}

void Banner::showEntry(int step, bool) {
    auto& s = bs();
    if (!s.shown || !s.skin) return;
    const auto games = firstGames(*s.shown);
    if (games.empty()) return;
    const int n = static_cast<int>(games.size());
    // Wraps at both ends: with three games, 2 plus 1 gives 0 and 0 minus 1 gives 2.
    s.iconInxNow += step;
    if (s.iconInxNow >= n) s.iconInxNow = 0;
    if (s.iconInxNow < 0) s.iconInxNow = n - 1;
    const json& g = games[static_cast<size_t>(s.iconInxNow)];
    // Clears the holder first, so that currentIcon() finds just the icon of this entry.
    for (auto& icon : s.icons)
        if (icon->parent()) icon->parent()->removeChild(icon.get());
    const std::string gid = asText(field(g, "game_id")).value_or(""),
                      cid = asText(field(g, "campaign_id")).value_or("");
    std::shared_ptr<Frame1> current;
    for (auto& icon : s.icons)
        if (icon->game_id() == gid && icon->campaign_id() == cid) {
            current = icon;
            break;
        }
    if (auto txt = s.skin->childAs<stage::TextField>("txt")) {
        const auto& name = field(g, "name");
        txt->setText(name.is_string() ? upper(name.get<std::string>()) : "");
        // One line, made smaller until it fits. It starts bigger than the kit's usual 15: the skin is drawn
        // at about half its design size on the end screen, where 15 would be unreadable.
        stage::TextFormat f;
        f.size = kTitleSize;
        f.bold = true;
        f.color = 0x5A3210;
        f.align = stage::TextAlign::Center;
        txt->setFormat(f);
        // The format is set again on each pass because the width has to be measured at the new
        // size. It stops at 8 even if the title is still too wide.
        while (txt->textWidth() > txt->boxWidth() && f.size > 8) {
            f.size -= 1;
            txt->setFormat(f);
        }
    }
    const std::pair pair{toInt(field(g, "campaign_id")), toInt(field(g, "game_id"))};
    // insert() reports whether the pair was new, so going round the carousel again sends nothing
    // more.
    if (s.reported.insert(pair).second) CorVane::reportCarouselImpression(g);
    if (current) {
        current->setSize(kIconSize);
        current->setX(0);
        current->setY(0);
        if (auto ico = s.skin->childAs<stage::Container>("icoCont")) ico->addChild(current);
    }
}

void Banner::arrow(int step) {
    showEntry(step);
    bs().pause = kArrowPause;
}

void Banner::tick() {
    auto& s = bs();
    if (CorVane::appDeactivatedNow() || !skinShown()) return;
    // Time is counted in frames: at 60 frames a second, 5 s take about 300 ticks. The small addend
    // prevents a division by zero at a frame rate of 0.
    const double dt = 1.0 / (s.skin->stage()->frameRate() + 0.001);
    if (s.pause > 0) {
        // runUp stands still meanwhile: an arrow pressed at 3 s brings the next automatic advance
        // about 7 s later, 5 of pause and the 2 that were left.
        s.pause -= dt;
        return;
    }
    s.runUp += dt;
    if (s.runUp >= kCarouselPeriod) {
        s.runUp = 0;
        showEntry(1);
    }
}

void Banner::reset() {
    // Must come first: the fresh state no longer knows the clip, which would stay on its host.
    hide();
    bs() = BannerState{};
}

const std::vector<std::shared_ptr<Frame1>>& Banner::icons() { return bs().icons; }
const std::vector<std::shared_ptr<Frame1>>& Banner::iconsNext() { return bs().iconsNext; }
std::shared_ptr<stage::Container> Banner::bannerClip() { return bs().back; }
std::shared_ptr<stage::Container> Banner::skin() { return bs().skin; }
int Banner::iconInxNow() { return bs().iconInxNow; }
double Banner::runUp() { return bs().runUp; }
double Banner::pause() { return bs().pause; }
std::string Banner::title() {
    auto s = bs().skin;
    auto txt = s ? s->childAs<stage::TextField>("txt") : nullptr;
    return txt ? txt->text() : "";
}
std::shared_ptr<Frame1> Banner::currentIcon() {
    auto s = bs().skin;
    auto ico = s ? s->childAs<stage::Container>("icoCont") : nullptr;
    if (!ico) return nullptr;
    // The holder's first child is the transparent press area, so the icon is found by its type,
    // not by its position.
    for (size_t i = 0; i < ico->numChildren(); ++i)
        if (auto f = std::dynamic_pointer_cast<Frame1>(ico->childAt(i))) return f;
    return nullptr;
}

}  // namespace com::corvane
