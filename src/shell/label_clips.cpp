/*
 * Turns two constant tables into clip classes, so that a symbol named in a row becomes a clip that
 * writes that row's text. The registry's factories and the clips they make refer to the table rows
 * instead of copying them. A new clip stops on frame 1, then writes at once, after a short delay,
 * or when it joins the stage if it was built off it. The write climbs the parents to find the root
 * clip, which supplies the text function and, for most rows, is put in button mode.
 */
#include "shell/label_clips.h"

#include "localization/localization_gametitle.h"
#include "localization/mc_combo_box.h"
#include "shell/mainclass.h"
#include "stage/log.h"
#include "stage/stage.h"

namespace shell {
namespace {

using L = localization::LocalizationGAMETITLE;

}  // namespace

const std::array<LabelRow, 13>& labelRows() {
    // The two omitted trailing members take their defaults, so these rows write to "txt" and set
    // button mode. Dropping a row without lowering 13 compiles, but leaves an entry with a null
    // symbol that registration still goes through.
    static const std::array<LabelRow, 13> rows{{
        {"base_button_back_2578", L::IDS_TR_PLAY, 2, L::CASE_UP, false, false},
        {"copiebase_button_back2_331", L::IDS_TR_SKIP, 3, L::CASE_UP, false, false},
        {"copiebase_button_back4_605", L::IDS_TR_MORE_GAMES, 3, L::CASE_UP, false, false},
        {"copiebase_button_back82copy_3270", L::IDS_TR_MORE_GAMES, 3, L::CASE_UP, true, false},
        {"copiebase_button_back5_606", L::IDS_TR_REPLAY, 2, L::CASE_UP, false, false},
        {"copiebase_button_back8copy_3271", L::IDS_TR_REPLAY, 2, L::CASE_UP, true, false},
        {"copiebase_button_back6_897", L::IDS_TR_TRY_AGAIN, 3, L::CASE_UP, false, false},
        {"copiebase_button_back72_1464", L::IDS_TR_NEXT, 2, L::CASE_UP, false, false},
        {"copiebase_button_back83copy_3396", L::IDS_TR_NEXT, 2, L::CASE_UP, true, false},
        {"copiebase_button_back84_1915", L::IDS_TR_DONE, 2, L::CASE_UP, false, false},
        {"copiebase_button_back84copy_3397", L::IDS_TR_DONE, 2, L::CASE_UP, true, false},
        {"_353252323_607", L::IDS_TR_TAP, 2, L::CASE_UP, true, false},
        {"hnmnmnnjhcopy_731", L::IDS_TR_CHOOSE_RECIPE, 3, L::CASE_UP, false, true},
    }};
    return rows;
}

const std::array<LabelRow, 5>& dialogLabelRows() {
    static const std::array<LabelRow, 5> rows{{
        {"resume_gui_5201", L::IDS_TR_RESUME_THE_GAME, 1, L::CASE_UP_FIRST, false, false, "resume", false},
        {"ok_button_5202", L::IDS_TR_OK, 1, L::CASE_UP, false, false, "ok", false},
        {"exit_container_5204", L::IDS_TR_EXIT_THE_GAME, 1, L::CASE_UP_FIRST, false, false, "exit", false},
        {"exit_yes_5205", L::IDS_TR_YES, 1, L::CASE_UP, false, false, "yes", false},
        {"exit_no_5206", L::IDS_TR_NO, 1, L::CASE_UP, false, false, "no", false},
    }};
    return rows;
}

// Only a reference to the row is kept, so the row must outlive the clip; the static tables do.
LabelClip::LabelClip(std::shared_ptr<const stage::Timeline> timeline, const LabelRow& row)
    : Clip(std::move(timeline)), row_(row) {}

void LabelClip::init() {
    // The script is stored in the clip itself, so a weak pointer avoids a cycle that would keep
    // the clip alive.
    addFrameScript(1, [weak = weak_from_this()] {
        if (auto me = std::static_pointer_cast<LabelClip>(weak.lock())) me->firstFrame();
    });
}

void LabelClip::firstFrame() {
    stop();
    stage::Stage* s = stage::stageOf(this);
    if (!s) {
        // Made ahead of its first showing (the leave dialog, built at the start): fitting its text waits
        // until it joins the stage, so the game's start does not measure what nobody sees yet.
        on(stage::events::ADDED_TO_STAGE, selfAs<LabelClip>(), &LabelClip::joined);
        return;
    }
    // For example, "base_button_back_2578" writes here at once, while "_353252323_607" waits
    // kDelayMs.
    if (!row_.delayed) {
        write();
        return;
    }
    s->scheduler().delay(
        kDelayMs,
        [weak = weak_from_this()] {
            if (auto me = std::static_pointer_cast<LabelClip>(weak.lock())) me->write();
        },
        weak_from_this());
}

void LabelClip::joined(stage::Event&) {
    if (!onStage()) return;
    // Removed before writing, so taking the clip off the stage and adding it again does not repeat
    // the write.
    off(stage::events::ADDED_TO_STAGE, this, &LabelClip::joined);
    write();
}

void LabelClip::write() {
    // The root clip is the Mainclass above this clip; a label shown outside the game (a tool, a test) falls
    // back to the game string table itself, which is what the root's locTx writes with anyway.
    Mainclass* root = nullptr;
    // The climb does not stop at the first match: the outermost Mainclass wins, and top ends as
    // the highest ancestor, or this clip if it has no parent.
    stage::DisplayObject* top = this;
    for (stage::Container* p = parent(); p; p = p->parent()) {
        top = p;
        if (auto* m = dynamic_cast<Mainclass*>(p)) root = m;
    }
    const auto run = [&] {
        auto txt = childAs<stage::TextField>(row_.field);
        // A missing field is logged, not thrown, so the button mode below is still set.
        if (!txt) {
            stage::log(std::string("[LabelClip] ") + row_.symbol + ": no text field '" + row_.field + "'");
            return;
        }
        if (root && root->locTx) {
            root->locTx(txt, row_.textId, row_.maxLines, true, row_.caseOption);
        } else {
            L::instance().locText(txt, row_.textId, row_.maxLines, true, row_.caseOption);
        }
    };
    if (row_.ignoreErrors) {
        try {
            run();
        } catch (const std::exception&) {
            // Dropped on purpose: the title stays as drawn and the clip still takes the pointer.
        }
    } else {
        // An exception here leaves write() before the button mode is set.
        run();
    }
    if (!row_.setsRootButtonMode) return;
    stage::DisplayObject* target = root ? static_cast<stage::DisplayObject*>(root) : top;
    target->setMouseEnabled(true);
    target->setButtonMode(true);
}

void registerLabelClips(stage::ClassRegistry& registry) {
    const auto bind = [&registry](const LabelRow& row) {
        registry.registerClass(row.symbol,
                               [&row](std::shared_ptr<const stage::Timeline> t, const std::string&) {
                                   return stage::DisplayObject::create<LabelClip>(std::move(t), row);
                               });
    };
    for (const LabelRow& row : labelRows()) bind(row);
    for (const LabelRow& row : dialogLabelRows()) bind(row);
    registry.registerClass(
        "LanguagesComboBox_45", [](std::shared_ptr<const stage::Timeline> t, const std::string&) {
            return stage::DisplayObject::create<localization::LanguagesComboBox_45>(std::move(t));
        });
}

}  // namespace shell
