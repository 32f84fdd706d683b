// The table of a recipe baked in paper cups from the shared templates alone: shopping list, cup tray,
// first-form bowl, scoop, oven, piping cone and decorate-and-eat, whose gesture overlay shows the tilt on
// frame 1, the shake on 2 and hold to mix on 3 to 11; and what those recipes' rows share. Such a recipe's
// folder holds only its rows.
#pragma once

#include <string>
#include <vector>

#include "steps/bowl_rows.h"
#include "steps/bowl_step.h"
#include "steps/cone_step.h"
#include "steps/cup_tray_step.h"
#include "steps/eat_step.h"
#include "steps/oven_step.h"
#include "steps/recipe_table.h"
#include "steps/scoop_step.h"
#include "steps/shop_step.h"

namespace steps {

// The recipe's rows of each of those templates.
struct CupcakeRows {
    const Rows<ShopRow>& shop;
    const Rows<CupTrayRow>& cupTray;
    const BowlRows& bowl;
    const Rows<ScoopRow>& scoop;
    const Rows<OvenRow>& oven;
    const Rows<ConeRow>& cone;
    const Rows<EatRow>& eat;
};

// The templates bound to those rows with the props they bring, and the overlay's demonstrations.
RecipeTable cupcakeTable(int number, std::string package, const CupcakeRows& rows);

// Their shopping list, for a row to start from: one basket, taps without a click, the tiles 1000 ms after the
// last buy and the step end 1000 ms after them. Products, entries and pages are the row's own.
ShopRow cupcakeShop();

// Their bowl of five poured items and the mixer, slid in two at a time (steps/bowl_rows.h) from the six
// places `at` in item order, the third opened while held, mixing to `endFrame`.
BowlRow cupcakeBatterBowl(const std::vector<stage::Point>& at, int endFrame);

}  // namespace steps
