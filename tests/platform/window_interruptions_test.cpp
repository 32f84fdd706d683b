// The desktop window interrupting a drag, played through the real game: the mouse's and the window's SDL
// events go through the desktop's event translator into the headless game, whose bowl step has an item in
// the player's hand when the window loses the focus, is minimised, or the back or menu key is pressed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/sdl/event_translator.h"
#include "shell/leave_ui.h"
#include "stage/event.h"
#include "support/bowl_game.h"
#include "support/real_game.h"

namespace {

using testing_support::BowlGame;

SDL_Event mouse(Uint32 type, stage::Point p) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = static_cast<Sint32>(p.x);
        e.motion.y = static_cast<Sint32>(p.y);
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<Sint32>(p.x);
        e.button.y = static_cast<Sint32>(p.y);
    }
    return e;
}

SDL_Event window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    return e;
}

// The headless game's window is the stage's size, so window points are stage points.
struct Desk {
    BowlGame& b;
    platform::sdl::EventTranslator translator{*b.game.device().platform.input,
                                              *b.game.device().platform.lifecycle, nullptr};
    // One frame whose pump's batch holds one SDL event, as the app's pump starts a batch and translates it.
    void send(const SDL_Event& e) {
        translator.startPump();
        translator.translate(e);
        b.game.frame();
    }
    void frame() {
        translator.startPump();
        b.game.frame();
    }
    void wait(double ms) {
        for (double t = 0; t < ms; t += b.game.frameMs()) frame();
    }
    void tap(stage::Point p) {
        send(mouse(SDL_MOUSEBUTTONDOWN, p));
        send(mouse(SDL_MOUSEBUTTONUP, p));
    }
    stage::Point middleOf(const stage::DisplayObject& o) const {
        const stage::Rect r = o.stageBounds();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
};

// An item held in the hand when the window goes away, or a dialog covers the step, is let go on the spot:
// it goes home and is offered again, and the mouse moving afterwards with its button up carries nothing.
// Before, its release reached the dialog instead of the item, which then followed the pointer for good.
TEST(WindowInterruptions, AnItemInHandIsLetGoWhenTheWindowOrADialogTakesThePointer) {
    struct Case {
        std::string name;
        std::vector<SDL_Event> interrupt;  // sent while the item is held
        std::vector<SDL_Event> back;       // sent once the player has let go somewhere else
        const char* closes;                // what the player then taps: the dialog's body or button
    };
    const std::vector<Case> cases = {
        {"focus lost to another window",
         {window(SDL_WINDOWEVENT_FOCUS_LOST)},
         {window(SDL_WINDOWEVENT_FOCUS_GAINED)},
         "resume_ui"},
        {"minimised", {window(SDL_WINDOWEVENT_MINIMIZED)}, {window(SDL_WINDOWEVENT_RESTORED)}, "resume_ui"},
        {"back key", {key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_ESCAPE)}, {}, "leave_ui.leaveui_no"},
        {"menu key", {key(SDL_KEYDOWN, SDLK_F1), key(SDL_KEYUP, SDLK_F1)}, {}, "leave_ui.leaveui_no"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::CleanGameSingletons clean;
        // The game's own services: the real leave and resume dialog.
        BowlGame b(1, {.startGame = true});
        ASSERT_NO_FATAL_FAILURE(b.startStep(6));
        ASSERT_TRUE(b.waitOffered(1));
        Desk desk{b};
        auto item = b.item(1);
        const stage::Point from = desk.middleOf(*item);
        const stage::Point bowl = desk.middleOf(*b.step->bowl());
        // Picked up and carried a little way, not yet over the bowl.
        desk.send(mouse(SDL_MOUSEBUTTONDOWN, from));
        for (int i = 1; i <= 4; ++i)
            desk.send(mouse(SDL_MOUSEMOTION, {from.x + 40.0 * i, from.y - 12.0 * i}));
        ASSERT_EQ(b.game.stage().dragTarget(), item) << "the item is not in hand";

        for (const SDL_Event& e : c.interrupt) desk.send(e);
        desk.wait(100);
        EXPECT_FALSE(b.game.stage().dragTarget()) << "still in hand under the dialog";
        auto dialog = testing_support::leaveDialogOn(b.game.stage());
        ASSERT_TRUE(dialog) << "no dialog came";
        // The player lets go over the dialog, comes back and closes it.
        desk.send(mouse(SDL_MOUSEBUTTONUP, {200, 600}));
        for (const SDL_Event& e : c.back) desk.send(e);
        auto closer = dialog->find(c.closes);
        ASSERT_TRUE(closer);
        desk.tap(desk.middleOf(*closer));
        desk.wait(2000);
        ASSERT_FALSE(testing_support::leaveDialogOn(b.game.stage())) << "the dialog stayed";

        // The pointer moving with its button up carries nothing.
        const stage::Point before{item->x(), item->y()};
        desk.send(mouse(SDL_MOUSEMOTION, {1000, 150}));
        desk.send(mouse(SDL_MOUSEMOTION, {1100, 120}));
        EXPECT_FALSE(b.game.stage().dragTarget());
        EXPECT_LT(std::hypot(item->x() - before.x, item->y() - before.y), 1)
            << "the item follows the pointer";
        // The item is offered again and still goes into the bowl: it pours there and is offered no more.
        ASSERT_TRUE(b.waitOffered(1));
        ASSERT_NO_FATAL_FAILURE(b.dropOnBowl(1));
        b.game.wait(500);
        EXPECT_FALSE(b.offered(1));
        EXPECT_LT(std::hypot(item->x() - bowl.x, item->y() - bowl.y), 150) << "it is not over the bowl";
    }
}

}  // namespace
