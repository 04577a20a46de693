/*
 * Tests DB::Batch, which runs a list of statements, each with its own bound arguments, as a single
 * unit. The cases check that arguments reach each statement and that a failure undoes earlier
 * statements and skips later ones. They also cover a statement that commits on its own, the empty
 * batch, and concurrent readers. Results are read back with SingleValue and Describe, which render
 * a value as type-tagged text such as "int:2".
 */
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "store_fixture.h"

namespace lumotern::database::testing {
namespace {

class BatchTest : public StoreTest {};

// Counts projects as type-tagged text, so a wrong column type also fails the comparison.
std::string ProjectCount(const DB& db) {
    return SingleValue(db, "SELECT count(*) AS n FROM projects", "n");
}

TEST_F(BatchTest, RunsEveryStatementWithItsOwnArguments) {
    auto done = db_->Batch({
        {"INSERT INTO projects (uid, name) VALUES ($1, $2)", {"p1", "One"}},
        {"INSERT INTO projects (uid, name) VALUES ($1, $2)", {"p2", "Two"}},
        {"UPDATE projects SET description = $1 WHERE uid = $2", {"first", "p1"}},
    });
    ASSERT_TRUE(done) << done.error().message;
    EXPECT_EQ(ProjectCount(*db_), "int:2");
    EXPECT_EQ(SingleValue(*db_, "SELECT description FROM projects WHERE uid = 'p1'", "description"), "text:first");
}

TEST_F(BatchTest, AFailingStatementUndoesTheEarlierOnesAndStopsTheLaterOnes) {
    ASSERT_TRUE(db_->Execute("INSERT INTO projects (uid, name) VALUES ('kept', 'Before')", {}));
    // The third statement repeats uid p1, so it fails after the update and the first insert have
    // already run.
    auto done = db_->Batch({
        {"UPDATE projects SET name = 'Changed' WHERE uid = 'kept'", {}},
        {"INSERT INTO projects (uid, name) VALUES ($1, 'A')", {"p1"}},
        {"INSERT INTO projects (uid, name) VALUES ($1, 'again')", {"p1"}},
        {"INSERT INTO projects (uid, name) VALUES ('never', 'C')", {}},
    });
    ASSERT_FALSE(done);
    // The expected text includes the store's error code in parentheses after the constraint
    // message.
    EXPECT_EQ(done.error().message, "constraint failed: UNIQUE constraint failed: projects.uid (1555)");
    // Only the row inserted before the batch remains, and it keeps its old name, so the update was
    // undone too.
    EXPECT_EQ(ProjectCount(*db_), "int:1");
    EXPECT_EQ(SingleValue(*db_, "SELECT name FROM projects", "name"), "text:Before");
    // The connection is usable again: nothing was left open.
    EXPECT_TRUE(db_->Execute("INSERT INTO projects (uid, name) VALUES ('next', 'N')", {}));
}

// The explicit COMMIT keeps p1, which is why one project counts. The batch stops there and reports
// it, so p2 is never inserted.
TEST_F(BatchTest, AStatementThatCommitsOnItsOwnIsReported) {
    auto done = db_->Batch({
        {"INSERT INTO projects (uid, name) VALUES ('p1', 'A')", {}},
        {"COMMIT", {}},
        {"INSERT INTO projects (uid, name) VALUES ('p2', 'B')", {}},
    });
    ASSERT_FALSE(done);
    EXPECT_EQ(done.error().message, "batch statement ended the transaction");
    EXPECT_EQ(ProjectCount(*db_), "int:1");
}

TEST_F(BatchTest, AnEmptyBatchSucceeds) {
    EXPECT_TRUE(db_->Batch({}));
}

// Readers on other connections never see half a batch.
TEST_F(BatchTest, ConcurrentReadersSeeAllOrNothing) {
    constexpr int kBatches = 40;
    // std::jthread joins when the test body ends, so every batch has finished before the fixture
    // is torn down.
    std::jthread writer([&] {
        for (int i = 0; i < kBatches; ++i) {
            const std::string uid = "p" + std::to_string(i);
            // Each batch adds a project and a collection that refers to it, so the two counts rise
            // together.
            auto done = db_->Batch({
                {"INSERT INTO projects (uid, name) VALUES ($1, 'n')", {uid}},
                {"INSERT INTO collections (id, project_id, name) VALUES ($1, $2, 'f')", {uid + "-c", uid}},
            });
            ASSERT_TRUE(done) << done.error().message;
        }
    });
    for (int read = 0; read < 200; ++read) {
        // Both counts come from one statement, so they describe the same moment in the data.
        auto rows = db_->Select(
            "SELECT (SELECT count(*) FROM projects) AS p, (SELECT count(*) FROM collections) AS c", {});
        ASSERT_TRUE(rows) << rows.error().message;
        // Unequal counts would mean a reader saw a project without its collection, that is, half a
        // batch.
        EXPECT_EQ(Describe(rows->front().at("p")), Describe(rows->front().at("c")));
    }
}

}  // namespace
}  // namespace lumotern::database::testing
