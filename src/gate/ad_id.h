// The device's advertising identifier, asked for once per pass of the gate's identifier step. On iOS the
// tracking prompt is shown only when the popup script allows it. Every request ends in exactly one
// IDFA_RECEIVED, with `id` and `trackingEnabled` holding the result.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "gate/gate_step.h"

namespace gate {

// One per run (instance(), exists(), reset() and events() come with GateStep).
class AdId : public GateStep<AdId> {
  public:
    static constexpr const char* IDFA_RECEIVED = "IDFA_RECEIVED";

    struct InitTag {};
    static void init(InitTag = {});

    explicit AdId(Token) { stop(); }
    std::string className() const override { return "AdId"; }

    void loadIDFA();
    const std::optional<std::string>& id() const { return id_; }
    // True when tracking is NOT allowed: limited ad tracking, a refusal, or no identifier.
    bool trackingEnabled() const { return trackingEnabled_; }

  private:
    void noIdentifier(uint64_t request, const char* why);
    void report(uint64_t request);

    std::optional<std::string> id_;
    bool trackingEnabled_ = false;
    uint64_t request_ = 0;
    uint64_t reported_ = 0;
    bool completionSet_ = false;
};

}  // namespace gate
