// Recipe 1's shopping-list step (`kessa.level1`) and knife steps (`kessa.level2`, `kessa.level5`), with the
// small props they and later steps stand on.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "kessa/knife_step.h"
#include "kessa/rows.h"
#include "stage/content/class_registry.h"
#include "steps/context.h"
#include "steps/shop_step.h"

namespace kessa {

const std::vector<std::pair<std::string, const KnifeRow*>>& knifeRows();
const std::vector<std::pair<std::string, const ShopRow*>>& shopRows();

void registerListAndKnifeSteps(stage::ClassRegistry& registry, steps::Context& context);

}  // namespace kessa
