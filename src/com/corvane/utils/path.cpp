/*
 * Joins the base, given its closing slash once in the constructor, with percent-encoded routes,
 * picture names and parameter values.
 */
#include "com/corvane/utils/path.h"

#include "base/percent_encode.h"

namespace com::corvane {

Path::Path(std::string base) : base_(std::move(base)) {
    if (base_.empty() || base_.back() != '/') base_ += '/';
}

std::string Path::url() const { return base_ + "index.php?r="; }

std::string Path::icon(std::string_view name) const {
    return base_ + "images/uploads/" + base::percentEncode(name, "/");
}

std::string Path::route(std::string_view route, const std::vector<Param>& params) const {
    std::string out = url() + base::percentEncode(route, "/");
    for (const Param& p : params) {
        out += '&';
        // Names go in unencoded, so callers pass plain query names.
        out += p.name;
        out += '=';
        // An empty value gives "name=", unlike a missing one.
        out += p.value ? base::percentEncode(*p.value, ",") : std::string("null");
    }
    return out;
}

}  // namespace com::corvane
