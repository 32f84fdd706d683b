// What an item on offer draws, checked against its own art.
#pragma once

#include <gtest/gtest.h>

#include "stage/clip.h"
#include "stage/picture.h"

namespace testing_support {

// Everything an item draws but its shadow stays above the item's art, none of it beside: a cap or cork drawn
// beside an opened bottle's foot travels with it through the air and through its pour.
inline void expectAllOnItsArt(const stage::Clip& item) {
    const auto body = item.child("art")->stageBounds();
    for (const auto& part : item.children()) {
        if (!part->visible() || part->kind() != stage::DisplayObject::Kind::Picture ||
            part->name().starts_with("shadow"))
            continue;
        const auto b = part->stageBounds();
        EXPECT_TRUE(b.x >= body.x - 1 && b.right() <= body.right() + 1)
            << part->name() << " drawn beside the bottle: x " << b.x << " to " << b.right() << ", bottle "
            << body.x << " to " << body.right();
    }
}

}  // namespace testing_support
