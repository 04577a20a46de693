#include "bridge/argument_reader.h"

#include <fmt/format.h>

namespace lumotern::bridge {
namespace {

database::Argument AsStoreArgument(const nlohmann::json& value) {
    if (value.is_number_integer()) return database::Argument(value.get<double>());
    return value;
}

}  // namespace

ArgumentReader::ArgumentReader(std::string_view op, const nlohmann::json& args,
                               std::initializer_list<std::string_view> names)
    : op_(op), args_(args), names_(names) {}

Status ArgumentReader::CheckCount() const {
    if (args_.size() == names_.size()) return {};
    return Fail(fmt::format("{} expects {} argument{}, got {}", op_, names_.size(), names_.size() == 1 ? "" : "s",
                            args_.size()));
}

std::unexpected<Error> ArgumentReader::WrongType(std::size_t index, std::string_view expected) const {
    return Fail(fmt::format("{}: argument {} ({}) must be {}, got {}", op_, index + 1, names_[index], expected,
                            args_[index].type_name()));
}

Result<std::string> ArgumentReader::Text(std::size_t index) const {
    const nlohmann::json& value = args_[index];
    if (!value.is_string()) return WrongType(index, "a string");
    return value.get<std::string>();
}

Result<database::Arguments> ArgumentReader::StoreArguments(std::size_t index) const {
    const nlohmann::json& value = args_[index];
    database::Arguments arguments;
    if (value.is_null()) return arguments;
    if (!value.is_array()) return WrongType(index, "an array");
    arguments.reserve(value.size());
    for (const nlohmann::json& element : value) arguments.push_back(AsStoreArgument(element));
    return arguments;
}

Result<std::map<std::string, std::string>> ArgumentReader::HeaderMap(std::size_t index) const {
    const nlohmann::json& value = args_[index];
    std::map<std::string, std::string> headers;
    if (value.is_null()) return headers;
    if (!value.is_object()) return WrongType(index, "an object");
    for (const auto& [name, member] : value.items()) {
        if (!member.is_string()) {
            return Fail(fmt::format("{}: argument {} ({}) member \"{}\" must be a string, got {}", op_, index + 1,
                                    names_[index], name, member.type_name()));
        }
        headers.emplace(name, member.get<std::string>());
    }
    return headers;
}

}  // namespace lumotern::bridge
