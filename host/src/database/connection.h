#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "database/db.h"
#include "database/row_sink.h"
#include "database/sqlite_handle.h"
#include "database/value.h"
#include "database/write_gate.h"
#include "support/error.h"

namespace lumotern::database {

// A small pool of connections to one database file. Reads run side by side on their own
// connections; statements that write pass the write gate one at a time.
class Connection {
public:
    static constexpr std::size_t kMaxConnections = 4;
    // How long a statement waits for a lock of another connection or process.
    static constexpr std::chrono::milliseconds kBusyTimeout{10'000};
    // How long a call waits for a free connection or for its turn to write.
    static constexpr std::chrono::milliseconds kQueuePatience{30'000};

    // Opens the first connection now, so that an unopenable path fails here.
    static Result<std::unique_ptr<Connection>> Open(std::string path);

    Connection(std::string path, SqliteHandle first);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // One connection, returned to the pool when the lease goes.
    class Lease {
    public:
        Lease(Connection* pool, SqliteHandle handle) : pool_(pool), handle_(std::move(handle)) {}
        Lease(Lease&& other) noexcept = default;
        Lease& operator=(Lease&&) = delete;
        ~Lease();
        sqlite3* get() const { return handle_.get(); }

    private:
        Connection* pool_;
        SqliteHandle handle_;
    };

    Result<Lease> Acquire();

    // Runs sql on a pooled connection, its rows going to sink; a transaction it leaves open is
    // rolled back.
    Status Run(std::string_view sql, const Arguments& args, RowSink& sink);
    // Runs the statements in one transaction on one connection; rolled back on the first failure.
    Status RunBatch(const std::vector<BatchStatement>& statements);

    // Refuses new calls, waits for running ones to give their connection back and closes all.
    Status Close();
    bool IsOpen() const;

private:
    void Release(SqliteHandle handle);

    std::string path_;
    WriteGate writers_{kQueuePatience};
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<SqliteHandle> idle_;
    std::size_t open_count_ = 0;
    bool closed_ = false;
};

}  // namespace lumotern::database
