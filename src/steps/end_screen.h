// The end screen of a recipe's last step: the root's more-games button goes, the step's again and
// more-games buttons, its rating button and the kit's banner placeholder slide in, the ad banner is hidden
// and the kit's interstitial is asked for. Again plays its click, writes the root's `lev` where the row says,
// and sends the root to the start page; the step stays where it is and never calls a step end.
//
// Placed children it moves, by name: `again_btn`, `more_btn`, `rateus_btn`, `corvaneMc`. Its listeners hold
// the step weakly.
#pragma once

#include <optional>
#include <string>

namespace steps {

class Step;

struct EndScreenRow {
    double againX = 1005, moreX = 1005, rateX = 1132, bannerX = 24;
    double slideSeconds = 1;
    // Written to the root before the start page (recipe 5 starts over at 1); none leaves it as it is.
    std::optional<int> againLev;
    std::string clickSound = "click";
};

struct EndScreen {
    // From now on a click on `more_btn` runs the root's more-games handler, wherever the button stands.
    static void armMore(Step& step);
    // `again_btn` takes one pointer-down: its handler goes at the first tap.
    static void armAgain(Step& step, const EndScreenRow& row);
    static void show(Step& step, const EndScreenRow& row);
};

}  // namespace steps
