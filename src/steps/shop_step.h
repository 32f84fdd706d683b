// The shopping-list step: a shelf of products beside a list that shows a few entries a page. A tap on a
// product of an open entry of the page shown is a right tap: the product flies into its basket and the entry
// is ticked. Any other tap is wrong: the product shakes and a cross flies by. The list turns its page after
// fixed numbers of right taps, and the step ends once the last page is bought.
//
// Placed children, by name: `store` (the shelf: products "it" + n, baskets `bucket1`, `bucket2` holding the
// basket pictures "item" + k), `panel` (the list, one frame a page; entries `panel1`.. each with `item` and
// `yes_mcc`), `stop_mc` (the blocker), `yes_mc` and `wrong_mc` (the signs).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "stage/clip.h"
#include "steps/context.h"
#include "steps/jitter.h"
#include "steps/step.h"

namespace steps {

struct ShopEntry {
    int first, last;  // its products, any one of which buys it
    int page;
    int slot;    // "panel" + slot on its page
    int basket;  // "bucket" + basket
};

struct BasketSlide {
    double x, y, seconds;
};

struct ShopRow {
    int products = 78;
    int decoysFrom = 64;  // products from here on belong to no entry and never glow
    std::vector<ShopEntry> entries;
    std::vector<int> pageTurns;      // right taps after which the next page comes
    std::vector<int> entriesOnPage;  // per page
    double lastPageShrink = 0.2;     // the last page's entries are this much smaller
    double firstDelayMs = 1000;
    std::vector<BasketSlide> baskets;  // the last to arrive fills page 1
    double fillDelayMs = 500, popSeconds = 0.5;
    double turnDelayMs = 1000;
    double flightSeconds = 1, flightAbove = 50;
    stage::Point yesAt{660, 263};
    double yesOutY = -315;
    stage::Point wrongAt{644, 262};
    double wrongOutX = 1652;
    double signInSeconds = 0.8, signOutSeconds = 0.5;
    double boughtAlpha = 0.58;
    int shakeTicksPerTap = 10;
    double shakeCap = 30;
    StepEnd end{.beforeTilesMs = 1000, .afterTilesMs = 500};  // from the last right tap
};

class ShopStep : public Step {
  public:
    ShopStep(std::shared_ptr<const stage::Timeline> timeline, Context& context, const ShopRow& row,
             std::string className);
    void init() override;

    // ---- fields
    int count = 0;
    int str = 0;
    std::vector<bool> bought;                            // by entry, from 0
    std::vector<std::shared_ptr<stage::Clip>> inFlight;  // by entry, from 0
    std::vector<double> sx, sy;                          // page 1's entry scales
    const stage::Filter glow1{
        .color = 0xFFFFFF, .alpha = 1, .blurX = 5, .blurY = 5, .strength = 4, .quality = 4};

    // ---- public by name
    void nextfun();
    void yesfun();
    void overFun(stage::Event& e);
    void outFun(stage::Event& e);

    std::shared_ptr<stage::Clip> product(int n) const;
    std::shared_ptr<stage::Clip> list() const;
    std::shared_ptr<stage::Clip> basket(int b) const;
    // The entry a tap on product n buys now, if any (0-based).
    std::optional<int> entryFor(int n) const;
    bool shaking(const stage::DisplayObject& product) const;
    const ShopRow& row() const { return row_; }

  private:
    void bringBaskets();
    void fillPage();
    void popEntry(int slot, int last);
    void armShelf();
    void tap(stage::Event& e);
    void rightTap(const std::shared_ptr<stage::Clip>& product, int entry);
    void land(int entry);
    void wrongTap(const std::shared_ptr<stage::Clip>& product);
    void shakeTick(stage::Event& e);
    void endShelf();
    void turnPage(int page);
    int page() const;
    std::shared_ptr<stage::Clip> entrySlot(int slot) const;

    const ShopRow& row_;
    // The wrong taps' shakes.
    Jitter jitter_;
    int turnedPages_ = 1;  // the highest page shown so far: a page turns once, however many landings ask
    bool ending_ = false;
};

}  // namespace steps
