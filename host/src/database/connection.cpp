#include "database/connection.h"

#include "database/engine_error.h"
#include "database/statement_runner.h"

namespace lumotern::database {
namespace {

// With URI names switched on in the engine, a relative path starting with "file:" would be read
// as a URI whose query could change how the file is opened; "./" keeps it a plain file name.
std::string PlainFileName(const std::string& path) {
    if (path.starts_with("file:")) {
        return "./" + path;
    }
    return path;
}

Result<SqliteHandle> OpenHandle(const std::string& path) {
    sqlite3* raw = nullptr;
    int result = sqlite3_open_v2(PlainFileName(path).c_str(), &raw,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    SqliteHandle handle(raw);
    if (result != SQLITE_OK) {
        if (!handle) {
            return std::unexpected(EngineError(result, {}));
        }
        return std::unexpected(EngineError(handle.get()));
    }
    sqlite3_extended_result_codes(handle.get(), 1);
    sqlite3_busy_timeout(handle.get(), static_cast<int>(Connection::kBusyTimeout.count()));
    // Every commit reaches the disk before it is reported, also in write-ahead logging, where
    // some builds default to syncing only at checkpoints. It fails only on a file that no
    // statement could use, which the first real statement then reports.
    sqlite3_exec(handle.get(), "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    return handle;
}

Error ClosedError() {
    return Error{"database is closed"};
}

}  // namespace

Result<std::unique_ptr<Connection>> Connection::Open(std::string path) {
    auto first = OpenHandle(path);
    if (!first) {
        return std::unexpected(first.error());
    }
    return std::make_unique<Connection>(std::move(path), std::move(*first));
}

Connection::Connection(std::string path, SqliteHandle first) : path_(std::move(path)) {
    idle_.push_back(std::move(first));
    open_count_ = 1;
}

Connection::~Connection() {
    (void)Close();
}

Connection::Lease::~Lease() {
    if (handle_) {
        pool_->Release(std::move(handle_));
    }
}

Result<Connection::Lease> Connection::Acquire() {
    std::unique_lock lock(mutex_);
    bool ready = changed_.wait_for(lock, kQueuePatience,
                                   [&] { return closed_ || !idle_.empty() || open_count_ < kMaxConnections; });
    if (closed_) {
        return std::unexpected(ClosedError());
    }
    if (!ready) {
        return std::unexpected(EngineError(SQLITE_BUSY, {}));
    }
    if (!idle_.empty()) {
        SqliteHandle handle = std::move(idle_.back());
        idle_.pop_back();
        return Lease(this, std::move(handle));
    }
    ++open_count_;
    lock.unlock();
    auto opened = OpenHandle(path_);
    if (!opened) {
        lock.lock();
        --open_count_;
        changed_.notify_all();
        return std::unexpected(opened.error());
    }
    return Lease(this, std::move(*opened));
}

void Connection::Release(SqliteHandle handle) {
    std::unique_lock lock(mutex_);
    if (closed_) {
        --open_count_;
        lock.unlock();
        handle.reset();
    } else {
        idle_.push_back(std::move(handle));
    }
    changed_.notify_all();
}

namespace {

// Enters the write gate on the first call and keeps the pass for the rest of one call.
ClaimWriter ClaimOnce(WriteGate& gate, WriteGate::Pass& pass) {
    return [&gate, &pass]() -> Status {
        if (pass.Held()) {
            return {};
        }
        auto entered = gate.Enter();
        if (!entered) {
            return std::unexpected(entered.error());
        }
        pass = std::move(*entered);
        return {};
    };
}

}  // namespace

Status Connection::Run(std::string_view sql, const Arguments& args, RowSink& sink) {
    auto lease = Acquire();
    if (!lease) {
        return std::unexpected(lease.error());
    }
    WriteGate::Pass pass;
    auto ran = RunStatements(lease->get(), sql, args, sink, ClaimOnce(writers_, pass));
    // Calls share pooled connections, so a transaction cannot outlive its call.
    if (!sqlite3_get_autocommit(lease->get())) {
        sqlite3_exec(lease->get(), "ROLLBACK", nullptr, nullptr, nullptr);
        if (ran) {
            return Fail("transaction left open: rolled back");
        }
    }
    return ran;
}

Status Connection::RunBatch(const std::vector<BatchStatement>& statements) {
    auto lease = Acquire();
    if (!lease) {
        return std::unexpected(lease.error());
    }
    sqlite3* handle = lease->get();
    WriteGate::Pass pass;
    const ClaimWriter claim = ClaimOnce(writers_, pass);
    if (auto begun = RunStatements(handle, "BEGIN IMMEDIATE", {}, claim); !begun) {
        return std::unexpected(begun.error());
    }
    auto roll_back = [handle] { sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr); };
    for (const BatchStatement& statement : statements) {
        if (auto ran = RunStatements(handle, statement.query, statement.args, claim); !ran) {
            if (!sqlite3_get_autocommit(handle)) roll_back();
            return std::unexpected(ran.error());
        }
        // A statement of its own that commits or rolls back would split the batch.
        if (sqlite3_get_autocommit(handle)) {
            return Fail("batch statement ended the transaction");
        }
    }
    if (auto committed = RunStatements(handle, "COMMIT", {}, claim); !committed) {
        if (!sqlite3_get_autocommit(handle)) roll_back();
        return std::unexpected(committed.error());
    }
    return {};
}

Status Connection::Close() {
    std::vector<SqliteHandle> idle;
    {
        std::unique_lock lock(mutex_);
        if (closed_) {
            return {};
        }
        closed_ = true;
        idle = std::move(idle_);
        idle_.clear();
        open_count_ -= idle.size();
        changed_.notify_all();
    }
    // Every statement is finalized when its call ends, so closing cannot meet a busy handle.
    idle.clear();
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return open_count_ == 0; });
    return {};
}

bool Connection::IsOpen() const {
    std::lock_guard lock(mutex_);
    return !closed_;
}

}  // namespace lumotern::database
