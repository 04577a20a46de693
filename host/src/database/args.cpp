#include "database/args.h"

#include <cstdint>
#include <limits>
#include <optional>

#include <fmt/format.h>

#include "database/decimal.h"
#include "database/engine_error.h"

namespace lumotern::database {
namespace {

std::string Quote(std::string_view text) {
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The argument a named parameter refers to: "$N" or "?N" with N from 1 to the list's length.
std::optional<std::size_t> NamedIndex(std::string_view name, std::size_t count) {
    if (name.size() < 2 || (name.front() != '$' && name.front() != '?')) {
        return std::nullopt;
    }
    std::string_view number = name.substr(1);
    if (number.front() < '1' || number.front() > '9') {
        return std::nullopt;
    }
    auto parsed = ParseDecimal(number);
    if (!parsed || static_cast<std::uint64_t>(*parsed) > count) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(*parsed - 1);
}

int BindValue(sqlite3_stmt* statement, int index, const Argument& value) {
    using Type = nlohmann::json::value_t;
    switch (value.type()) {
        case Type::null:
            return sqlite3_bind_null(statement, index);
        case Type::boolean:
            return sqlite3_bind_int64(statement, index, value.get<bool>() ? 1 : 0);
        case Type::number_integer:
            return sqlite3_bind_int64(statement, index, value.get<std::int64_t>());
        case Type::number_unsigned: {
            auto number = value.get<std::uint64_t>();
            if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                return sqlite3_bind_int64(statement, index, static_cast<std::int64_t>(number));
            }
            return sqlite3_bind_double(statement, index, static_cast<double>(number));
        }
        case Type::number_float:
            return sqlite3_bind_double(statement, index, value.get<double>());
        case Type::string: {
            const auto& text = value.get_ref<const std::string&>();
            // The arguments outlive the statement, which is finalized when its call ends: no copy.
            return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        case Type::binary: {
            const auto& bytes = value.get_binary();
            if (bytes.empty()) {
                // A null pointer would bind NULL; an empty blob is still a blob.
                return sqlite3_bind_zeroblob(statement, index, 0);
            }
            return sqlite3_bind_blob64(statement, index, bytes.data(), bytes.size(), SQLITE_STATIC);
        }
        case Type::array:
        case Type::object:
        case Type::discarded:
            break;
    }
    return SQLITE_MISMATCH;
}

Status BindAt(sqlite3_stmt* statement, int index, const Argument& value) {
    int result = BindValue(statement, index, value);
    if (result == SQLITE_MISMATCH) {
        return Fail(fmt::format("unsupported argument type {} for parameter {}", value.type_name(), index));
    }
    if (result != SQLITE_OK) {
        return std::unexpected(EngineError(sqlite3_db_handle(statement)));
    }
    return {};
}

}  // namespace

Arguments CleanArgs(Arguments args) {
    for (auto& arg : args) {
        if (arg.is_array() || arg.is_object()) {
            try {
                arg = arg.dump();
            } catch (const nlohmann::json::exception&) {
                // Text that is not UTF-8 cannot be written as JSON; binding reports it.
            }
        }
    }
    return args;
}

Status BindArguments(sqlite3_stmt* statement, const Arguments& args) {
    // Numbered parameters go first: "?3" leaves the indexes 1 and 2 without a name, and those
    // gaps must not be reported as missing bare "?" arguments when "?3" itself is the problem.
    int count = sqlite3_bind_parameter_count(statement);
    for (bool named_pass : {true, false}) {
        for (int index = 1; index <= count; ++index) {
            const char* name = sqlite3_bind_parameter_name(statement, index);
            if ((name != nullptr) != named_pass) {
                continue;
            }
            std::size_t position = static_cast<std::size_t>(index - 1);
            if (name != nullptr) {
                auto named = NamedIndex(name, args.size());
                if (!named) {
                    return Fail(fmt::format("missing named argument {}", Quote(std::string_view(name).substr(1))));
                }
                position = *named;
            } else if (position >= args.size()) {
                return Fail(fmt::format("missing argument with index {}", index));
            }
            if (auto bound = BindAt(statement, index, args[position]); !bound) {
                return bound;
            }
        }
    }
    return {};
}

}  // namespace lumotern::database
