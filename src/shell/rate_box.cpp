/*
 * Sets up the platform's rating service, asks for reviews through it and keeps the rate-us button
 * in step with the outcome. init() must run first: it decides whether the service is usable, hands
 * over texts, thresholds and callbacks, then opens the store that the counter and the rated flag
 * live in. A click on the button travels through the root's dialog host to showRatingDialog(),
 * which picks the in-app review or the service's dialog from the stored counter. Results come back
 * as two events, and the button hides itself on either.
 */
#include "shell/rate_box.h"

#include "localization/localization_gametitle.h"
#include "localization/text_case.h"
#include "platform/app_rating.h"
#include "platform/storage.h"
#include "shell/dialog_host.h"
#include "stage/log.h"
#include "stage/stage.h"
#include "stage/text/text_field.h"

namespace shell {
namespace {

using Store = platform::AppRating::InstallerStore;

void say(const std::string& line) { stage::log("[RateBox] " + line); }

// Gives a name for the log only. The switch has no default, so Unknown and a value outside the
// enum both end at the last return.
const char* storeName(Store s) {
    switch (s) {
        case Store::AppStore:
            return "App Store";
        case Store::GooglePlay:
            return "Google Play";
        case Store::Amazon:
            return "Amazon";
        case Store::Unknown:
            break;
    }
    return "unknown";
}

// Stored values come back from a file the player's device keeps: anything but a number or a flag counts as 0.
int storedInt(const platform::Store& store, const char* key) {
    // A flag is accepted beside a number, so a stored true reads as 1 and passes the same "not 0"
    // test as the 1 that userDidRate() writes.
    const auto v = store.get(key);
    if (v.is_number()) return v.get<int>();
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    return 0;
}

}  // namespace

std::string upperFirst(const std::string& text, const std::string& locale) {
    // The text engine's own case rule, so "évaluez" and "оцените" get their capital as "rate" does, and a
    // Turkish "i" becomes "İ".
    return localization::applyCase(text, localization::CASE_UP_FIRST, locale);
}

std::shared_ptr<RateBoxExample> RateBoxExample::make(steps::Context& ctx,
                                                     std::weak_ptr<stage::DisplayObject> root,
                                                     RateBoxOptions options) {
    return create<RateBoxExample>(ctx, std::move(root), std::move(options));
}

RateBoxExample::RateBoxExample(steps::Context& ctx, std::weak_ptr<stage::DisplayObject> root,
                               RateBoxOptions options)
    : DisplayObject(Kind::Container), ctx_(ctx), root_(std::move(root)), options_(std::move(options)) {}

RateBoxExample::~RateBoxExample() = default;

// The one gate to the service for the other methods: null when the platform has none and also when
// init() found it unsupported. Before init() has run it is null too, since supported_ starts
// false.
platform::AppRating* RateBoxExample::service() const {
    return supported_ ? ctx_.platform.rating.get() : nullptr;
}

void RateBoxExample::init() {
    platform::AppRating* rating = ctx_.platform.rating.get();
    // This is settled before anything else because service() depends on it. On the early return
    // the texts stay empty, no callback or activation listener is registered and store_ stays
    // null.
    supported_ = rating && rating->isSupported();
    if (!supported_) {
        say("RateBox is not supported on this platform (not android or ios!)");
        return;
    }
    // The table's text wins, and an empty answer counts as missing. With no lookup set, "Rate Now"
    // comes from the options; the capital follows the locale of whichever source was used.
    const auto text = [this](const char* id, const std::string& fallback) {
        const std::string found = options_.texts ? options_.texts(id) : std::string();
        // The defaults are English, whatever the table's language.
        return found.empty() ? upperFirst(fallback, "en") : upperFirst(found, options_.locale);
    };
    title_ = text("IDS_TR_RATE_US", options_.title);
    message_ = text("IDS_TR_RATE_AND_COMMENT", options_.message);
    labelRate_ = text("IDS_TR_RATE_NOW", options_.rateLabel);
    askMeLater_ = text("IDS_TR_NOT_NOW", options_.laterLabel);
    neverAskAgain_ = text("IDS_TR_DO_NOT_ASK_AGAIN", options_.neverLabel);

    const Store installer = rating->installerStore();
    // An App Store or unknown installer takes the Ios implementation; Google Play and Amazon take
    // the Android one.
    const auto implementation = installer == Store::AppStore || installer == Store::Unknown
                                    ? platform::AppRating::Implementation::Ios
                                    : platform::AppRating::Implementation::Android;
    rating->setApplicationId(options_.applicationId.value_or(ctx_.settings.applicationId), implementation);
    rating->setAutoPrompt(false);
    say("application id : " + rating->applicationId());
    platform::AppRating::Thresholds thresholds;
    thresholds.launchesUntilPrompt = options_.launchesBeforeRating;
    thresholds.daysUntilPrompt = options_.daysBeforeRating;
    thresholds.daysBeforeReminding = options_.daysBeforeAskingAgain;
    thresholds.significantEventsUntilPrompt = options_.eventsBeforeRating;
    rating->setThresholds(thresholds);
    rating->setTexts({.title = title_,
                      .message = message_,
                      .rate = labelRate_,
                      .later = askMeLater_,
                      .never = neverAskAgain_});

    // The service holds on to these callbacks, so they carry a weak pointer: a shared one would
    // keep the prompt alive for as long as they are registered.
    const std::weak_ptr<RateBoxExample> weak = selfAs<RateBoxExample>();
    platform::AppRating::Callbacks callbacks;
    callbacks.rateChosen = [weak] {
        if (auto self = weak.lock()) self->userDidRate();
    };
    // Later and never are only logged here; neither touches the store, so the rate-us button stays
    // as it was.
    callbacks.laterChosen = [] { say("user declined to rate."); };
    callbacks.neverChosen = [] { say("user will never rate!"); };
    callbacks.dialogDisplayed = [] { say("Prompt is showing"); };
    callbacks.reviewComplete = [] { say("We displayed the rating dialog"); };
    rating->setCallbacks(std::move(callbacks));
    ctx_.stage().on(stage::events::ACTIVATE, selfAs<RateBoxExample>(), &RateBoxExample::onActivate);
    // The app's start is its first activation, but the platform sends no event for a state it starts in.
    if (!ctx_.platform.lifecycle || ctx_.platform.lifecycle->active()) rating->countLaunch();

    // The version is part of the name, so an update starts with fresh counters: id "game" at
    // version "1.2" gives "game_1.2". The id comes from the settings even when the options gave
    // the service another one.
    storageName_ = ctx_.settings.applicationId + "_" + ctx_.settings.version;
    say("rateBox storage file name : " + storageName_);
    if (ctx_.platform.storage) store_ = ctx_.platform.storage->store(storageName_);
    if (!store_) {
        say("no storage for the rating counters; the in-app review is not counted");
        return;
    }
    if (!store_->has("reviewControllerCounter")) {
        store_->set("reviewControllerCounter", 0);
        store_->flush();
    }
}

void RateBoxExample::onActivate(stage::Event&) {
    if (auto* rating = service()) rating->countLaunch();
}

bool RateBoxExample::areRatingConditionsMet() const {
    const auto* rating = service();
    return rating && rating->conditionsMet();
}

void RateBoxExample::incrementEventCounter() {
    auto* rating = service();
    if (!rating) return;
    rating->countSignificantEvent();
    say("incremented event count.");
}

// Without a store this stays 0 however many requests were made, so the limits that compare against
// it are not reached.
int RateBoxExample::reviewControllerCounter() const {
    return store_ ? storedInt(*store_, "reviewControllerCounter") : 0;
}

bool RateBoxExample::didRateCurrentVersion() const { return store_ && storedInt(*store_, "didRate") != 0; }

bool RateBoxExample::isRatingControllerLimitReached() const {
    const auto* rating = service();
    // Nothing to ask for without the service: the buttons that would ask stay away.
    if (!rating) return true;
    const int counter = reviewControllerCounter();
    say("reviewControllerCounter : " + std::to_string(counter));
    switch (rating->installerStore()) {
        case Store::AppStore:
            // With a limit of 4, a counter of 3 still leaves one request and gives false; 4 gives
            // true.
            return counter > LIMIT_INAPP_REVIEW_IOS - 1;
        // One request already hides the buttons on Google Play; the automatic prompt may still ask again.
        case Store::GooglePlay:
            return counter > 0;
        // No limit is reported for Amazon or an unknown store, so there the counter does not hide
        // the button.
        default:
            return false;
    }
}

void RateBoxExample::showRatingDialog() {
    auto* rating = service();
    if (!rating) {
        say("no rating service; nothing to show");
        return;
    }
    const Store installer = rating->installerStore();
    const int counter = reviewControllerCounter();
    say("Showing dialog...");
    say(std::string("in-app review supported : ") + (rating->inAppReviewSupported() ? "true" : "false") +
        ", store : " + storeName(installer) + ", counter : " + std::to_string(counter));
    // On the App Store counters 0 to 3 pass, on Google Play or an unknown store 0 and 1. Amazon
    // matches neither half, so it gets the service's own dialog whatever the counter says.
    const bool underLimit = (installer == Store::AppStore && counter < LIMIT_INAPP_REVIEW_IOS) ||
                            ((installer == Store::GooglePlay || installer == Store::Unknown) &&
                             counter < LIMIT_INAPP_REVIEW_GOOGLE);
    if (!rating->inAppReviewSupported() || !underLimit) {
        say("Showing Legacy Review...");
        rating->showRateDialog();
        return;
    }
    say("Showing In-App Review...");
    say("Timer started");
    // The flag goes up before the request further down, so the screen is already held when the
    // sheet can appear.
    holdScreen(true);
    stage::Scheduler& timers = ctx_.stage().scheduler();
    // A request inside the hold of an earlier one holds the screen for the full time again.
    timers.cancel(reviewTimer_);
    const std::weak_ptr<RateBoxExample> weak = selfAs<RateBoxExample>();
    reviewTimer_ = timers.counted(
        kReviewHoldMs, 1, {},
        [weak] {
            auto self = weak.lock();
            if (!self) return;
            say("Timer stopped");
            // The timer has fired, so its id is dropped and a later request does not cancel by a
            // stale one.
            self->reviewTimer_ = 0;
            self->holdScreen(false);
        },
        weak);
    rating->requestInAppReview();
    // Counts requests, not sheets seen: the number goes up whatever the platform does with the
    // request.
    const int now = counter + 1;
    if (store_) {
        store_->set("reviewControllerCounter", now);
        store_->flush();
    }
    // Sent after the counter is stored, so a listener that asks for the limit sees the new value.
    // Only the App Store branch gets this far, when a counter of 3 becomes 4; the other stores
    // stop at 2.
    if (now >= LIMIT_INAPP_REVIEW_IOS) {
        stage::Event e(REVIEW_LIMIT_REACHED);
        dispatchEvent(e);
    }
    say("rating counter : " + std::to_string(now));
}

// The flag is set by name on whatever root is still alive; once the root is gone this does
// nothing.
void RateBoxExample::holdScreen(bool on) {
    if (auto root = root_.lock()) setOwnerFlag(*root, "preloaderActive", on);
}

void RateBoxExample::userDidRate() {
    say("User did rate!");
    // With no store there is nowhere to remember the choice, and the event is not sent either, so
    // the button stays visible.
    if (!store_) return;
    stage::Event e(DID_RATE);
    // Listeners run before the flag is written: one that reads didRateCurrentVersion() here still
    // gets the old value. The button's handler hides without asking.
    dispatchEvent(e);
    store_->set("didRate", 1);
    store_->flush();
}

RateUsBtn::RateUsBtn(std::shared_ptr<const stage::Timeline> timeline) : Clip(std::move(timeline)) {}

void RateUsBtn::init() {
    stop();
    // Its words follow the player's language like every label of the game, bound for later changes.
    if (auto label = childAs<stage::TextField>("label")) {
        auto& table = localization::LocalizationGAMETITLE::instance();
        table.locText(label, localization::LocalizationGAMETITLE::IDS_TR_RATE_US, 1, true,
                      localization::LocalizationGAMETITLE::CASE_UP_FIRST);
    }
    setButtonMode(true);
    const auto me = selfAs<RateUsBtn>();
    on(stage::events::ADDED_TO_STAGE, me, &RateUsBtn::onAdded);
    on(stage::events::CLICK, me, &RateUsBtn::onClick);
}

// Connects the button to the prompt once it is on the stage, since the root cannot be reached from
// it earlier. An event aimed at another object is ignored, and the listener removes itself, so the
// prompt's events are subscribed to once.
void RateUsBtn::onAdded(stage::Event& e) {
    if (e.target != this) return;
    off(stage::events::ADDED_TO_STAGE, this, &RateUsBtn::onAdded);
    DialogHost* host = asDialogHost(rootOf(this));
    const auto prompt = host ? host->rateBox() : nullptr;
    if (prompt) {
        const auto me = selfAs<RateUsBtn>();
        prompt->on(RateBoxExample::DID_RATE, me, &RateUsBtn::onPromptDone);
        prompt->on(RateBoxExample::REVIEW_LIMIT_REACHED, me, &RateUsBtn::onPromptDone);
    }
    setVisible(false);
    if (host && host->adNetworkSupported()) {
        // With the ad network but no prompt the inner test is false, so the button shows.
        setVisible(
            !(prompt && (prompt->didRateCurrentVersion() || prompt->isRatingControllerLimitReached())));
    } else {
        setVisible(true);
    }
}

void RateUsBtn::onPromptDone(stage::Event&) { setVisible(false); }

// The prompt is looked up again at each click rather than kept from onAdded(), so the button holds
// no pointer that could outlive it.
void RateUsBtn::onClick(stage::Event&) {
    DialogHost* host = asDialogHost(rootOf(this));
    const auto prompt = host ? host->rateBox() : nullptr;
    if (!prompt) return;
    say(std::string("did rate version ") + (prompt->didRateCurrentVersion() ? "true" : "false"));
    prompt->showRatingDialog();
}

}  // namespace shell
