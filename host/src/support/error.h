#pragma once

#include <expected>
#include <string>
#include <string_view>

namespace lumotern {

// An error carries one message; layers that add context prefix it ("phrase: cause").
struct Error {
    std::string message;
};

template <typename T>
using Result = std::expected<T, Error>;

// Result for operations that yield nothing but may fail.
using Status = std::expected<void, Error>;

inline std::unexpected<Error> Fail(std::string message) {
    return std::unexpected(Error{std::move(message)});
}

// "phrase: cause" — the one way a layer wraps the message of what it called.
inline std::unexpected<Error> Wrap(std::string_view phrase, const Error& cause) {
    std::string message(phrase);
    message += ": ";
    message += cause.message;
    return std::unexpected(Error{std::move(message)});
}

}  // namespace lumotern
