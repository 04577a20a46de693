// Call messages of any JSON through the bridge's argument reading and dispatch, against a real
// store. Every message must get one well-formed answer carrying its id.
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "app/app.h"
#include "app/window_shell.h"
#include "bridge/dispatch.h"
#include "fuzz_target.h"
#include "scratch_dir.h"

namespace lumotern::fuzz {
namespace {

using nlohmann::json;

app::App& Host() {
    static app::HeadlessShell shell;
    static const std::unique_ptr<app::App> host = [] {
        setenv("LUMOTERN_DB_PATH", (ScratchDir() + "/bridge.db").c_str(), 1);
        auto made = std::make_unique<app::App>(shell);
        made->startup();
        made->WaitForStartup();
        return made;
    }();
    return *host;
}

// The fuzzer must not reach real services: every HTTP call goes to a closed local port, with the
// rest of its arguments as fuzzed. URL handling has a target of its own.
std::string PinHttpTarget(std::string_view message) {
    json call = json::parse(message, nullptr, /*allow_exceptions=*/false);
    if (!call.is_object()) return std::string(message);
    const auto op = call.find("op");
    const auto args = call.find("args");
    if (op == call.end() || *op != "MakeHttpRequest" || args == call.end() || !args->is_array() || args->size() < 2 ||
        !(*args)[1].is_string()) {
        return std::string(message);
    }
    (*args)[1] = "http://127.0.0.1:1/";
    return call.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

void FuzzBridgeDispatch(std::string_view input) {
    const std::string message = PinHttpTarget(input);
    const std::string answer = bridge::Dispatch(Host(), message);
    const json parsed = json::parse(answer, nullptr, /*allow_exceptions=*/false);
    Check(parsed.is_object() && parsed.contains("id"), "answer is an object with an id", answer);
    Check(parsed.contains("result") != parsed.contains("error"), "answer holds a result or an error", answer);
    Check(parsed.size() == 2, "answer has two members", answer);
    if (parsed.contains("error")) Check(parsed["error"].is_string(), "error is a text", answer);
}

}  // namespace lumotern::fuzz
