// Members by name: what a class exposes so that content and props can reach it at call time
// ("tweenfun", "MMvar", "cupcount"). An unknown name is logged and answered with a default, never a crash.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace stage {

class DisplayObject;

// An argument or a field value passed by name.
using Value = std::variant<std::monostate, bool, int, double, std::string, std::shared_ptr<DisplayObject>>;

class MemberTable {
  public:
    using Op = std::function<void(const Value&)>;

    // Operations with no argument or one argument (the argument of a no-argument operation is ignored).
    void exposeOp(const std::string& name, std::function<void()> op);
    void exposeOp1(const std::string& name, Op op);
    // Fields, read and written through the given reference; the owner keeps the variable.
    void exposeInt(const std::string& name, int* field);
    void exposeBool(const std::string& name, bool* field);
    void exposeDouble(const std::string& name, double* field);

    // The same as tables, for a class that exposes many:
    //   m.exposeOps(this, {{"startfun", &Oven::startfun}, {"finalfun", &Oven::finalfun}});
    //   m.exposeFields({{"str", &str}, {"MMvar", &MMvar}});
    using Field = std::variant<int*, bool*, double*>;
    template <class T>
    void exposeOps(T* self, std::initializer_list<std::pair<const char*, void (T::*)()>> ops) {
        for (const auto& entry : ops) {
            auto op = entry.second;  // a plain copy: structured bindings cannot be captured everywhere
            exposeOp(entry.first, [self, op] { (self->*op)(); });
        }
    }
    void exposeFields(std::initializer_list<std::pair<const char*, Field>> fields);

    bool hasOp(const std::string& name) const;
    bool hasField(const std::string& name) const;

    // Each logs "[members] <class>: no member '<name>'" when the name is unknown. `who` names the class.
    bool call(const std::string& who, const std::string& name, const Value& arg = {}) const;
    std::function<void()> op(const std::string& who, const std::string& name) const;  // empty when unknown
    int getInt(const std::string& who, const std::string& name) const;                // 0 when unknown
    bool getBool(const std::string& who, const std::string& name) const;              // false when unknown
    double getDouble(const std::string& who, const std::string& name) const;
    bool setInt(const std::string& who, const std::string& name, int v) const;
    bool setBool(const std::string& who, const std::string& name, bool v) const;
    bool setDouble(const std::string& who, const std::string& name, double v) const;

    std::vector<std::string> names() const;

  private:
    std::map<std::string, Op> ops_;
    std::map<std::string, Field> fields_;
};

}  // namespace stage
