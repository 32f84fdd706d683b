// The check every step's tests make of its props: each member a prop below the step uses (by its frame table)
// exists, public by name, on the step. Records a failure for each one missing and returns how many props the
// step holds, so the caller can also check that the props are there at all.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "props/prop.h"
#include "stage/container.h"

namespace testing_support {

inline int checkPropMembers(const stage::DisplayObject& step, const std::string& stepName) {
    const auto* root = dynamic_cast<const stage::Container*>(&step);
    if (!root) return 0;
    int props = 0;
    std::function<void(const stage::Container&)> visit = [&](const stage::Container& c) {
        for (const auto& child : c.children()) {
            if (auto p = std::dynamic_pointer_cast<props::Prop>(child)) {
                ++props;
                for (const auto& use : props::memberUses(p->table())) {
                    const bool there =
                        use.field ? step.members().hasField(use.name) : step.members().hasOp(use.name);
                    EXPECT_TRUE(there)
                        << stepName << " holds " << p->className() << ", which uses '" << use.name << "'";
                }
            }
            if (auto cc = std::dynamic_pointer_cast<stage::Container>(child)) visit(*cc);
        }
    };
    visit(*root);
    return props;
}

}  // namespace testing_support
