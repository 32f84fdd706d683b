/*
 * Keeps two maps from names to members, one of callable operations and one of typed pointers to
 * fields, and serves calls, reads and writes through them. Exposing a member fills a map, and a
 * call, read or write that misses is logged with the caller's `who` and answered with a default.
 * Reads and writes each go through one template that visits the pointer's variant and converts
 * between bool, int and double. The table owns no field, so the variables must outlive every
 * access made through it.
 */
#include "stage/members.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "stage/log.h"

namespace stage {
namespace {

void logUnknown(const std::string& who, const std::string& name) {
    log("[members] " + who + ": no member '" + name + "'");
}

}  // namespace

void MemberTable::exposeOp(const std::string& name, std::function<void()> op) {
    // The wrapper itself is never empty, so a name exposed with an empty `op` still counts as
    // known: calling it does nothing and returns true.
    ops_[name] = [op = std::move(op)](const Value&) {
        if (op) op();
    };
}

void MemberTable::exposeOp1(const std::string& name, Op op) { ops_[name] = std::move(op); }
void MemberTable::exposeInt(const std::string& name, int* field) {
    // A null pointer is skipped, so the name stays unknown or keeps the field it had; exposing a
    // name again replaces the earlier pointer.
    if (field) fields_[name] = field;
}
void MemberTable::exposeBool(const std::string& name, bool* field) {
    if (field) fields_[name] = field;
}
void MemberTable::exposeDouble(const std::string& name, double* field) {
    if (field) fields_[name] = field;
}

void MemberTable::exposeFields(std::initializer_list<std::pair<const char*, Field>> fields) {
    for (const auto& [name, field] : fields) {
        if (std::visit([](auto* p) { return p != nullptr; }, field)) fields_[name] = field;
    }
}

bool MemberTable::hasOp(const std::string& name) const { return ops_.count(name) != 0; }
bool MemberTable::hasField(const std::string& name) const { return fields_.count(name) != 0; }

bool MemberTable::call(const std::string& who, const std::string& name, const Value& arg) const {
    const auto it = ops_.find(name);
    // An empty function stored by exposeOp1 is treated as unknown, because invoking an empty
    // std::function throws.
    if (it == ops_.end() || !it->second) {
        logUnknown(who, name);
        return false;
    }
    it->second(arg);
    return true;
}

std::function<void()> MemberTable::op(const std::string& who, const std::string& name) const {
    const auto it = ops_.find(name);
    if (it == ops_.end() || !it->second) {
        logUnknown(who, name);
        return {};
    }
    // The callable holds its own copy of the operation, so it does not need the table afterwards,
    // but whatever the operation captured must still be alive.
    return [fn = it->second] { fn(Value{}); };
}

// Fields of another numeric type are converted, as the game's untyped reads of them expect.
namespace {
// The field of that name, or nullptr (logged).
template <class Fields>
const typename Fields::mapped_type* findField(const Fields& fields, const std::string& who,
                                              const std::string& name) {
    const auto it = fields.find(name);
    if (it == fields.end()) {
        logUnknown(who, name);
        return nullptr;
    }
    return &it->second;
}

// Leaves `out` untouched when the name is unknown, which is how the getters' initial values become
// their defaults.
template <class T, class Fields>
bool readField(const Fields& fields, const std::string& who, const std::string& name, T& out) {
    const auto* field = findField(fields, who, name);
    if (!field) return false;
    std::visit(
        [&](auto* p) {
            // Any nonzero number reads as true, so 0.5 gives true, while reading 2.9 as an int
            // drops the fraction and gives 2.
            if constexpr (std::is_same_v<T, bool>)
                out = *p != 0;
            else
                out = static_cast<T>(*p);
        },
        *field);
    return true;
}

template <class T, class Fields>
bool writeField(const Fields& fields, const std::string& who, const std::string& name, T v) {
    const auto* field = findField(fields, who, name);
    if (!field) return false;
    std::visit(
        [&](auto* p) {
            using F = std::remove_pointer_t<decltype(p)>;
            // The field's own type decides the conversion. NaN and infinity have no int value, so
            // they are stored as 0; -2.7 is cut towards zero to -2.
            if constexpr (std::is_same_v<F, bool>)
                *p = v != 0;
            else if constexpr (std::is_same_v<F, int> && std::is_floating_point_v<T>)
                *p = std::isfinite(v) ? static_cast<int>(v) : 0;
            else
                *p = static_cast<F>(v);
        },
        *field);
    return true;
}
}  // namespace

int MemberTable::getInt(const std::string& who, const std::string& name) const {
    int v = 0;
    readField(fields_, who, name, v);
    return v;
}

bool MemberTable::getBool(const std::string& who, const std::string& name) const {
    bool v = false;
    readField(fields_, who, name, v);
    return v;
}

double MemberTable::getDouble(const std::string& who, const std::string& name) const {
    double v = 0;
    readField(fields_, who, name, v);
    return v;
}

// Const although it writes: the variable behind the pointer changes, not the table.
bool MemberTable::setInt(const std::string& who, const std::string& name, int v) const {
    return writeField(fields_, who, name, v);
}
bool MemberTable::setBool(const std::string& who, const std::string& name, bool v) const {
    return writeField(fields_, who, name, v);
}
bool MemberTable::setDouble(const std::string& who, const std::string& name, double v) const {
    return writeField(fields_, who, name, v);
}

// Each map is already in order, but the two lists joined are not, hence the sort. A name exposed
// as both operation and field appears twice.
std::vector<std::string> MemberTable::names() const {
    std::vector<std::string> out;
    for (const auto& [n, o] : ops_) out.push_back(n);
    for (const auto& [n, f] : fields_) out.push_back(n);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace stage
