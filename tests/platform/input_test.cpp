// How SDL's events reach the game: pointers in window and stage space, device keys, the app's life.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/event_translator.h"
#include "stage/event.h"

using platform::InputEvent;
using platform::Lifecycle;
using platform::sdl::EventTranslator;
using Kind = InputEvent::Kind;

namespace {

// A non-zero which matters for SDL_TOUCH_MOUSEID, the id SDL gives to mouse events it makes from
// touches; the tests pass it to check that such copies are dropped.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Finger positions are fractions of the window, from 0 to 1, where mouse positions are pixels. The
// default finger id 3 is expected as pointer 4 below, while the mouse is pointer 0.
SDL_Event finger(Uint32 type, float x, float y, SDL_TouchID touch = 7, SDL_FingerID id = 3) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The whole-number field drops the fraction and preciseY keeps it: 0.25 notches gives y = 0 and
// preciseY = 0.25. A translator that read y alone would miss a slow touchpad turn.
SDL_Event wheel(float notches, int x, int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.which = which;
    e.wheel.y = static_cast<Sint32>(notches);
    e.wheel.preciseY = notches;
    e.wheel.direction = direction;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    return e;
}

// A non-zero repeat marks a key-down that the system sends again while the key is held.
SDL_Event key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat;
    return e;
}

// The two data fields carry the new width and height for a size change; the focus and minimise
// events in these tests leave them at 0.
SDL_Event window(Uint8 event, int w = 0, int h = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = w;
    e.window.data2 = h;
    return e;
}

SDL_Event plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// Wires one translator to its own input queue and lifecycle. The translator is declared last
// because it is built from the members above it. Tests make a new Pipeline for each case, so a
// press left open or a lost focus cannot carry over into the next one.
struct Pipeline {
    platform::Input input;
    Lifecycle lifecycle;
    platform::KeyboardAccelerometer tilt;
    EventTranslator translator{input, lifecycle, &tilt};
    // With this size, window x is scaled by 1280 / 1920 and window y by 768 / 1080. The two
    // factors differ, so a test that mixed up the axes would fail.
    Pipeline() { input.setWindowSize(1920, 1080); }
    std::vector<InputEvent> drain() {
        std::vector<InputEvent> out;
        while (auto e = input.poll()) out.push_back(*e);
        return out;
    }
};

// Each axis is scaled on its own to a stage of 1280 x 768. The mouse at 960,540 lands on 640,384.
// The finger at 0.5,0.25 is first turned into window pixels, 960,270, and then into stage point
// 640,192.
TEST(InputTranslation, PointersFromMouseAndTouchMapToTheStretchedStage) {
    struct Case {
        std::string name;
        SDL_Event event;
        std::optional<InputEvent> expected;  // kind, pointer, window x/y, stage x/y
    };
    const auto ev = [](Kind k, int64_t id, double wx, double wy, double sx, double sy) {
        InputEvent e;
        e.kind = k;
        e.pointerId = id;
        e.windowX = wx;
        e.windowY = wy;
        e.stageX = sx;
        e.stageY = sy;
        return std::optional<InputEvent>(e);
    };
    const std::vector<Case> cases = {
        {"mouse down", mouseButton(SDL_MOUSEBUTTONDOWN, 960, 540),
         ev(Kind::PointerDown, 0, 960, 540, 640, 384)},
        {"mouse up corner", mouseButton(SDL_MOUSEBUTTONUP, 1920, 1080),
         ev(Kind::PointerUp, 0, 1920, 1080, 1280, 768)},
        {"mouse move", mouseMotion(480, 270), ev(Kind::PointerMove, 0, 480, 270, 320, 192)},
        {"right button", mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT), std::nullopt},
        {"mouse made from a touch", mouseButton(SDL_MOUSEBUTTONDOWN, 960, 540, SDL_TOUCH_MOUSEID),
         std::nullopt},
        {"motion made from a touch", mouseMotion(960, 540, SDL_TOUCH_MOUSEID), std::nullopt},
        {"finger down", finger(SDL_FINGERDOWN, 0.5f, 0.25f), ev(Kind::PointerDown, 4, 960, 270, 640, 192)},
        {"finger move", finger(SDL_FINGERMOTION, 1.0f, 1.0f),
         ev(Kind::PointerMove, 4, 1920, 1080, 1280, 768)},
        {"finger up", finger(SDL_FINGERUP, 0.0f, 0.0f), ev(Kind::PointerUp, 4, 0, 0, 0, 0)},
        {"touch made from the mouse", finger(SDL_FINGERDOWN, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pipeline p;
        p.translator.translate(c.event);
        const auto got = p.drain();
        // An empty expectation means the event must vanish. Without that, a touch that SDL also
        // reports as a mouse press would reach the game twice.
        if (!c.expected) {
            EXPECT_TRUE(got.empty());
            continue;
        }
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].kind, c.expected->kind);
        EXPECT_EQ(got[0].pointerId, c.expected->pointerId);
        // Finger fractions are floats and the scaling divides, so positions are compared with a
        // small tolerance.
        EXPECT_NEAR(got[0].windowX, c.expected->windowX, 1e-3);
        EXPECT_NEAR(got[0].windowY, c.expected->windowY, 1e-3);
        EXPECT_NEAR(got[0].stageX, c.expected->stageX, 1e-3);
        EXPECT_NEAR(got[0].stageY, c.expected->stageY, 1e-3);
    }
}

