#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database/value.h"
#include "support/error.h"

namespace lumotern::database {

class Connection;  // defined in db.cpp

// The store handle. Safe to use from many threads at once; writers wait for each other.
class DB {
public:
    // Creates the parent folder, opens (creating) the file and applies the embedded migrations.
    static Result<std::unique_ptr<DB>> Initialize(const std::string& path);

    ~DB();
    DB(const DB&) = delete;
    DB& operator=(const DB&) = delete;

    Status Close();
    Result<std::vector<Row>> Select(std::string_view query, Arguments args) const;
    Status Execute(std::string_view statement, Arguments args) const;

private:
    explicit DB(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> connection_;
};

}  // namespace lumotern::database
