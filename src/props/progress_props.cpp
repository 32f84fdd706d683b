/*
 * Builds the stop-only frame tables for one to six segments on first use and hands out references
 * to them.
 */
#include "props/progress_props.h"

#include <algorithm>
#include <array>

namespace props {

const FrameTable& segmentProgressTable(int segments) {
    static const std::array<FrameTable, kMaxSegments + 1> kTables = [] {
        std::array<FrameTable, kMaxSegments + 1> t;
        for (int n = 1; n <= kMaxSegments; ++n) {
            t[n].push_back({1, {stop()}});
            for (int k = 1; k <= n; ++k) t[n].push_back({20 * k, {stop()}});
        }
        return t;
    }();
    // Slot 0 stays empty, and clamping keeps callers off it: 0 gets the one-segment table, 9 the
    // six-segment one.
    return kTables[static_cast<size_t>(std::clamp(segments, 1, kMaxSegments))];
}

}  // namespace props