// A wheel turn reaches the game in the player's sense (away: positive, also where the system flips it), at
// the mouse's place on the stretched stage; a touchpad's part of a notch is kept.
TEST(InputTranslation, TheWheelTurnsInThePlayersSenseAtTheMousesPlace) {
    struct Case {
        std::string name;
        SDL_Event event;
        std::optional<double> notches;  // none: nothing reaches the game
        double stageX = 0, stageY = 0;
    };
    // A flipped direction reverses the sign, so 1 becomes -1 in the natural scrolling row. A turn
    // of 0 produces no event at all, and neither does a wheel event made from a touch.
    const std::vector<Case> cases = {
        {"away from the player", wheel(2, 960, 540), 2, 640, 384},
        {"towards the player", wheel(-1, 480, 270), -1, 320, 192},
        {"natural scrolling", wheel(1, 1920, 1080, SDL_MOUSEWHEEL_FLIPPED), -1, 1280, 768},
        {"touchpad, part of a notch", wheel(0.25f, 0, 0), 0.25, 0, 0},
        {"no turn", wheel(0, 960, 540), std::nullopt},
        {"made from a touch", wheel(1, 960, 540, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pipeline p;
        p.translator.translate(c.event);
        const auto got = p.drain();
        if (!c.notches) {
            EXPECT_TRUE(got.empty());
            continue;
        }
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].kind, Kind::Wheel);
        EXPECT_DOUBLE_EQ(got[0].wheel, *c.notches);
        EXPECT_NEAR(got[0].stageX, c.stageX, 1e-3);
        EXPECT_NEAR(got[0].stageY, c.stageY, 1e-3);
    }
}

TEST(InputTranslation, TheFirstFingerDownIsPrimaryUntilItLifts) {
    Pipeline p;
    struct Step {
        Uint32 type;
        SDL_FingerID finger;
        bool primary;
    };
    // Finger 10 is primary through its own lift. Finger 11, still down after that, is not
    // promoted, yet finger 12 becomes primary while 11 is held. What counts is whether a primary
    // finger is down, not whether any finger is.
    const std::vector<Step> steps = {
        {SDL_FINGERDOWN, 10, true},   {SDL_FINGERDOWN, 11, false}, {SDL_FINGERMOTION, 11, false},
        {SDL_FINGERMOTION, 10, true}, {SDL_FINGERUP, 10, true},    {SDL_FINGERMOTION, 11, false},
        {SDL_FINGERDOWN, 12, true},   {SDL_FINGERUP, 11, false},   {SDL_FINGERUP, 12, true},
    };
    for (const Step& s : steps) p.translator.translate(finger(s.type, 0.5f, 0.5f, 7, s.finger));
    const auto got = p.drain();
    // Every step must give exactly one event, and the assertion stops the test before the loop
    // below could index past the end of a shorter list.
    ASSERT_EQ(got.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(got[i].primary, steps[i].primary) << "step " << i;
}

TEST(InputTranslation, AResizeChangesTheStageMapping) {
    Pipeline p;
    // At 640 x 768 the stage is twice as wide as the window and just as high, so the press at
    // 320,384 lands on 640,384. Had the size of 0 by -5 been taken over, that result would be
    // lost.
    p.translator.translate(window(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 768));
    p.translator.translate(window(SDL_WINDOWEVENT_SIZE_CHANGED, 0, -5));  // nonsense is ignored
    p.translator.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 320, 384));
    const auto got = p.drain();
    // The one event is the press; resizes change the mapping without queueing anything for the
    // game.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_DOUBLE_EQ(got[0].stageX, 640);  // squeezed horizontally only: no aspect kept
    EXPECT_DOUBLE_EQ(got[0].stageY, 384);
}

