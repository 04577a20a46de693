#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database/row_sink.h"
#include "database/value.h"
#include "support/error.h"

namespace lumotern::database {

class Connection;  // the pool of connections, connection.h

// One statement of a batch with its own arguments.
struct BatchStatement {
    std::string query;
    Arguments args;
};

// The store handle. Safe to use from many threads at once; writers wait for each other.
class DB {
    struct Key {
        explicit Key() = default;
    };

public:
    // Creates the parent folder, opens (creating) the file and applies the embedded migrations.
    static Result<std::unique_ptr<DB>> Initialize(const std::string& path);

    ~DB();
    DB(const DB&) = delete;
    DB& operator=(const DB&) = delete;

    // Safe while other calls run: they finish first; later calls fail with "database is closed".
    Status Close();
    bool IsOpen() const;

    // Rows of the query; a text of several statements yields those of the last that has columns.
    Result<std::vector<Row>> Select(std::string_view query, Arguments args) const;
    // The same rows handed to sink while they are read, without a copy; on a failure the sink
    // may have been given rows, which then do not count.
    Status SelectEach(std::string_view query, Arguments args, RowSink& sink) const;
    // Runs every statement of the text in turn, stopping at the first failure.
    Status Execute(std::string_view statement, Arguments args) const;
    // Runs the statements in order in one transaction: all of them or, on the first failure,
    // none (that failure's message is the error).
    Status Batch(std::vector<BatchStatement> statements) const;

    // Only Initialize can name the key.
    DB(Key, std::unique_ptr<Connection> connection);

private:
    std::unique_ptr<Connection> connection_;
};

}  // namespace lumotern::database
