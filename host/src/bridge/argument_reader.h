#pragma once

#include <cstddef>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "database/db.h"
#include "database/value.h"
#include "httpclient/exchange_options.h"
#include "support/error.h"

namespace lumotern::bridge {

// A batch argument filled on the host with the JSON text of a kept exchange response.
struct KeptResponseArgument {
    std::size_t statement = 0;  // index in the list
    std::size_t argument = 0;   // index in that statement's args
    std::string exchange_id;
};

struct StatementBatch {
    std::vector<database::BatchStatement> statements;
    std::vector<KeptResponseArgument> kept_responses;
};

// Checks the arguments of one call against its operation's parameters, so that a wrong count or
// JSON type rejects the call with a message naming the operation and parameter.
class ArgumentReader {
public:
    // args is the call's argument array; names are the operation's parameters in order. Texts
    // and store arguments are moved out of args, so each argument is read once.
    ArgumentReader(std::string_view op, nlohmann::json& args, std::initializer_list<std::string_view> names);

    // Fails unless there is one argument per parameter; the last `optional` parameters may be
    // left out.
    Status CheckCount(std::size_t optional = 0) const;
    bool Has(std::size_t index) const { return index < args_.size(); }

    Result<std::string> Text(std::size_t index) const;
    // A store call's argument list; null counts as empty. Numbers become 64-bit floats, as the
    // interface's numbers are.
    Result<database::Arguments> StoreArguments(std::size_t index) const;
    // A list of {"query", "args"} objects, each checked as DBExecute checks its two arguments.
    // A statement may add "exchangeResponse": {"exchangeId", "argument"}: its argument at that
    // 1-based position is to be the response kept for that exchange.
    Result<StatementBatch> StatementList(std::size_t index) const;
    // An object of string members; null counts as empty.
    Result<std::map<std::string, std::string>> HeaderMap(std::size_t index) const;
    // {"timeoutMs", "verifyTls", "followRedirects", "exchangeId"}, each optional; null counts as
    // empty. Other members are ignored.
    Result<httpclient::ExchangeOptions> ExchangeOptions(std::size_t index) const;

private:
    std::unexpected<Error> WrongType(std::size_t index, std::string_view expected) const;
    std::unexpected<Error> WrongMember(std::size_t index, std::string_view name, std::string_view expected) const;

    std::string_view op_;
    nlohmann::json& args_;
    std::vector<std::string_view> names_;
};

}  // namespace lumotern::bridge
