/*
 * Applies embedded SQL migration files to a database in version order. Each file runs in its own
 * immediate transaction together with the record of its version. Before the first file, it picks a
 * ledger: an existing _sqlx_migrations table is used as it is, otherwise _migrations is created.
 * Versions already recorded are skipped, so a second run applies only new files. The first failure
 * stops the run and rolls back that file's transaction.
 */
#include "database/migrate.h"

#include <algorithm>

#include <fmt/format.h>

#include "database/decimal.h"
#include "database/statement_runner.h"

namespace lumotern::database {
namespace {

// Where applied versions are recorded: the store's own table, or the one of earlier builds.
struct Ledger {
    // When true, selects the _sqlx_migrations queries and row format; when false, the _migrations
    // ones.
    bool legacy = false;

    std::string_view AppliedQuery() const {
        // In the legacy table, only rows with success = 1 count as applied.
        return legacy ? "SELECT EXISTS(SELECT 1 FROM _sqlx_migrations WHERE version = ? AND success = 1)"
                      : "SELECT EXISTS(SELECT 1 FROM _migrations WHERE version = ?)";
    }

    Status Record(sqlite3* handle, const MigrationFile& file) const {
        // The legacy row stores the file name as its description, an empty checksum blob and zero
        // execution time.
        auto recorded =
            legacy ? RunStatements(handle,
                                   "INSERT INTO _sqlx_migrations (version, description, success, checksum, "
                                   "execution_time) VALUES (?, ?, 1, x'', 0)",
                                   {file.version, std::string(file.name)})
                   : RunStatements(handle, "INSERT INTO _migrations (version) VALUES (?)", {file.version});
        if (!recorded) {
            return std::unexpected(recorded.error());
        }
        return {};
    }
};

// True when the single value of a one-row, one-column result is the integer 1.
bool IsTrue(const std::vector<Row>& rows) {
    // Any other shape, or a value other than the integer 1, reads as false, so an unexpected
    // result counts as not applied.
    if (rows.size() != 1 || rows.front().size() != 1) {
        return false;
    }
    const auto* flag = std::get_if<std::int64_t>(&rows.front().begin()->second);
    return flag != nullptr && *flag == 1;
}

Result<Ledger> ChooseLedger(sqlite3* handle) {
    auto legacy = RunStatements(
        handle, "SELECT EXISTS(SELECT 1 FROM sqlite_master WHERE type='table' AND name='_sqlx_migrations')", {});
    if (!legacy) {
        return Wrap("failed to check for _sqlx_migrations", legacy.error());
    }
    if (IsTrue(*legacy)) {
        return Ledger{true};
    }
    // IF NOT EXISTS lets every startup run this without failing on an existing table.
    auto created = RunStatements(handle,
                                 "CREATE TABLE IF NOT EXISTS _migrations (version INTEGER PRIMARY KEY, "
                                 "applied_at DATETIME DEFAULT CURRENT_TIMESTAMP)",
                                 {});
    if (!created) {
        return Wrap("failed to create _migrations table", created.error());
    }
    return Ledger{false};
}

void RollBack(sqlite3* handle) {
    sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
}

Status Apply(sqlite3* handle, const Ledger& ledger, const MigrationFile& file) {
    // BEGIN IMMEDIATE takes the write lock before any statement of the migration runs.
    if (auto begun = RunStatements(handle, "BEGIN IMMEDIATE", {}); !begun) {
        return Wrap(fmt::format("failed to start transaction for migration {}", file.version), begun.error());
    }
    // The migration's statements and its ledger row commit together, so a failed file leaves
    // neither one behind.
    if (auto ran = RunStatements(handle, file.sql, {}); !ran) {
        RollBack(handle);
        return Wrap(fmt::format("failed to execute migration {}", file.name), ran.error());
    }
    if (auto recorded = ledger.Record(handle, file); !recorded) {
        RollBack(handle);
        return Wrap(fmt::format("failed to record migration {}", file.version), recorded.error());
    }
    if (auto committed = RunStatements(handle, "COMMIT", {}); !committed) {
        // A failed COMMIT can leave the transaction open; the rollback ends it, and its own result
        // is ignored.
        RollBack(handle);
        return Wrap(fmt::format("failed to commit migration {}", file.version), committed.error());
    }
    return {};
}

}  // namespace

std::vector<MigrationFile> ListMigrations(std::span<const embedded::File> files) {
    std::vector<MigrationFile> migrations;
    for (const auto& file : files) {
        std::string_view name = file.path;
        // Only top-level files named <version>_<anything>.sql count. For example,
        // "0003_add_index.sql" gives version 3. Other files, including those whose prefix is not a
        // decimal integer, are skipped without notice.
        auto underscore = name.find('_');
        if (name.find('/') != std::string_view::npos || !name.ends_with(".sql") ||
            underscore == std::string_view::npos) {
            continue;
        }
        if (auto version = ParseDecimal(name.substr(0, underscore))) {
            migrations.push_back({*version, name, file.data});
        }
    }
    // Of two files with the same version, only the first in listing order runs: the second then
    // finds that version already recorded and is skipped.
    std::stable_sort(migrations.begin(), migrations.end(),
                     [](const MigrationFile& a, const MigrationFile& b) { return a.version < b.version; });
    return migrations;
}

Status Migrate(sqlite3* handle, std::span<const embedded::File> files, std::ostream& log) {
    auto ledger = ChooseLedger(handle);
    if (!ledger) {
        return std::unexpected(ledger.error());
    }
    for (const auto& file : ListMigrations(files)) {
        // The ledger is checked for each file, so versions recorded in an earlier run are skipped
        // one by one.
        auto applied = RunStatements(handle, ledger->AppliedQuery(), {file.version});
        if (!applied) {
            return Wrap(fmt::format("failed to check migration status for version {}", file.version),
                        applied.error());
        }
        if (IsTrue(*applied)) {
            continue;
        }
        if (auto done = Apply(handle, *ledger, file); !done) {
            return done;
        }
        // The log line is written only after the commit succeeds.
        log << fmt::format("Migration applied successfully: {} (version {})", file.name, file.version)
            << std::endl;
    }
    return {};
}

}  // namespace lumotern::database
