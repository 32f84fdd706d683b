/*
 * Shows the no-network notice and checks where it stands, which touches close it and how several
 * holders share one stage. Most tests go through press(), which makes a holder, shows the notice
 * through NNetwork::INS() and runs one frame; they then ask the holder or search the stage's
 * children. INS() gives the holder made last, so the order of make() and showDialog() matters once
 * two holders are alive.
 */
#include "com/nnetwork/nnetwork.h"

#include "dialog_fixture.h"
#include "stage/stage.h"

namespace dialogs_test {
namespace {

using com::nnetwork::NNetwork;
using com::nnetwork::NNetworkDialog;

class NNetworkTest : public DialogTest {
  protected:
    // What a more-games press does while offline.
    std::shared_ptr<NNetwork> press() {
        auto holder = NNetwork::make(ctx, g.stage().selfAs<stage::Stage>());
        NNetwork::INS()->showDialog();
        g.frame();
        return holder;
    }
    std::vector<std::shared_ptr<NNetworkDialog>> shownDialogs() {
        std::vector<std::shared_ptr<NNetworkDialog>> out;
        for (const auto& c : g.stage().children()) {
            if (auto d = std::dynamic_pointer_cast<NNetworkDialog>(c)) out.push_back(d);
        }
        return out;
    }
    void pressDown(const stage::DisplayObjectPtr& button) {
        // The bounds are read once, before the press: the press alone already closes the notice,
        // and the release must still land on the same point.
        const stage::Rect r = button->stageBounds();
        g.press({r.x + r.w / 2, r.y + r.h / 2});
        g.release({r.x + r.w / 2, r.y + r.h / 2});
    }
};

TEST_F(NNetworkTest, AvailableOnlyWhenItsClassIsBound) {
    EXPECT_TRUE(NNetwork::available(g.library()));
    testing_support::HeadlessGame bare;
    EXPECT_FALSE(NNetwork::available(bare.library()));
}

// A notice made where the content lacks its symbol still closes at a touch.
TEST_F(NNetworkTest, WithoutItsArtATouchStillCloses) {
    testing_support::HeadlessGame bare({.assets = std::string(GAME_TEST_FIXTURES) + "/content"});
    steps::Context bareCtx{bare.device().platform, bare.library(), bare.loop().stage(), bare.loop()};
    const auto holder = NNetwork::make(bareCtx, bare.stage().selfAs<stage::Stage>());
    holder->showDialog();
    bare.frame();
    ASSERT_TRUE(holder->shown());
    // This point is the middle of the stage, where CentredByItsOwnSizeOnTop expects the notice's
    // centre, so no button has to be found.
    bare.press({640, 384});
    EXPECT_FALSE(holder->shown());
}

TEST_F(NNetworkTest, CentredByItsOwnSizeOnTop) {
    // Another clip goes onto the stage first, so that being the last child shows the notice was
    // put above something.
    g.stage().addChild(stage::DisplayObject::create<stage::Clip>());
    const auto holder = press();
    ASSERT_TRUE(holder->shown());
    EXPECT_EQ(g.stage().childAt(g.stage().numChildren() - 1), holder->dialog());
    const stage::Rect box = holder->dialog()->stageBounds();
    EXPECT_NEAR(box.x + box.w / 2, 640, 0.5);
    EXPECT_NEAR(box.y + box.h / 2, 384, 0.5);
    for (const char* child : {"closeBtn", "okBtn", "okBtn.ok_label", "text_label"}) {
        EXPECT_TRUE(holder->dialog()->find(child)) << child;
    }
}

TEST_F(NNetworkTest, OkAndCloseCloseOnPointerDown) {
    for (const char* button : {"okBtn", "closeBtn"}) {
        SCOPED_TRACE(button);
        const auto holder = press();
        const stage::Rect r = holder->dialog()->find(button)->stageBounds();
        g.press({r.x + r.w / 2, r.y + r.h / 2});
        EXPECT_FALSE(holder->shown()) << "no release needed";
        g.release({r.x + r.w / 2, r.y + r.h / 2});
    }
}

TEST_F(NNetworkTest, OneNoticeAtATimeAndEachCloseRemovesItsOwn) {
    const auto first = press();
    const auto second = press();
    EXPECT_EQ(NNetwork::INS(), second);
    // Two holders have asked by now, yet one dialog is on the stage: showing the second notice
    // took the first one off.
    ASSERT_EQ(shownDialogs().size(), 1u);
    EXPECT_EQ(shownDialogs()[0], second->dialog());
    EXPECT_FALSE(first->shown());
    pressDown(second->dialog()->find("okBtn"));
    EXPECT_TRUE(shownDialogs().empty());

    // The first holder's notice shown again later is closed by its own button, not by the last holder's.
    first->showDialog();
    g.frame();
    pressDown(first->dialog()->find("closeBtn"));
    EXPECT_TRUE(shownDialogs().empty());
}

}  // namespace
}  // namespace dialogs_test
