/*
 * Reads the positional JSON arguments of one bridge operation in place and builds host values from
 * them. Each reader checks a value's JSON type and returns either the host value or an error
 * naming the operation, the argument's 1-based number and its declared name. Text, the batch
 * queries and the store arguments are moved out of the JSON, so a value is meant to be read once.
 * The readers index args_ directly, so CheckCount belongs first.
 */
#include "bridge/argument_reader.h"

#include <cmath>
#include <cstdint>

#include <fmt/format.h>

namespace lumotern::bridge {
namespace {

database::Argument AsStoreArgument(nlohmann::json& value) {
    // Integers are passed to the store as doubles, so JSON 3 arrives as 3.0; floats, strings, null
    // and every other value are moved in unchanged.
    if (value.is_number_integer()) return database::Argument(value.get<double>());
    return std::move(value);
}

database::Arguments AsStoreArguments(nlohmann::json& list) {
    database::Arguments arguments;
    arguments.reserve(list.size());
    for (nlohmann::json& element : list) arguments.push_back(AsStoreArgument(element));
    return arguments;
}

}  // namespace

ArgumentReader::ArgumentReader(std::string_view op, nlohmann::json& args,
                               std::initializer_list<std::string_view> names)
    : op_(op), args_(args), names_(names) {}

Status ArgumentReader::CheckCount(std::size_t optional) const {
    // With names {query, args} and optional 1, fewest is 1: zero or three arguments give "X
    // expects 1 to 2 arguments, got 0" (or "got 3").
    const std::size_t fewest = names_.size() - optional;
    if (args_.size() >= fewest && args_.size() <= names_.size()) return {};
    const std::string expected =
        optional == 0 ? std::to_string(fewest) : fmt::format("{} to {}", fewest, names_.size());
    return Fail(fmt::format("{} expects {} argument{}, got {}", op_, expected, names_.size() == 1 ? "" : "s",
                            args_.size()));
}

std::unexpected<Error> ArgumentReader::WrongMember(std::size_t index, std::string_view name,
                                                   std::string_view expected) const {
    return Fail(fmt::format("{}: argument {} ({}) member \"{}\" must be {}, got {}", op_, index + 1, names_[index], name,
                            expected, args_[index][std::string(name)].type_name()));
}

std::unexpected<Error> ArgumentReader::WrongType(std::size_t index, std::string_view expected) const {
    return Fail(fmt::format("{}: argument {} ({}) must be {}, got {}", op_, index + 1, names_[index], expected,
                            args_[index].type_name()));
}

Result<std::string> ArgumentReader::Text(std::size_t index) const {
    nlohmann::json& value = args_[index];
    if (!value.is_string()) return WrongType(index, "a string");
    // Moving the string out avoids copying a large body; the JSON value is left moved-from.
    return std::move(value.get_ref<std::string&>());
}

Result<database::Arguments> ArgumentReader::StoreArguments(std::size_t index) const {
    nlohmann::json& value = args_[index];
    // Null is accepted as an empty argument list, the same as [].
    if (value.is_null()) return database::Arguments{};
    if (!value.is_array()) return WrongType(index, "an array");
    return AsStoreArguments(value);
}

Result<StatementBatch> ArgumentReader::StatementList(std::size_t index) const {
    nlohmann::json& value = args_[index];
    if (!value.is_array()) return WrongType(index, "an array");
    StatementBatch batch;
    std::vector<database::BatchStatement>& statements = batch.statements;
    statements.reserve(value.size());
    for (std::size_t position = 0; position < value.size(); ++position) {
        nlohmann::json& item = value[position];
        auto wrong_item = [&](std::string_view what) {
            return Fail(fmt::format("{}: argument {} ({}) item {} {}", op_, index + 1, names_[index], position + 1,
                                    what));
        };
        // Item errors name the item's 1-based position within the list.
        if (!item.is_object()) return wrong_item(fmt::format("must be an object, got {}", item.type_name()));
        const auto query = item.find("query");
        if (query == item.end() || !query->is_string()) return wrong_item("must have a string \"query\"");
        database::Arguments arguments;
        // A missing or null "args" leaves this statement with no arguments.
        if (const auto args = item.find("args"); args != item.end() && !args->is_null()) {
            if (!args->is_array()) return wrong_item(fmt::format("\"args\" must be an array, got {}", args->type_name()));
            arguments = AsStoreArguments(*args);
        }
        if (const auto kept = item.find("exchangeResponse"); kept != item.end()) {
            const auto id = kept->is_object() ? kept->find("exchangeId") : kept->end();
            const auto at = kept->is_object() ? kept->find("argument") : kept->end();
            // The lower bound is checked before the cast, so a negative number can never wrap to a
            // huge unsigned value. The upper bound is this item's own argument count: with args
            // [x, y], argument 2 is accepted, while 0 and 3 are rejected, and without args every
            // exchangeResponse fails.
            const bool usable = id != kept->end() && id->is_string() && at != kept->end() && at->is_number_integer() &&
                                at->get<std::int64_t>() >= 1 &&
                                static_cast<std::uint64_t>(at->get<std::int64_t>()) <= arguments.size();
            if (!usable) {
                return wrong_item(
                    "\"exchangeResponse\" must be an object with a string \"exchangeId\" and an \"argument\" "
                    "naming one of its arguments");
            }
            // Records the item's 0-based position, the argument converted to a 0-based index (2
            // becomes 1) and the exchange id.
            batch.kept_responses.push_back(
                {position, static_cast<std::size_t>(at->get<std::int64_t>() - 1), id->get<std::string>()});
        }
        // The query is moved out only after every check on the item has passed.
        statements.push_back({std::move(query->get_ref<std::string&>()), std::move(arguments)});
    }
    return batch;
}

Result<std::map<std::string, std::string>> ArgumentReader::HeaderMap(std::size_t index) const {
    const nlohmann::json& value = args_[index];
    std::map<std::string, std::string> headers;
    // Null gives an empty map rather than an error.
    if (value.is_null()) return headers;
    if (!value.is_object()) return WrongType(index, "an object");
    for (const auto& [name, member] : value.items()) {
        // The first member that is not a string rejects the whole map.
        if (!member.is_string()) return WrongMember(index, name, "a string");
        headers.emplace(name, member.get<std::string>());
    }
    return headers;
}

Result<httpclient::ExchangeOptions> ArgumentReader::ExchangeOptions(std::size_t index) const {
    const nlohmann::json& value = args_[index];
    httpclient::ExchangeOptions options;
    if (value.is_null()) return options;
    if (!value.is_object()) return WrongType(index, "an object");
    // libcurl takes the limit as a long of milliseconds.
    constexpr std::int64_t kLongestLimit = 2'147'483'647;
    if (const auto limit = value.find("timeoutMs"); limit != value.end() && !limit->is_null()) {
        // A non-number is treated as 0 and fails the range check, so the string "500" reports the
        // same message as an out-of-range value; 1500 is accepted as 1500 ms, while 1.5 and 0 are
        // rejected.
        const double milliseconds = limit->is_number() ? limit->get<double>() : 0;
        if (milliseconds != std::floor(milliseconds) || milliseconds < 1 || milliseconds > kLongestLimit) {
            return WrongMember(index, "timeoutMs", "a whole number of milliseconds from 1 to 2147483647");
        }
        options.time_limit = std::chrono::milliseconds(static_cast<std::int64_t>(milliseconds));
    }
    // An absent or null member leaves target at the default set by ExchangeOptions.
    const auto flag = [&](std::string_view name, bool& target) -> Status {
        const auto member = value.find(std::string(name));
        if (member == value.end() || member->is_null()) return {};
        if (!member->is_boolean()) return WrongMember(index, name, "a boolean");
        target = member->get<bool>();
        return {};
    };
    // The Status error is rewrapped because this function returns a Result.
    if (auto ok = flag("verifyTls", options.verify_tls); !ok) return std::unexpected(ok.error());
    if (auto ok = flag("followRedirects", options.follow_redirects); !ok) return std::unexpected(ok.error());
    // An absent or null exchangeId leaves the option unset.
    if (const auto id = value.find("exchangeId"); id != value.end() && !id->is_null()) {
        if (!id->is_string()) return WrongMember(index, "exchangeId", "a string");
        options.exchange_id = id->get<std::string>();
    }
    return options;
}

}  // namespace lumotern::bridge
