// The more-games panel opened over the game: its rows, a tap on a row, a drag that is no tap, the close
// button.
#include "com/corvane/more_games_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "com/corvane/more_games_app.h"
#include "kit_pictures.h"
#include "kit_world.h"
#include "stage/text/text_field.h"

namespace {

using com::corvane::CorVane;
using com::corvane::MoreGamesScroll;
using kit_test::KitWorld;

// The panel opened by a more-games press, drawn once; null when it did not open.
std::shared_ptr<com::corvane::MoreGamesPanel> openPanel(KitWorld& w) {
    if (!CorVane::moreGamesEnable()) return nullptr;
    CorVane::showMoreGamesApp(w.root);
    w.settle();
    auto panel = CorVane::moreGamesApp()->view();
    if (!panel || !panel->onStage()) return nullptr;
    w.game.frame();
    return panel;
}

TEST(KitPanel, RowsTapsDragsAndClose) {
    KitWorld w;
    w.start();
    std::vector<std::string> events;
    for (const char* type : {CorVane::MOREAPPS_CLICKED, CorVane::MOREAPPS_DISMISSED})
        CorVane::DISPACHER().addListener(type, {}, "", [&](stage::Event& e) { events.push_back(e.type); });
    auto panel = openPanel(w);
    ASSERT_TRUE(panel);
    // The auth answer's two games; the other nine rows are hidden.
    EXPECT_EQ(panel->row(0)->childAs<stage::TextField>("txtTitle")->text(), "Pancake Party");
    EXPECT_TRUE(panel->row(0)->child("featured")->visible());
    EXPECT_FALSE(panel->row(1)->child("featured")->visible());
    EXPECT_FALSE(panel->row(2)->visible());
    const auto second = panel->row(1)->stageBounds();
    EXPECT_GE(second.h, 95);  // a finger's press area

    // A press on a row, more than 3 units of travel in a frame, a release on it: no click.
    const stage::Point p{second.x + second.w / 2, second.y + second.h / 2};
    w.game.press(p);
    w.game.move({p.x, p.y + 8});
    w.game.release({p.x, p.y + 8});
    EXPECT_TRUE(events.empty());
    // A tap: the store page through the click, the panel stays.
    w.game.tap(p);
    w.settle();
    EXPECT_EQ(events, std::vector<std::string>{"moreAppsClicked"});
    EXPECT_EQ(w.opened().back(), "https://store.example/app/pizza");
    EXPECT_TRUE(panel->onStage());

    const auto close = panel->find("mcHead.btnClose")->stageBounds();
    w.game.tap(stage::Point{close.x + close.w / 2, close.y + close.h / 2});
    EXPECT_EQ(events.back(), "moreAppsDismissed");
    EXPECT_FALSE(panel->onStage());
    EXPECT_FALSE(CorVane::panelOpen());
}

// With a mouse the list also turns by the wheel: about a row a notch towards later games, down to the end of
// the list and back to its top, and nothing beneath the panel hears the wheel.
TEST(KitPanel, TheMouseWheelScrollsTheList) {
    KitWorld w;
    auto auth = nlohmann::json::parse(kit_test::fixture("getAuth_index.json"));
    auto& games = auth["moreapps"]["games"];
    const nlohmann::json model = games[1];
    for (int i = 0; i < 12; ++i) {
        nlohmann::json g = model;
        g["id_game"] = std::to_string(100 + i);
        g["title"] = "Game " + std::to_string(i);
        g["priority"] = 3 + i;
        games.push_back(g);
    }
    auth["moreapps"]["total"] = games.size();
    w.server.reply("getAuth/index", {.body = auth.dump()});
    w.start();
    auto panel = openPanel(w);
    ASSERT_TRUE(panel);
    ASSERT_GT(panel->scroll().count(), MoreGamesScroll::VISIBLE_BUTTONS_ON_SCREEN);
    int heardBeneath = 0;
    w.game.stage().addListener(stage::events::MOUSE_WHEEL, {}, "beneath",
                               [&](stage::Event&) { ++heardBeneath; });
    const stage::Point over{640, 400};
    const double top = panel->scroll().containerY();

    w.game.wheel(over, -1);
    w.wait(1500);
    const double oneNotch = top - panel->scroll().containerY();
    EXPECT_GT(oneNotch, 0.5 * MoreGamesScroll::BTN_H);
    EXPECT_LT(oneNotch, 2.0 * MoreGamesScroll::BTN_H);
    for (int i = 0; i < 30; ++i) w.game.wheel(over, -3);
    w.wait(3000);
    EXPECT_TRUE(panel->scroll().upShown());
    EXPECT_FALSE(panel->scroll().downShown()) << "the end of the list";
    for (int i = 0; i < 30; ++i) w.game.wheel(over, 3);
    w.wait(3000);
    EXPECT_DOUBLE_EQ(panel->scroll().containerY(), MoreGamesScroll::kTopY);
    EXPECT_EQ(heardBeneath, 0) << "the game beneath the panel scrolled too";
    w.game.stage().removeListener(stage::events::MOUSE_WHEEL, nullptr, "beneath");
}

// The rows' two labels, NEW and INSTALL, stand in the middle of their boxes: the white of their letters is
// as far from the box's top as from its bottom (capitals have no descenders, so a field centred on the box
// would show them high).
TEST(KitPanel, TheRowsLabelsStandInTheMiddleOfTheirBoxes) {
    KitWorld w;
    w.start();
    auto panel = openPanel(w);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->row(0)->child("featured")->visible());
    const stage::Pixmap px = w.game.capture();
    ASSERT_FALSE(px.empty());
    for (const char* label : {"featured", "btnInstall"}) {
        SCOPED_TRACE(label);
        const stage::Rect box = panel->row(0)->child(label)->stageBounds();
        const double sx = px.width / 1280.0, sy = px.height / 768.0;
        int top = px.height, bottom = -1;
        for (int y = static_cast<int>(box.y * sy); y < static_cast<int>(box.bottom() * sy); ++y)
            for (int x = static_cast<int>(box.x * sx); x < static_cast<int>(box.right() * sx); ++x) {
                const uint32_t c = px.at(x, y);
                if ((c >> 16 & 0xFF) > 235 && (c >> 8 & 0xFF) > 235 && (c & 0xFF) > 235) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        ASSERT_GE(bottom, top) << "no letters in the box";
        const double above = top / sy - box.y, below = box.bottom() - (bottom + 1) / sy;
        EXPECT_NEAR(above, below, 2.0) << "space above the letters " << above << ", below " << below;
    }
}

}  // namespace

