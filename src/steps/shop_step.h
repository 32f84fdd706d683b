// The shopping-list step: a shelf of products beside a list that shows a few entries a page. A tap on a
// product of an open entry of the page shown is a right tap: the product flies into its basket and the entry
// is ticked. Any other tap is wrong: the product shakes and a cross flies by. The list turns its page after
// fixed numbers of right taps, and the step ends once the last entry is bought.
//
// One template, two forms, all of it row data:
//  - the first form (ShopRow's defaults): the baskets slide in, entries pop in slowly, the page turns a while
//    after the turning buy has landed, a bought entry's products stop glowing, every tap clicks;
//  - the second form (secondFormShop()): basket and list fade in, entries pop in quickly, the page turns a
//    while after the turning tap, every product glows to the end, no sound at a tap or a landing. Its later
//    instances change only rows: entry clips shared by every page (each showing its entry by its frame), the
//    picture of the entry flying to the list instead of the product to a basket, products kept in another
//    shelf clip, and optional phases around the shopping (a stand that turns, a checkout at a scanner, a toy
//    beside the shop; steps/shop_phases.cpp). A list with phases the rows cannot say may still derive from
//    the template and take the two hooks below.
//
// Placed children, by name: the shelf (`store`: products "it" + n and the baskets), `panel` (the list, one
// frame a page; entries `panel1`.. each with its picture and its tick), `stop_mc` (the blocker), `yes_mc` and
// `wrong_mc` (the signs); with entry pictures flying, `item1`.. of the step.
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
    int slot;        // "panel" + slot on its page
    int basket = 1;  // the row's basketNames[basket - 1]; 0: none
    // Where its picture starts when the entry's picture flies to the list (ShopFlight::EntryPictureToList).
    stage::Point from{};
};

// Phases a list may add around the shopping, each off unless its row sets it.
// A stand beside the shelf that starts turning after a buy and keeps flipping between its two faces; its own
// prop arms the products of the face it shows and hands their taps to the step's `itemfun1`.
struct ShopStand {
    std::string clip = "rotatemc";
    int afterBuy = 2;
    double frameMs = 2000;  // then the step shows its own frame 2 and the background's hand goes
    double turnMs = 100;    // and this much later the turning starts
    double halfTurnSeconds = 1;
    double openScaleX = 1.5;
    std::string hand = "bg.hand_mc";
};

// A checkout once the list is bought: the view moves to a scanner, and each tap on it scans one product while
// a bag fills; the scanner's prop reports each scan to the step's `bucketFun`.
struct ShopCheckout {
    double afterMs = 2000;
    int scans = 10;
    std::string scanner = "bg.scaner";  // holding the product `item`, the scanner `sc` and the bag `bag`
    std::string hand = "bg.hand_mc";
    struct Move {
        std::string clip;
        stage::TweenTo to;
    };
    std::vector<Move> moves;  // the view moving to the scanner
    double moveSeconds = 0.5;
};

// A toy beside the shop: tap the first thing, then the second, which plays its animation. It changes nothing
// of the shopping.
struct ShopSideAction {
    std::string first = "coin", second = "cow.head";
    stage::Point firstTo{71, 235};
    double slideSeconds = 0.5, handAbove = 80;
    stage::Point handThen{280, 200};
    double firstAwayBy = -300;
};

struct BasketSlide {
    double x, y, seconds;
};

enum class ShopFlight {
    ProductToBasket,  // the product itself flies to its basket and is replaced there by the basket's picture
    EntryPictureToList,  // the product hides at once; the step's `item` + k (at its frame k) flies to entry k
};