TEST(InputTranslation, DeviceKeysMapToTheGamesKeys) {
    struct Case {
        SDL_Keycode sdl;
        int game;
    };
    // A desktop key stands in beside each device key, so both must give the same game code. The
    // last row shows that a key with no mapping passes through with its SDL code unchanged.
    const std::vector<Case> cases = {
        {SDLK_ESCAPE, stage::keys::BACK},
        {SDLK_AC_BACK, stage::keys::BACK},
        {SDLK_MENU, stage::keys::MENU},
        {SDLK_F1, stage::keys::MENU},
        {SDLK_AC_SEARCH, stage::keys::SEARCH},
        {SDLK_F3, stage::keys::SEARCH},
        {SDLK_SPACE, SDLK_SPACE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sdl);
        Pipeline p;
        p.translator.translate(key(SDL_KEYDOWN, c.sdl));
        p.translator.translate(key(SDL_KEYDOWN, c.sdl, 1));  // held: the repeat is not a second press
        p.translator.translate(key(SDL_KEYUP, c.sdl));
        const auto got = p.drain();
        // Three events go in and two come out. The release must carry the same translated code as
        // the press, or the game could not pair them.
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0].kind, Kind::KeyDown);
        EXPECT_EQ(got[1].kind, Kind::KeyUp);
        EXPECT_EQ(got[0].keyCode, c.game);
        EXPECT_EQ(got[1].keyCode, c.game);
    }
}

// What the game hears, in order, as one line each: pointers in stage points, keys, the app's life.
std::string transcriptLine(const InputEvent& e) {
    // Coordinates are rounded to whole points, so window y = 600, which maps to 426.67, is written
    // as 427.
    const auto point = [&](const char* what) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s %.0f,%.0f", what, e.stageX, e.stageY);
        return std::string(buf);
    };
    switch (e.kind) {
        case Kind::PointerDown:
            return point("down");
        case Kind::PointerMove:
            return point("move");
        case Kind::PointerUp:
            return point("up");
        case Kind::Wheel:
            return point("wheel");
        case Kind::KeyDown:
        case Kind::KeyUp: {
            // Keys other than back and menu are written as their number; the space bar appears as
            // 32.
            const std::string name = e.keyCode == stage::keys::BACK   ? "back"
                                     : e.keyCode == stage::keys::MENU ? "menu"
                                                                      : std::to_string(e.keyCode);
            return "key " + name + (e.kind == Kind::KeyDown ? " down" : " up");
        }
        case Kind::Quit:
            return "quit";
    }
    return "?";
}

// A press the player cannot finish on the screen it began on ends there, with an up where the pointer was;
// the focus loss that ended it reaches the game one pump later, after the up; the late release is not sent
// again. Each case is a run of SDL events ("pump" starts the pump's next batch).
TEST(InputTranslation, APressThePlayerCannotFinishEndsWhereItIsBeforeAnythingCoversIt) {
    struct Case {
        std::string name;
        std::vector<std::optional<SDL_Event>> events;  // nullopt: the next pump starts
        std::vector<std::string> expected;
    };
    // An empty optional marks a pump boundary in the event lists, and the loop below turns it into
    // a call to startPump().
    const std::optional<SDL_Event> pump;
    // The window is 1920 x 1080: stage x = window x * 2 / 3, stage y = window y * 768 / 1080.
    const std::vector<Case> cases = {
        {"focus lost mid-drag, released in the other window",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 960, 540), mouseMotion(1200, 600),
          window(SDL_WINDOWEVENT_FOCUS_LOST), pump, mouseButton(SDL_MOUSEBUTTONUP, 300, 300),
          window(SDL_WINDOWEVENT_FOCUS_GAINED), pump, mouseButton(SDL_MOUSEBUTTONDOWN, 960, 540),
          mouseButton(SDL_MOUSEBUTTONUP, 960, 540)},
         {"down 640,384", "move 800,427", "up 800,427", "Deactivate", "Activate", "down 640,384",
          "up 640,384"}},
        {"minimised mid-drag",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 960, 540), window(SDL_WINDOWEVENT_MINIMIZED), pump,
          window(SDL_WINDOWEVENT_RESTORED), mouseButton(SDL_MOUSEBUTTONUP, 960, 540)},
         {"down 640,384", "up 640,384", "Deactivate", "Activate"}},
        {"focus lost and back in one batch, mid-drag",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 960, 540), window(SDL_WINDOWEVENT_FOCUS_LOST),
          window(SDL_WINDOWEVENT_FOCUS_GAINED), pump},
         {"down 640,384", "up 640,384", "Deactivate", "Activate"}},
        {"focus lost with nothing pressed: at once",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 960, 540), mouseButton(SDL_MOUSEBUTTONUP, 960, 540),
          window(SDL_WINDOWEVENT_FOCUS_LOST)},
         {"down 640,384", "up 640,384", "Deactivate"}},
        {"a finger held as the phone goes to the background: heard at once, the stores are written then",
         {finger(SDL_FINGERDOWN, 0.5f, 0.5f), plain(SDL_APP_WILLENTERBACKGROUND),
          finger(SDL_FINGERUP, 0.1f, 0.1f)},
         {"down 640,384", "up 640,384", "Deactivate"}},
        {"back key mid-drag",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 960, 540), key(SDL_KEYDOWN, SDLK_ESCAPE),
          key(SDL_KEYUP, SDLK_ESCAPE), mouseButton(SDL_MOUSEBUTTONUP, 300, 300)},
         {"down 640,384", "up 640,384", "key back down", "key back up"}},
        {"menu key mid-drag",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 960, 540), key(SDL_KEYDOWN, SDLK_F1),
          mouseButton(SDL_MOUSEBUTTONUP, 300, 300)},
         {"down 640,384", "up 640,384", "key menu down"}},
        {"another key mid-drag leaves the press alone",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 960, 540), key(SDL_KEYDOWN, SDLK_SPACE),
          mouseButton(SDL_MOUSEBUTTONUP, 300, 300)},
         {"down 640,384", "key 32 down", "up 200,213"}},
        {"a drag carried past the window's edges stops there",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 960, 540), mouseMotion(2500, -40),
          mouseButton(SDL_MOUSEBUTTONUP, -90, 1300)},
         {"down 640,384", "move 1280,0", "up 0,768"}},
        {"a release lost outside: the next press ends the old one first",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 960, 540), mouseMotion(1500, 900),
          mouseButton(SDL_MOUSEBUTTONDOWN, 300, 300), mouseButton(SDL_MOUSEBUTTONUP, 300, 300)},
         {"down 640,384", "move 1000,640", "up 1000,640", "down 200,213", "up 200,213"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pipeline p;
        std::vector<std::string> got;
        for (const auto& e : c.events) {
            if (e)
                p.translator.translate(*e);
            else
                p.translator.startPump();
            // Both queues are emptied after each step, so the transcript shows which step produced
            // which line. When one step feeds both, the input lines come first because of the
            // order here, so the transcript cannot tell which was queued first.
            for (const InputEvent& in : p.drain()) got.push_back(transcriptLine(in));
            while (auto l = p.lifecycle.poll())
                got.push_back(*l == Lifecycle::Event::Activate     ? "Activate"
                              : *l == Lifecycle::Event::Deactivate ? "Deactivate"
                                                                   : "Exiting");
        }
        EXPECT_EQ(got, c.expected);
    }
}