namespace {

using com::corvane::CorVane;
using kit_test::KitWorld;

// The loading circle turns through its frames 1 to 19 on every row still waiting for its icon, and goes
// when the icon arrives.
TEST(KitPanel, LoadingCircleTurnsUntilTheIconArrives) {
    KitWorld w;
    auto auth = nlohmann::json::parse(kit_test::fixture("getAuth_index.json"));
    // The first game's icon comes from the loopback server; the second's host never answers.
    auth["moreapps"]["games"][0]["icon_url"] = w.server.base() + "/images/uploads/icons/pancake.png";
    w.server.reply("getAuth/index", {.body = auth.dump()});
    w.server.reply("", {.body = kit_test::pngBytes(64, 64, 0xFF40A0E0)});
    w.start();
    CorVane::showMoreGamesApp(w.root);
    w.settle();
    auto panel = CorVane::moreGamesApp()->view();
    ASSERT_TRUE(panel);
    const auto circle = [&](size_t row) { return panel->row(row)->find("ico.loadingCircle"); };
    ASSERT_TRUE(circle(1));
    std::vector<int> seen;
    std::vector<double> turns;
    for (int i = 0; i < 45; ++i) {
        w.game.frame();
        w.settle();
        seen.push_back(panel->loadingCircleFrame());
        turns.push_back(circle(1)->rotation());
    }
    EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), 1);
    EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), 19) << "frame 20 never shows";
    EXPECT_NE(turns[0], turns[1]) << "it moves from frame to frame";
    EXPECT_TRUE(circle(1)->visible());
    EXPECT_TRUE(panel->row(1)->find("ico.skeleton")->visible());
    // The first game's icon came: its circle and placeholder are gone, the icon fills the holder.
    EXPECT_FALSE(circle(0)->visible());
    EXPECT_FALSE(panel->row(0)->find("ico.skeleton")->visible());
    ASSERT_TRUE(panel->row(0)->find("ico.icon"));
    EXPECT_NEAR(panel->row(0)->find("ico.icon")->width(), 104, 0.01);
}

}  // namespace
