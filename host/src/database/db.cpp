#include "database/db.h"

#include <filesystem>
#include <iostream>

#include "database/args.h"
#include "database/connection.h"
#include "database/journal_mode.h"
#include "database/make_directories.h"
#include "database/migrate.h"
#include "database/row_collector.h"

namespace lumotern::database {
namespace {

Status PrepareOnOneConnection(Connection& connection) {
    auto lease = connection.Acquire();
    if (!lease) {
        return std::unexpected(lease.error());
    }
    // Readers, in this process or another, then never wait for a writer. A file system that
    // refuses leaves the file in its old mode, which still works; a file that is no database
    // is reported by the migrations as before.
    (void)UseWriteAheadLog(lease->get());
    return Migrate(lease->get(), embedded::MigrationFiles(), std::cout);
}

// Rows a statement returns that the caller has no use for.
class IgnoredRows final : public RowSink {
public:
    void BeginResult(const std::vector<ResultColumn>&) override {}
    void AddRow(const ResultRow&) override {}
};

}  // namespace

Result<std::unique_ptr<DB>> DB::Initialize(const std::string& path) {
    if (auto made = MakeDirectories(std::filesystem::path(path).parent_path(), 0755); !made) {
        return Wrap("failed to create db directory", made.error());
    }
    auto connection = Connection::Open(path);
    if (!connection) {
        return Wrap("failed to open database", connection.error());
    }
    if (auto migrated = PrepareOnOneConnection(**connection); !migrated) {
        (void)(*connection)->Close();
        return Wrap("migration failed", migrated.error());
    }
    return std::make_unique<DB>(Key(), std::move(*connection));
}

DB::DB(Key, std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}

DB::~DB() {
    (void)Close();
}

Status DB::Close() {
    return connection_->Close();
}

bool DB::IsOpen() const {
    return connection_->IsOpen();
}

Result<std::vector<Row>> DB::Select(std::string_view query, Arguments args) const {
    RowCollector rows;
    if (auto selected = SelectEach(query, std::move(args), rows); !selected) {
        return std::unexpected(selected.error());
    }
    return rows.TakeRows();
}

Status DB::SelectEach(std::string_view query, Arguments args, RowSink& sink) const {
    return connection_->Run(query, CleanArgs(std::move(args)), sink);
}

Status DB::Execute(std::string_view statement, Arguments args) const {
    IgnoredRows ignored;
    return connection_->Run(statement, CleanArgs(std::move(args)), ignored);
}

Status DB::Batch(std::vector<BatchStatement> statements) const {
    for (BatchStatement& statement : statements) {
        statement.args = CleanArgs(std::move(statement.args));
    }
    return connection_->RunBatch(statements);
}

}  // namespace lumotern::database
