/*
 * Turns one call message into one answer string. Dispatch checks the nesting depth, parses the
 * JSON and reads the id, then Serve finds the named operation in a fixed table and checks that
 * "args" is an array or absent. Each handler reads its arguments through ArgumentReader, calls the
 * matching App method and appends its result straight into the answer after "result":. A failure
 * at any stage, a thrown exception included, becomes an error answer carrying the same id text. A
 * send with an exchangeId keeps its response in App, and a later DBBatch takes it to fill a
 * statement argument.
 */
#include "bridge/dispatch.h"

#include <array>
#include <exception>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "bridge/argument_reader.h"
#include "bridge/json_depth.h"
#include "bridge/json_writer.h"
#include "bridge/result_encoding.h"
#include "bridge/row_json_sink.h"

namespace lumotern::bridge {
namespace {

using nlohmann::json;

// Each handler validates its arguments, runs the operation and appends the encoded result.
using Handler = Status (*)(app::App& app, json& args, std::string& out);

// DBSelect and DBExecute take the same two parameters.
struct StoreCall {
    std::string query;
    database::Arguments arguments;
};

// The count is checked before either argument is read, and each argument is read only once because
// the reader moves texts out of args.
Result<StoreCall> ReadStoreCall(std::string_view op, json& args) {
    ArgumentReader reader(op, args, {"query", "args"});
    if (auto ok = reader.CheckCount(); !ok) return std::unexpected(ok.error());
    auto query = reader.Text(0);
    if (!query) return std::unexpected(query.error());
    auto arguments = reader.StoreArguments(1);
    if (!arguments) return std::unexpected(arguments.error());
    return StoreCall{std::move(*query), std::move(*arguments)};
}

Status SelectRows(app::App& app, json& args, std::string& out) {
    auto call = ReadStoreCall("DBSelect", args);
    if (!call) return std::unexpected(call.error());
    // Written while the rows are read; on a failure the caller answers with the error instead.
    RowJsonSink rows(out);
    if (auto selected = app.DBSelectEach(call->query, std::move(call->arguments), rows); !selected) return selected;
    // Reached only when the select succeeded, so the array is closed only in an answer that is
    // kept.
    rows.Finish();
    return {};
}

Status ExecuteStatement(app::App& app, json& args, std::string& out) {
    auto call = ReadStoreCall("DBExecute", args);
    if (!call) return std::unexpected(call.error());
    if (auto done = app.DBExecute(call->query, std::move(call->arguments)); !done) return done;
    // A successful statement answers with a JSON null result.
    out += "null";
    return {};
}

Status ExecuteBatch(app::App& app, json& args, std::string& out) {
    ArgumentReader reader("DBBatch", args, {"statements"});
    if (auto ok = reader.CheckCount(); !ok) return ok;
    auto batch = reader.StatementList(0);
    if (!batch) return std::unexpected(batch.error());
    // Every kept response is fetched before the batch runs; if one is missing, the responses
    // listed before it have already been passed to TakeKeptResponse and the batch never runs.
    for (const KeptResponseArgument& kept : batch->kept_responses) {
        auto response = app.TakeKeptResponse(kept.exchange_id);
        if (!response) return Fail(fmt::format("DBBatch: no response kept for exchange \"{}\"", kept.exchange_id));
        // The same text the send answered with, so what is stored reads back as what was shown.
        std::string text;
        AppendHttpResponse(text, *response);
        // The indexes come from StatementList, which turns the call's 1-based position into an
        // index: "argument": 2 replaces args[1] of that statement.
        batch->statements[kept.statement].args[kept.argument] = std::move(text);
    }
    if (auto done = app.DBBatch(std::move(batch->statements)); !done) return done;
    out += "null";
    return {};
}

Status SendHttpRequest(app::App& app, json& args, std::string& out) {
    ArgumentReader reader("MakeHttpRequest", args, {"method", "url", "headers", "body", "bodyType", "options"});
    // Only the last of the six parameters, options, may be left out; it then stays
    // default-constructed.
    if (auto ok = reader.CheckCount(/*optional=*/1); !ok) return ok;
    auto method = reader.Text(0);
    if (!method) return std::unexpected(method.error());
    auto url = reader.Text(1);
    if (!url) return std::unexpected(url.error());
    auto headers = reader.HeaderMap(2);
    if (!headers) return std::unexpected(headers.error());
    auto body = reader.Text(3);
    if (!body) return std::unexpected(body.error());
    auto body_type = reader.Text(4);
    if (!body_type) return std::unexpected(body_type.error());
    httpclient::ExchangeOptions options;
    if (reader.Has(5)) {
        auto given = reader.ExchangeOptions(5);
        if (!given) return std::unexpected(given.error());
        options = std::move(*given);
    }
    auto response = app.MakeHttpRequest(*method, *url, *headers, *body, *body_type, options);
    if (!response) return std::unexpected(response.error());
    // The answer is written before the response is moved into App's keep, since a moved-from
    // response can no longer be encoded; an empty exchange id keeps nothing.
    AppendHttpResponse(out, *response);
    if (!options.exchange_id.empty()) app.KeepResponse(options.exchange_id, std::move(*response));
    return {};
}

Status CancelExchange(app::App& app, json& args, std::string& out) {
    ArgumentReader reader("CancelHttpRequest", args, {"exchangeId"});
    if (auto ok = reader.CheckCount(); !ok) return ok;
    auto id = reader.Text(0);
    if (!id) return std::unexpected(id.error());
    // The answer is null once the cancel call returns.
    app.CancelHttpRequest(*id);
    out += "null";
    return {};
}

Status ChooseFile(app::App& app, json& args, std::string& out) {
    // Takes no parameters, so any argument fails the count check.
    ArgumentReader reader("OpenFileDialog", args, {});
    if (auto ok = reader.CheckCount(); !ok) return ok;
    auto path = app.OpenFileDialog();
    if (!path) return std::unexpected(path.error());
    AppendJsonString(out, *path);
    return {};
}

// Looked up by FindHandler with an exact, case-sensitive comparison in table order; a new
// operation needs an entry here and a larger array size.
constexpr std::array<std::pair<std::string_view, Handler>, 6> kOperations{{
    {"DBSelect", SelectRows},
    {"DBExecute", ExecuteStatement},
    {"DBBatch", ExecuteBatch},
    {"MakeHttpRequest", SendHttpRequest},
    {"CancelHttpRequest", CancelExchange},
    {"OpenFileDialog", ChooseFile},
}};

Handler FindHandler(std::string_view op) {
    for (const auto& [name, handler] : kOperations) {
        if (name == op) return handler;
    }
    return nullptr;
}

// id_json is already JSON text, the dumped id or "null", so it is inserted as it stands; only the
// message is escaped.
std::string ErrorAnswer(std::string_view id_json, std::string_view message) {
    std::string answer = "{\"id\":";
    answer += id_json;
    answer += ",\"error\":";
    AppendJsonString(answer, message);
    answer += '}';
    return answer;
}

std::string Serve(app::App& app, json& message, const std::string& id_json) {
    const auto op = message.find("op");
    if (op == message.end() || !op->is_string()) return ErrorAnswer(id_json, "invalid call: \"op\" must be a string");
    const auto& name = op->get_ref<const std::string&>();
    const Handler handler = FindHandler(name);
    if (handler == nullptr) return ErrorAnswer(id_json, fmt::format("unknown operation \"{}\"", name));

    // An absent or null "args" is served as an empty array, so an operation without parameters can
    // be called without it.
    json no_arguments = json::array();
    const auto args = message.find("args");
    const bool has_args = args != message.end() && !args->is_null();
    if (has_args && !args->is_array()) return ErrorAnswer(id_json, "invalid call: \"args\" must be an array");

    // The prefix is written before the handler runs so that the result is appended in place, never
    // copied.
    std::string answer = "{\"id\":";
    answer += id_json;
    answer += ",\"result\":";
    if (auto done = handler(app, has_args ? *args : no_arguments, answer); !done) {
        // The partly written answer is dropped and a fresh error answer is built.
        return ErrorAnswer(id_json, done.error().message);
    }
    answer += '}';
    return answer;
}

}  // namespace

std::string Dispatch(app::App& app, std::string_view message_json) {
    // The depth is measured on the raw text because parsing is what must not recurse too deeply.
    if (JsonNestingDepth(message_json) > kMaxJsonNesting) {
        return ErrorAnswer("null", fmt::format("invalid call: nested deeper than {} levels", kMaxJsonNesting));
    }
    // With exceptions off, a syntax error gives a discarded value instead of throwing.
    json message = json::parse(message_json, nullptr, /*allow_exceptions=*/false);
    if (message.is_discarded() || !message.is_object()) {
        return ErrorAnswer("null", "invalid call: not a JSON object");
    }
    const auto id = message.find("id");
    // The id is echoed in the JSON form it came in, so 7 is answered as 7 and "7" as "7"; a
    // message without an id is answered with a null id.
    const std::string id_json = id == message.end() ? "null" : id->dump();
    try {
        return Serve(app, message, id_json);
    } catch (const std::exception& fault) {
        // An answer is owed for every call, even when an operation faults.
        return ErrorAnswer(id_json, fmt::format("internal error: {}", fault.what()));
    }
}

}  // namespace lumotern::bridge
