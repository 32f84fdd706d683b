// What the game's string table and the kit's share: the file of each of the 27 entries, and the one table of
// the run.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "localization/loc_environment.h"
#include "stage/log.h"

namespace localization {

// The bytes of the string-table file `name` in `dir` (also found with a ".txt" ending); a missing file is
// logged and gives no bytes, so its language shows the reserve's texts.
std::string readStringFile(const std::filesystem::path& dir, const std::string& name);

// The single table of type T for the run: built on first use with the environment last set up.
template <class T>
class SingleTable {
  public:
    static T& get() {
        Slot& s = slot();
        if (!s.table) {
            if (!s.configured)
                stage::log("[" + std::string(T::kTableName) + "] built without setup: no storage");
            s.table = std::make_unique<T>(s.env);
        }
        return *s.table;
    }
    // The environment of the next table; drops the table built before (a new game in the same process).
    static void setup(LocEnvironment env) {
        Slot& s = slot();
        s.table.reset();
        s.env = std::move(env);
        s.configured = true;
    }
    static bool built() { return slot().table != nullptr; }
    // Forgets the table and its environment (the storage it pointed at may be gone).
    static void reset() { slot() = Slot{}; }

  private:
    struct Slot {
        LocEnvironment env;
        bool configured = false;
        std::unique_ptr<T> table;
    };
    static Slot& slot() {
        static Slot s;
        return s;
    }
};

}  // namespace localization