TEST(LifecycleTranslation, WindowAndMobileEventsGiveOneEventPerChange) {
    struct Case {
        std::string name;
        std::vector<SDL_Event> events;
        std::vector<Lifecycle::Event> expected;
    };
    using L = Lifecycle::Event;
    // Several SDL events can describe one change. Losing focus and then being minimised gives a
    // single Deactivate, because the app is already inactive at the second event; restore followed
    // by focus gained gives a single Activate, and terminating followed by quit a single Exiting.
    const std::vector<Case> cases = {
        {"focus lost then minimised",
         {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_MINIMIZED)},
         {L::Deactivate}},
        {"minimise and restore",
         {window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_RESTORED),
          window(SDL_WINDOWEVENT_FOCUS_GAINED)},
         {L::Deactivate, L::Activate}},
        {"phone to background and back",
         {plain(SDL_APP_WILLENTERBACKGROUND), plain(SDL_APP_DIDENTERFOREGROUND)},
         {L::Deactivate, L::Activate}},
        {"focus while already active", {window(SDL_WINDOWEVENT_FOCUS_GAINED)}, {}},
        {"terminating", {plain(SDL_APP_TERMINATING), plain(SDL_QUIT)}, {L::Exiting}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pipeline p;
        // No pump is started here and none is needed: with no pointer pressed, a loss of focus is
        // reported at once instead of being held back.
        for (const SDL_Event& e : c.events) p.translator.translate(e);
        std::vector<L> got;
        while (auto e = p.lifecycle.poll()) got.push_back(*e);
        EXPECT_EQ(got, c.expected);
    }
}

TEST(LifecycleTranslation, ClosingTheWindowQuits) {
    Pipeline p;
    // One SDL_QUIT is heard on both sides, as a Quit event with quitRequested() set on the input
    // and as Exiting on the lifecycle.
    p.translator.translate(plain(SDL_QUIT));
    const auto got = p.drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, Kind::Quit);
    EXPECT_TRUE(p.input.quitRequested());
    EXPECT_EQ(p.lifecycle.poll(), Lifecycle::Event::Exiting);
    // Hearing Exiting does not count as a request to exit. That flag stays false until exit() is
    // called, so code watching it must not expect closing the window to set it.
    EXPECT_FALSE(p.lifecycle.exitRequested());
    p.lifecycle.exit();
    EXPECT_TRUE(p.lifecycle.exitRequested());
}

}  // namespace
