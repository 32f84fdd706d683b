// A recipe's table: its number (whose step end the root runs), its package (class names
// "<package>.level<lev>") and one line per step class binding it to a template and a row, with the props its
// content binds. A recipe's folder holds one; src/game/ registers it with one line.
//
//   const steps::RecipeTable& table() {
//       static const steps::RecipeTable t{.number = K, .package = "<package>",
//                                         .steps = {steps::bind<OvenStep>("<package>.level3", kOven3), ...}};
//       return t;
//   }
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "props/registry.h"
#include "stage/clip.h"
#include "stage/content/class_registry.h"
#include "steps/context.h"
#include "steps/gesture_demo.h"

namespace steps {

// Makes the step of a class name from its symbol's timeline.
using StepFactory = std::function<stage::ClipPtr(std::shared_ptr<const stage::Timeline>, Context&)>;

// A template's rows by class name; each row lives as long as the game.
template <class Row>
using Rows = std::vector<std::pair<std::string, const Row*>>;

// A recipe's rows from their values, kept for the game's life:
// `static const auto kRows = steps::rows<ShopRow>({{"<package>.level1", level1()}});`
template <class Row>
Rows<Row> rows(std::vector<std::pair<std::string, Row>> named) {
    static std::deque<Row> kept;  // a deque's elements stay where they are as it grows
    Rows<Row> out;
    for (auto& [name, row] : named) {
        kept.push_back(std::move(row));
        out.emplace_back(std::move(name), &kept.back());
    }
    return out;
}

// The same by step number: the class names are "<package>.level<lev>".
template <class Row>
Rows<Row> rows(const std::string& package, std::vector<std::pair<int, Row>> byLev) {
    std::vector<std::pair<std::string, Row>> named;
    for (auto& [lev, row] : byLev)
        named.emplace_back(package + ".level" + std::to_string(lev), std::move(row));
    return rows<Row>(std::move(named));
}

struct StepBinding {
    std::string className;
    StepFactory make;
};

// A template's step made with its row; the row lives as long as the game.
template <class Step, class Row>
StepBinding bind(std::string className, const Row& row) {
    return {className, [row = &row, className](std::shared_ptr<const stage::Timeline> tl, Context& context) {
                return stage::DisplayObject::create<Step>(std::move(tl), context, *row, className);
            }};
}

// Every (class name, row) pair of a template's rows.
template <class Step, class Row>
void bindRows(std::vector<StepBinding>& into, const Rows<Row>& rows) {
    for (const auto& [name, row] : rows) into.push_back(bind<Step>(name, *row));
}

struct RecipeTable {
    int number = 0;
    std::string package;
    std::vector<StepBinding> steps;
    props::RecipeProps props;
    // The gesture demonstrations of the recipe's overlay frames (steps/gesture_demo.h).
    Demos demos;

    // Binds each template to its rows, with the props those rows bring (a template whose rows bring some
    // offers `props::RecipeProps rowProps(const Rows<Row>&)` beside its row type):
    //   t.add<OvenStep, BowlStep>(ovenRows(), bowlRows());
    template <class... Steps, class... Row>
    void add(const Rows<Row>&... rows) {
        static_assert(sizeof...(Steps) == sizeof...(Row), "one list of rows per template");
        (addRows<Steps>(rows), ...);
    }
    void addProps(const props::RecipeProps& more);

  private:
    template <class Step, class Row>
    void addRows(const Rows<Row>& rows) {
        bindRows<Step>(steps, rows);
        if constexpr (requires { rowProps(rows); }) addProps(rowProps(rows));
    }
};

// Binds the props every recipe shares, once for the game and before any recipe: the prop families and the
// templates' own props (the piping cone's progress clip).
void registerSharedProps(stage::ClassRegistry& registry);
// Binds the recipe's steps and its own props.
void registerRecipe(stage::ClassRegistry& registry, Context& context, const RecipeTable& recipe);
// Binds only these steps of recipe `recipe` (a test binds the real steps of one template over stubs).
void registerSteps(stage::ClassRegistry& registry, Context& context, const std::vector<StepBinding>& steps,
                   int recipe, const Demos& demos = {});

// Binds a template's rows: the registration loop every template shares.
template <class Step, class Row>
void registerRows(stage::ClassRegistry& registry, Context& context, const Rows<Row>& rows, int recipe) {
    std::vector<StepBinding> bindings;
    bindRows<Step>(bindings, rows);
    registerSteps(registry, context, bindings, recipe);
}

}  // namespace steps
