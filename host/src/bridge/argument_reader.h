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
#include "support/error.h"

namespace lumotern::bridge {

// Checks the arguments of one call against its operation's parameters, so that a wrong count or
// JSON type rejects the call with a message naming the operation and parameter.
class ArgumentReader {
public:
    // args is the call's argument array; names are the operation's parameters in order.
    ArgumentReader(std::string_view op, const nlohmann::json& args, std::initializer_list<std::string_view> names);

    // Fails unless there is exactly one argument per parameter.
    Status CheckCount() const;

    Result<std::string> Text(std::size_t index) const;
    // A store call's argument list; null counts as empty. Numbers become 64-bit floats, as the
    // interface's numbers are.
    Result<database::Arguments> StoreArguments(std::size_t index) const;
    // A list of {"query", "args"} objects, each checked as DBExecute checks its two arguments.
    Result<std::vector<database::BatchStatement>> StatementList(std::size_t index) const;
    // An object of string members; null counts as empty.
    Result<std::map<std::string, std::string>> HeaderMap(std::size_t index) const;

private:
    std::unexpected<Error> WrongType(std::size_t index, std::string_view expected) const;

    std::string_view op_;
    const nlohmann::json& args_;
    std::vector<std::string_view> names_;
};

}  // namespace lumotern::bridge
