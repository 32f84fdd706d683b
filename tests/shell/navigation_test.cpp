// The screen map and the step loop, played through the root clip: the play button in every ad outcome, the
// recipe menu, each recipe's first step by name, step ends, bounds, and a missing step class.
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/mainclass.h"
#include "shell_fixture.h"

namespace shell_tests {
namespace {

// `shows` counts the requests made to the ad service, not ads seen: a refused or failed advert
// still counts as 1, and only the unsupported case expects 0.
struct AdCase {
    const char* name;
    bool supported;
    AdOutcome outcome;
    int shows;
};

class PlayButton : public ::testing::TestWithParam<AdCase> {};

// Whatever the advert does, the menu follows with sound and the screen given back.
TEST_P(PlayButton, ReachesTheMenuWithSoundAndScreenRestored) {
    const AdCase c = GetParam();
    auto s = withAds(c.outcome, 700);
    // Overrides what withAds() set up. In the unsupported case the outcome is then of no effect,
    // since no advert is asked for.
    s->adsSupported = c.supported;
    ShellGame g(s);
    g.toStartPage();
    ASSERT_TRUE(g.game.tap("play_btn"));
    // Only these two outcomes arrive some time after the request, which leaves a moment in which
    // the held screen and sound can be seen. The others are settled too early to check it.
    if (c.supported && (c.outcome == AdOutcome::Dismiss || c.outcome == AdOutcome::Fail)) {
        EXPECT_TRUE(g.root().preloaderActive) << "the advert owns the screen";
        EXPECT_TRUE(g.root().soundModel().sndVar) << "and the sound is held";
        EXPECT_TRUE(g.game.sound().music().empty());
    }
    ASSERT_TRUE(g.waitFor("levelselect", 3000)) << "at " << g.label();
    EXPECT_EQ(g.services->ads->shows, c.shows);
    EXPECT_FALSE(g.root().preloaderActive);
    EXPECT_FALSE(g.root().soundModel().sndVar);
    EXPECT_EQ(g.game.sound().music(), "bgSound");
    // A late second event finds nobody listening.
    g.services->ads->send(shell::SCREEN_DISMISSED);
    EXPECT_TRUE(g.at("levelselect"));
}

// The last argument turns each case's name into part of the test's name. GoogleTest accepts no
// spaces there, so the names are written as one word.
INSTANTIATE_TEST_SUITE_P(AdOutcomes, PlayButton,
                         ::testing::Values(AdCase{"Unsupported", false, AdOutcome::Dismiss, 0},
                                           AdCase{"Dismissed", true, AdOutcome::Dismiss, 1},
                                           AdCase{"FailedLater", true, AdOutcome::Fail, 1},
                                           AdCase{"FailedInsideTheCall", true, AdOutcome::FailInside, 1},
                                           AdCase{"RefusedInTheBackground", true, AdOutcome::RefuseSilently,
                                                  1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayButtonTaps, ASecondTapAsksForNoSecondAdvert) {
    // Two seconds until the dismissal keep the first advert up while the second tap arrives; with
    // a short one the second tap could meet another screen.
    ShellGame g(withAds(AdOutcome::Dismiss, 2000));
    g.toStartPage();
    ASSERT_TRUE(g.game.tap("play_btn"));
    ASSERT_TRUE(g.game.tap("play_btn"));
    EXPECT_EQ(g.services->ads->shows, 1);
}

TEST(Menu, ButtonsTakeTapsOnlyAfterTheirDelay) {
    ShellGame g;
    g.toStartPage();
    ASSERT_TRUE(g.game.tap("play_btn"));
    ASSERT_TRUE(g.waitFor("levelselect", 2000));
    g.game.wait(1000);
    ASSERT_TRUE(g.game.tap("play_btn2"));
    // Long enough for a wrongly accepted tap to show itself, as the page follows a tap by 1000 ms.
    // It also carries the menu past its 1500 ms, so the next tap counts.
    g.game.wait(2000);
    EXPECT_TRUE(g.at("levelselect")) << "a tap before 1500 ms does nothing";
    ASSERT_TRUE(g.game.tap("play_btn2"));
    EXPECT_TRUE(g.waitFor("gamepage1", 1100));
}

// What the root must hold once the recipe's first step is made. Recipe 0 stands apart: its classes
// have no prefix and it opens with lev 24, so its first step is level24, not level1.
struct RecipeCase {
    int recipe;
    const char* firstStep;
    int lev;
    int scalecount;
    bool sp;
};

class MenuButton : public ::testing::TestWithParam<RecipeCase> {};

TEST_P(MenuButton, MakesTheFirstStepOfItsRecipe) {
    const RecipeCase c = GetParam();
    ShellGame g;
    g.toMenu();
    const auto& r = shell::recipes()[c.recipe];
    ASSERT_TRUE(g.game.tap(r.button));
    // Taken from the game's own clock, so the measured delay does not hang on the speed of the
    // machine. Two frames of slack cover the tap and the page change each falling between frames.
    const double tapped = g.game.now();
    ASSERT_TRUE(g.waitFor(r.pageLabel, 2000));
    EXPECT_NEAR(g.game.now() - tapped, r.pageDelayMs, 2 * g.game.frameMs());
    EXPECT_EQ(g.stepName(), c.firstStep);
    EXPECT_EQ(g.root().lev, c.lev);
    EXPECT_EQ(g.root().scalecount, c.scalecount);
    EXPECT_EQ(g.root().sp, c.sp);
    // Both sides are pointers, so this asks for the very same object and not merely for a step of
    // the same class.
    EXPECT_EQ(g.game.find("cont_mc.bgClip"), g.root().bgClip()) << "the step is on the page, as bgClip";
    auto hint = g.game.find("dis_screen");
    ASSERT_TRUE(hint);
    EXPECT_FALSE(hint->visible()) << "the page hides the gesture hint";
}

INSTANTIATE_TEST_SUITE_P(SevenRecipes, MenuButton,
                         ::testing::Values(RecipeCase{0, "level24", 24, 0, false},
                                           RecipeCase{1, "kessa.level1", 1, 0, false},
                                           RecipeCase{2, "kessaCup.level1", 1, 0, false},
                                           RecipeCase{3, "kessaCake.level1", 1, 0, false},
                                           RecipeCase{4, "kessanew.level1", 1, 0, true},
                                           RecipeCase{5, "kessaup.level1", 1, 1, true},
                                           RecipeCase{6, "kessaup1.level1", 1, 1, true}),
                         [](const auto& info) { return "Recipe" + std::to_string(info.param.recipe); });

// Two buttons in quick succession used to start two delayed moves, the second setting `lev` for the first's
// page: one tap per menu visit is taken.
TEST(Menu, TwoButtonsInQuickSuccessionStartOneRecipe) {
    ShellGame g;
    g.toMenu();
    ASSERT_TRUE(g.game.tap("play_btn2"));  // recipe 1, lev 1, page after 1000 ms
    ASSERT_TRUE(g.game.tap("play_btn1"));  // recipe 0 would set lev 24
    // Outlasts the page delay of either button, so a second move, had one been started, would have
    // happened by now.
    g.game.wait(2500);
    EXPECT_TRUE(g.at("gamepage1")) << "at " << g.label();
    EXPECT_EQ(g.stepName(), "kessa.level1");
    // Comparing the whole list also catches a step that was made and then replaced, which the page
    // alone would not show.
    EXPECT_EQ(*g.made, std::vector<std::string>{"kessa.level1"});
}

// A recipe with no steps yet must not lead a child into an empty kitchen: its button stands faded, a tap
// shakes it where it stands, with the wrong-tap sound, and the menu still takes the next tap.
TEST(Menu, ARecipeWithoutStepsStandsFadedAndOnlyShakesAtATap) {
    std::vector<std::string> steps;
    for (const auto& name : testing_support::allStepClassNames()) {
        // rfind with position 0 can match only at the start of the name, so this drops the classes
        // of recipe 4 and keeps the others.
        if (name.rfind("kessanew.", 0) != 0) steps.push_back(name);
    }
    ShellGame g(std::make_shared<ScriptedServices>(), steps);
    g.toMenu();
    const auto unbuilt = g.game.find(shell::recipes()[4].button);
    const auto built = g.game.find(shell::recipes()[1].button);
    ASSERT_TRUE(unbuilt && built);
    EXPECT_DOUBLE_EQ(unbuilt->alpha(), shell::Mainclass::kUnbuiltAlpha);
    EXPECT_DOUBLE_EQ(built->alpha(), 1.0);

    // Noted before the tap, because the shake must end exactly here; a button that came to rest
    // slightly off would drift further with every tap.
    const double x = unbuilt->x(), y = unbuilt->y();
    ASSERT_TRUE(g.game.tap(shell::recipes()[4].button));
    bool moved = false;
    // Looked at frame by frame and added up, since a shaking button can pass through its resting
    // place on any single frame.
    for (int i = 0; i < 10; ++i) {
        g.game.frame();
        moved = moved || unbuilt->x() != x || unbuilt->y() != y;
    }
    EXPECT_TRUE(moved) << "the button shakes";
    g.game.wait(1500);
    EXPECT_TRUE(g.at("levelselect")) << "at " << g.label();
    EXPECT_TRUE(g.made->empty()) << "no step was made";
    EXPECT_DOUBLE_EQ(unbuilt->x(), x);
    EXPECT_DOUBLE_EQ(unbuilt->y(), y);
    const auto sounds = g.game.sound().played();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "noobj"), sounds.end());

    ASSERT_TRUE(g.game.tap(shell::recipes()[1].button));
    EXPECT_TRUE(g.waitFor("gamepage1", 2000)) << "the menu still takes a tap";
    EXPECT_EQ(g.stepName(), "kessa.level1");
}

// Each row sets `lev` by hand and ends the step, so a bound can be tried without playing up to it.
// Ending normally adds one: recipe 1 at 22 makes level23, and at 23 or 24 goes to the end page.
// Recipe 0 leaves 24 for level1 through a `lev` of 0, and from 5 it goes to level7, passing over
// level6. Recipe 6 at 20 is still within its bound but has no class to make, so its page stays
// empty.
TEST(StepLoop, StepEndShowsTheNextStepAndBoundsLeadToTheEndPage) {
    struct Case {
        int recipe;
        int levAtEnd;      // what the step leaves in lev before its end
        const char* next;  // the step made next, "" for an empty page (no class), or "endpage"
    } cases[] = {
        {1, 1, "kessa.level2"},
        {1, 22, "kessa.level23"},
        {1, 23, "endpage"},
        {1, 24, "endpage"},
        {2, 12, "kessaCup.level13"},
        {2, 13, "endpage"},
        {3, 16, "endpage"},
        {4, 11, "kessanew.level12"},
        {4, 12, "endpage"},
        {5, 15, "endpage"},
        {6, 18, "kessaup1.level19"},
        {6, 20, ""},
        {6, 21, "endpage"},
        {0, 0, "level1"},
        {0, 5, "level7"},
        {0, 22, "level23"},
        {0, 23, "endpage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.recipe) + " at " + std::to_string(c.levAtEnd));
        ShellGame g;
        g.startRecipe(c.recipe);
        // Held here because the root lets go of the step when it ends, and the check below still
        // needs it.
        auto first = g.root().bgClip();
        g.root().lev = c.levAtEnd;
        // Recipe 0's step end has no number in its name; the others carry the recipe's index, such
        // as removefun6.
        ASSERT_TRUE(g.root().call(c.recipe == 0 ? "removefun" : "removefun" + std::to_string(c.recipe)));
        EXPECT_EQ(first->parent(), nullptr) << "the ended step is off the page";
        if (std::string(c.next) == "endpage") {
            EXPECT_TRUE(g.at("endpage"));
            EXPECT_FALSE(g.root().bgClip());
        } else {
            EXPECT_TRUE(g.at(shell::recipes()[c.recipe].pageLabel));
            // An empty `next` stands for a page without a step, which stepName() reports as
            // "(none)".
            EXPECT_EQ(g.stepName(), *c.next ? c.next : "(none)");
        }
    }
}

TEST(StepLoop, SecondEndOfTheSameStepIsIgnoredWhenNoStepFollows) {
    // Only the gamepage of a recipe whose next class is missing leaves no step; a second end must not move
    // on. (Recipe 6's loop runs past its 19 classes: step 20 has none, whatever the recipes bind.)
    ShellGame g(std::make_shared<ScriptedServices>(), {"kessaup1.level1"});
    g.startRecipe(6);
    // The end adds one, so 19 leads to step 20, the one without a class.
    g.root().lev = 19;
    ASSERT_TRUE(g.root().call("removefun6"));
    ASSERT_TRUE(g.at("gamepage6"));
    EXPECT_EQ(g.root().lev, 20);
    EXPECT_FALSE(g.root().bgClip()) << "no class kessaup1.level20: the page is empty";
    // With no step on the page there is nothing to end. Were this call to count, `lev` would
    // become 21 and the loop would be a step nearer its end page.
    ASSERT_TRUE(g.root().call("removefun6"));
    EXPECT_EQ(g.root().lev, 20);
    EXPECT_TRUE(g.at("gamepage6"));
}

TEST(StepLoop, LastStepGoesHomeAndALateStepEndOfItChangesNothing) {
    ShellGame g;
    g.startRecipe(4);
    // 12 is recipe 4's last step, so an end that was still obeyed would show the end page. Staying
    // on the start page proves the late call was dropped.
    g.root().lev = 12;
    g.root().goToStartPage();
    ASSERT_TRUE(g.at("startpage"));
    EXPECT_FALSE(g.root().bgClip());
    g.root().call("removefun4");
    EXPECT_TRUE(g.at("startpage"));
    EXPECT_EQ(g.root().lev, 12);
}

TEST(StepLoop, MissingStepClassLeavesAnEmptyPageThatATapLeaves) {
    // Recipe 6's step 20 has no class, whatever the recipes bind.
    ShellGame g(std::make_shared<ScriptedServices>(), {"kessaup1.level1"});
    g.startRecipe(6);
    g.root().lev = 19;
    ASSERT_TRUE(g.root().call("removefun6"));
    // Time enough for any delayed move to happen: the empty page waits for a tap and does not
    // leave by itself.
    g.game.wait(2000);
    EXPECT_TRUE(g.at("gamepage6"));
    EXPECT_FALSE(g.root().bgClip());
    auto cont = std::dynamic_pointer_cast<stage::Container>(g.game.find("cont_mc"));
    ASSERT_TRUE(cont);
    EXPECT_EQ(cont->numChildren(), 1u) << "only the empty page's cover";
    // Tapped before the cover, since a tap on the cover leaves the page. It shows that the cover
    // does not swallow the toggles' taps.
    ASSERT_TRUE(g.game.tap("sound_mc"));
    EXPECT_TRUE(g.at("gamepage6")) << "the toggles stand above the cover";
    g.game.tap(stage::Point{640, 400});
    EXPECT_TRUE(g.waitFor("startpage", 1100));
}

TEST(StepLoop, RecipeZeroStartsWithFreshDecorations) {
    ShellGame g;
    g.startRecipe(0);
    // Leftovers of an earlier round, put in by hand so that the reset has something to clear.
    g.root().arr1.push_back("topper2");
    g.root().cstr = 3;
    g.root().goToStartPage();
    g.game.wait(100);
    ASSERT_TRUE(g.game.tap("play_btn"));
    ASSERT_TRUE(g.waitFor("levelselect", 2000));
    g.game.wait(1600);
    ASSERT_TRUE(g.game.tap("play_btn1"));
    // Checked right after the tap, with no wait: the reset belongs to the button and comes before
    // the page is made. A fresh list is not empty but holds one entry, a single space.
    EXPECT_EQ(g.root().arr1, std::vector<std::string>{" "});
    EXPECT_EQ(g.root().cstr, 0);
}

TEST(StepLoop, MoreGamesButtonComesInOnlyOnItsSteps) {
    struct Case {
        int recipe;
        int lev;
        bool shown;
    } cases[] = {{5, 11, true}, {5, 12, false}, {2, 11, true}, {0, 23, true}, {1, 22, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.recipe) + " step " + std::to_string(c.lev));
        ShellGame g;
        g.startRecipe(c.recipe);
        // One less than the step wanted, as the step end adds one: for step 11 of recipe 5, `lev`
        // is set to 10 and removefun5 makes it 11.
        g.root().lev = c.lev - 1;
        g.root().call(c.recipe == 0 ? "removefun" : "removefun" + std::to_string(c.recipe));
        g.game.wait(1100);
        auto button = g.game.find("mmore_btn");
        ASSERT_TRUE(button);
        // The button is on the page in both cases, so finding it proves nothing; only its x tells
        // whether it has come in, once the wait has given it time to move.
        EXPECT_DOUBLE_EQ(button->x(),
                         c.shown ? shell::Mainclass::kMoreGamesX : shell::Mainclass::kMoreGamesOutX);
    }
}

TEST(EndPage, ReplayLeadsToTheStartPage) {
    ShellGame g;
    g.startRecipe(2);
    // 13 is recipe 2's last step, so ending it leads straight to the end page.
    g.root().lev = 13;
    g.root().call("removefun2");
    ASSERT_TRUE(g.at("endpage"));
    ASSERT_TRUE(g.game.tap("replay_btn"));
    ASSERT_TRUE(g.waitFor("startpage", 1100));
    // The replay must also undo the 13 set above, or the next round would begin with an old step
    // number.
    EXPECT_EQ(g.root().lev, 1);
    EXPECT_EQ(g.root().countPlay, 2);
}

TEST(StartPage, RatingPromptAndRateUsButtonFollowTheVisits) {
    ShellGame g(withAds(AdOutcome::Dismiss));
    g.toStartPage();
    auto* rating = g.services->rating;
    ASSERT_NE(rating, nullptr);
    EXPECT_EQ(rating->events, 1);
    EXPECT_EQ(rating->dialogs, 0);
    auto rate = g.game.find("rateus_btn");
    ASSERT_TRUE(rate);
    EXPECT_FALSE(rate->visible()) << "never on the first visit";
    rating->conditionsMet = true;
    g.root().goToStartPage();  // a last step's way back (from wherever the root is: it is on the start page)
    // The call before this one came while the root already stood on the start page and counts as
    // no visit. Moving away first makes the next one a real return, which is why `events` ends at
    // 2 and not 3.
    g.root().gotoAndStop("endpage");
    g.root().goToStartPage();
    EXPECT_EQ(rating->dialogs, 1);
    EXPECT_EQ(rating->events, 2);
    // Looked up again and not read through `rate`, so the check holds even if coming back to the
    // page made a new button.
    EXPECT_TRUE(g.game.find("rateus_btn")->visible());
}

}  // namespace
}  // namespace shell_tests
