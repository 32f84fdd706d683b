// The query of the consent callback: every global value but `int_from_menu` as name=value pairs joined by
// "&". Names and values are percent-encoded as UTF-8 (letters, digits and "-._~" kept), so the plain values
// of today's scripts go out byte for byte as before and a value can never add a pair or end the query.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "com/privacy/script_value.h"

namespace com::privacy {

std::string consentQuery(const std::map<std::string, ScriptValue>& values);
// <host>/consent.php, with "?" and the query when there are values.
std::string consentCallbackUrl(const std::string& host, const std::map<std::string, ScriptValue>& values);

}  // namespace com::privacy