struct ShopRow {
    int products = 78;
    int decoysFrom = 64;          // products from here on belong to no entry and never glow
    std::string shelf = "store";  // the clip holding the products (and the baskets)
    std::vector<ShopEntry> entries;
    std::vector<int> pageTurns;      // right taps after which the next page comes
    std::vector<int> entriesOnPage;  // per page
    double lastPageShrink = 0.2;     // the last page's entries are this much smaller
    double firstDelayMs = 1000;
    std::vector<std::string> basketNames = {"bucket1", "bucket2"};
    // By basket; the last to arrive fills page 1 (unless the list fades in).
    std::vector<BasketSlide> baskets;
    // The basket pictures "item" + k hidden at the start (0: one per entry).
    int basketPictures = 0;
    // The list (and the baskets, with basketsFade) start transparent and fade in over this time; the entries
    // pop in once the list is in. 0: no fade.
    double fadeSeconds = 0;
    bool basketsFade = false;
    double fillDelayMs = 500, popSeconds = 0.5;
    // The page turns `turnDelayMs` after the turning buy lands, or after its tap (turnAtTap). A child may hurry
    // the turn: a tap on the blocker in the wait brings the page at once, or, while the page's last buy still
    // flies, `tickSeenMs` after that buy lands, so that its tick is seen; the new page's products take taps as
    // soon as the page shows, while its entries grow in.
    bool turnAtTap = false;
    double turnDelayMs = 1000, tickSeenMs = 400;
    // Every page shows its entries through the same entry clips, each at the frame of the entry it shows
    // (slot j of page p at frame (p - 1) * entriesOnPage[0] + j); their ticks clear at each turn.
    bool sharedEntryClips = false;
    ShopFlight flight = ShopFlight::ProductToBasket;
    double flightSeconds = 1, flightAbove = 50;
    // A bought entry's products lose the hand cursor and the glow (they still take taps, which are wrong).
    bool disarmBought = true;
    std::string entryPicture = "item", entryTick = "yes_mcc";
    std::string tapSound = "click", landSound = "AddSnd";
    stage::Point yesAt{660, 263};
    double yesOutY = -315;
    stage::Point wrongAt{644, 262};
    double wrongOutX = 1652;
    double signInSeconds = 0.8, signOutSeconds = 0.5;
    // The cross of a wrong tap stays where it flew to this long before it flies off: its elastic flight in
    // spends half its time off the screen, and a child has to see it.
    double wrongHoldSeconds = 0.8;
    double boughtAlpha = 0.58;
    int shakeTicksPerTap = 10;
    double shakeCap = 30;
    StepEnd end{.beforeTilesMs = 1000, .afterTilesMs = 500};  // from the last right tap (or the last scan)
    // Whether the blocker covers the wait before a page turn (taps in it are judged on the page shown).
    bool blockPageTurn = true;
    std::optional<ShopStand> stand;
    std::optional<ShopCheckout> checkout;
    std::optional<ShopSideAction> sideAction;
};

// The second form's values, for a row to start from: entries, pages, turns and products are the row's own.
ShopRow secondFormShop();

class ShopStep : public RowStep<ShopRow> {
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
    std::vector<int> prob1;  // with entry pictures flying: the products bought, hidden on the shelf
    int ddd = 0;             // scans made at the checkout
    bool one16 = false;      // the side action's first thing was tapped: the second waits
    const stage::Filter glow1{
        .color = 0xFFFFFF, .alpha = 1, .blurX = 5, .blurY = 5, .strength = 4, .quality = 4};

    // ---- public by name
    void nextfun();
    void yesfun();
    void overFun(stage::Event& e);
    void outFun(stage::Event& e);
    // A tap on a product, as the shelf's handler takes it (props that arm products of their own call it).
    void itemfun1(const std::shared_ptr<stage::Clip>& product);
    // A scan has finished (the scanner's prop; the step calls it once itself to open the checkout).
    void bucketFun();
    void bucketFun1();
    void bucketf1(stage::Event& e);

    std::shared_ptr<stage::Clip> product(int n) const;
    std::shared_ptr<stage::Clip> list() const;
    std::shared_ptr<stage::Clip> basket(int b) const;
    // The entry clip at a place of the page shown.
    std::shared_ptr<stage::Clip> entrySlot(int slot) const;
    // The page the list shows.
    int page() const { return page_; }
    // The entry a tap on product n buys now, if any (0-based).
    std::optional<int> entryFor(int n) const;
    bool shaking(const stage::DisplayObject& product) const;
    bool ending() const { return ending_; }

  protected:
    // Hooks for a list with phases of its own: after each right buy (with the new count), and when the last
    // entry is bought (the template ends the step).
    virtual void onRightBuy(int /*count*/) {}
    virtual void allBought();
    // The shelf disarmed, the blocker up and the step end of the row.
    void endShelf();
    // The shelf (and the stand) take no more taps.
    void disarmShelf();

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
    void turnPage(int page);
    void showPage(int page);
    void blockerTap(stage::Event& e);
    // Nothing bought flies over the shelf.
    bool still() const;
    void showPageOnEntryClips();
    // The row's extra phases.
    void startPhases();
    void phasesAfterBuy(int count);
    void turnStand();
    void openCheckout();
    void firstThingTap(stage::Event& e);
    void secondThingTap(stage::Event& e);
    std::shared_ptr<stage::Clip> scannerPart(const std::string& part) const;

    // The wrong taps' shakes.
    Jitter jitter_;
    int page_ = 1;
    int turnedPages_ = 1;  // the highest page asked for so far: a page turns once, however many buys ask
    bool armed_ = false;
    bool ending_ = false;
    bool standTurns_ = false;
    int turnWaiting_ = 0;   // the page asked for and not shown yet
    bool hurried_ = false;  // a tap asked for it while a buy still flew
};

}  // namespace steps
