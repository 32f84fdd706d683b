#include "steps/stir.h"

#include <memory>

namespace steps {

bool Stir::move(const stage::DisplayObject& tool, stage::Clip& bowl, stage::Clip* progress,
                const StirRow& row, const std::function<void()>& release) {
    if (++counter_ < row.movesPerAdvance) return false;
    counter_ = 0;
    // The whole bowl counts, not only its drop area: a child stirs round the rim too.
    if (tool.hitTestObject(bowl) && bowl.currentFrame() <= row.endFrame) {
        if (progress) {
            progress->setVisible(true);
            progress->gotoAndStop(progress->currentFrame() + row.loaderStep);
        }
        bowl.nextFrame();
    }
    if (!progress || progress->currentFrame() < row.loaderEnd) return false;
    progress->setVisible(false);
    progress->gotoAndStop(1);
    if (release) release();
    bowl.gotoAndStop(row.endFrame);
    return true;
}

}  // namespace steps
