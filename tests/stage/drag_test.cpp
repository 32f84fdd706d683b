/*
 * Checks dragging: the stage moves one target at a time with the pointer, working in the space of
 * the target's parent. The fixture puts a piece in a tray at (100, 50) with scale 2, so a stage
 * point maps to the tray as ((x - 100) / 2, (y - 50) / 2). The tests press, move and release
 * through the fixture's pointer helpers and read the piece's position after the moves.
 */
#include <gtest/gtest.h>

#include "stage_fixture.h"

using namespace stage;
using stage_test::box;
using stage_test::group;

namespace {

// A piece inside a scaled, moved tray: the drag works in the tray's space.
class Drag : public stage_test::StageTest {
  protected:
    ContainerPtr tray = group("tray", 100, 50);
    // The bounds run from -10 to 10 both ways, so the piece's centre is its origin.
    std::shared_ptr<Shape> piece = box("piece", {-10, -10, 20, 20});
    void SetUp() override {
        tray->setScale(2);
        stage->addChild(tray);
        tray->addChild(piece);
        piece->setPosition(10, 10);  // at stage (120, 70)
    }
};

}  // namespace

TEST_F(Drag, LockedCentreOrKeptOffsetInTheParentsSpace) {
    struct Case {
        const char* name;
        bool lock;
        Point grab, to;
        Point expected;  // piece position in the tray
    };
    // Locked, (200, 150) maps to (50, 50). With the offset kept, the grab at (124, 74) is (12, 12)
    // in the tray, 2 past the piece; (204, 154) maps to (52, 52), and less 2 that is (50, 50).
    const std::vector<Case> cases = {
        {"locked centre goes to the pointer", true, {124, 74}, {200, 150}, {50, 50}},
        {"locked centre snaps at once", true, {124, 74}, {124, 74}, {12, 12}},
        {"kept offset", false, {124, 74}, {204, 154}, {50, 50}},
        {"kept offset does not jump", false, {124, 74}, {124, 74}, {10, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one piece, so it must return to its start before the next grab.
        piece->setPosition(10, 10);
        // The press comes first because startDrag takes no point of its own: a kept offset needs a
        // known pointer position.
        down(c.grab.x, c.grab.y);
        piece->startDrag(c.lock);
        EXPECT_TRUE(piece->dragging());
        move(c.to.x, c.to.y);
        EXPECT_DOUBLE_EQ(piece->x(), c.expected.x);
        EXPECT_DOUBLE_EQ(piece->y(), c.expected.y);
        up(c.to.x, c.to.y);
        piece->stopDrag();
        EXPECT_FALSE(piece->dragging());
    }
}

TEST_F(Drag, MoveListenersSeeTheNewPositionAndTheDragOutlivesReleasesAndHiding) {
    std::vector<double> seenX;
    // Records the piece's x during the move event, so it fails if the drag is applied after the
    // listeners run.
    stage->addListener(events::MOUSE_MOVE, {}, "m", [&](Event&) { seenX.push_back(piece->x()); });
    down(120, 70);
    piece->startDrag(true);
    move(140, 70);
    up(140, 70);
    // Neither the release before this nor hiding the piece may end the drag; that is left to
    // stopDrag.
    piece->setVisible(false);
    move(160, 70);
    piece->stopDrag();
    move(200, 70);
    // 140 maps to 20 and 160 to 30. The move to 200 comes after stopDrag, so the listener still
    // sees 30.
    EXPECT_EQ(seenX, (std::vector<double>{20, 30, 30}));
    EXPECT_DOUBLE_EQ(piece->x(), 30);
}

TEST_F(Drag, OneObjectDragsAtATimeAndStopDragOfAnotherChangesNothing) {
    auto other = box("other", {0, 0, 5, 5});
    stage->addChild(other);
    piece->startDrag(true);
    other->startDrag(true);
    const double pieceX = piece->x();
    EXPECT_FALSE(piece->dragging());
    EXPECT_TRUE(other->dragging());
    // Stopping an object that is not the drag target must leave the current drag running.
    piece->stopDrag();
    EXPECT_EQ(stage->dragTarget(), other);
    move(300, 300);
    // This box sits directly on the unscaled stage, so pointer and position are equal.
    EXPECT_DOUBLE_EQ(other->x(), 300);
    EXPECT_DOUBLE_EQ(piece->x(), pieceX);
}

TEST_F(Drag, StartingADragOffTheStageIsLoggedAndIgnored) {
    auto loose = box("loose", {0, 0, 5, 5});
    loose->startDrag(true);
    EXPECT_FALSE(loose->dragging());
    EXPECT_TRUE(logs.contains("startDrag: not on the stage"));
}

TEST_F(Drag, TheSystemPointerIsHiddenAndShownThroughTheHook) {
    std::vector<bool> told;
    stage->setCursorHook([&](bool v) { told.push_back(v); });
    stage->setCursorVisible(false);
    EXPECT_FALSE(stage->cursorVisible());
    stage->setCursorVisible(true);
    // The hook must hear both changes, in the order they were made.
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
}
