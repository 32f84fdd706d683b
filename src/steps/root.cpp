/*
 * Casts the root that the props lookup finds to Root.
 */
#include "steps/root.h"

#include "props/prop.h"

namespace steps {

Root* rootOf(const stage::DisplayObject& obj) { return dynamic_cast<Root*>(props::rootOf(obj).get()); }

}  // namespace steps
