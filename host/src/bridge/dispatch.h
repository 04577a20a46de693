#pragma once

#include <string>
#include <string_view>

#include "app/app.h"

namespace lumotern::bridge {

// Serves one call message {"id", "op", "args"} and returns the answer text:
// {"id": ..., "result": ...} or {"id": ..., "error": "message"}. Never throws; every message,
// malformed ones included, gets an answer. Safe to call from many threads at once.
// Window operations are not in this table: the desktop shell answers those itself.
std::string Dispatch(app::App& app, std::string_view message_json);

}  // namespace lumotern::bridge
