// Recipe 1's rows of the shared templates, by class name (for its table and for tests), and the registration
// of one template's steps at a time (tests bind the real steps of one template over stubs).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "stage/content/class_registry.h"
#include "steps/bite_mask.h"
#include "steps/bowl_step.h"
#include "steps/context.h"
#include "steps/cup_tray_step.h"
#include "steps/drag_step.h"
#include "steps/eat_step.h"
#include "steps/gestures.h"
#include "steps/oven_step.h"
#include "steps/scoop_step.h"
#include "steps/shop_step.h"

namespace kessa {

// Recipe 1 writes its rows in the shared templates' terms.
using steps::BasketSlide;
using steps::BiteMask;
using steps::BowlRow;
using steps::BowlStep;
using steps::cupTrayProgressTable;
using steps::CupTrayRow;
using steps::CupTrayStep;
using steps::DragStep;
using steps::EatPanel;
using steps::EatRow;
using steps::EatStep;
using steps::GroupChange;
using steps::HoldToMix;
using steps::ItemKind;
using steps::kProgressStage;
using steps::OvenRow;
using steps::OvenStep;
using steps::ScoopForm;
using steps::ScoopRow;
using steps::ScoopStep;
using steps::ShakeLatches;
using steps::ShopEntry;
using steps::ShopRow;
using steps::ShopStep;
using steps::SkeletonRow;
using steps::Slide;
using steps::TiltMove;

const std::vector<std::pair<std::string, const steps::BowlRow*>>& bowlRows();
const std::vector<std::pair<std::string, const steps::CupTrayRow*>>& cupTrayRows();
const std::vector<std::pair<std::string, const steps::EatRow*>>& eatRows();
const std::vector<std::pair<std::string, const steps::OvenRow*>>& ovenRows();
const std::vector<std::pair<std::string, const steps::ScoopRow*>>& scoopRows();
const std::vector<std::pair<std::string, const steps::ShopRow*>>& shopRows();

// The bowl steps (kessa.level6 .. level10) with every step that follows them in recipe 1.
void registerBowlSteps(stage::ClassRegistry& registry, steps::Context& context);
void registerCupTraySteps(stage::ClassRegistry& registry, steps::Context& context);
void registerEatSteps(stage::ClassRegistry& registry, steps::Context& context);
void registerOvenSteps(stage::ClassRegistry& registry, steps::Context& context);
void registerScoopSteps(stage::ClassRegistry& registry, steps::Context& context);

}  // namespace kessa
