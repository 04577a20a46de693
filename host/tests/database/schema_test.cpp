/*
 * Checks the schema that opening a new store produces. It covers table and index names from
 * sqlite_master, the default settings rows, the column order of tables that gained columns,
 * defaults of those newer columns, foreign keys that are declared but not enforced, and an upsert
 * that keeps a setting's description. Column turns one column of every result row into Describe
 * text, so a whole result compares against a single vector.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "store_fixture.h"

namespace lumotern::database {
namespace {

using testing::SingleValue;
using testing::StoreTest;

class SchemaTest : public StoreTest {
protected:
    // A failed query is recorded with EXPECT and then yields an empty vector through value_or, so
    // the caller's comparison fails instead of dereferencing an error. A row lacking the column
    // makes at() throw std::out_of_range.
    std::vector<std::string> Column(const std::string& query, const std::string& column) {
        std::vector<std::string> values;
        auto rows = db_->Select(query, {});
        EXPECT_TRUE(rows) << rows.error().message;
        for (const auto& row : rows.value_or(std::vector<Row>{})) {
            values.push_back(testing::Describe(row.at(column)));
        }
        return values;
    }
};

TEST_F(SchemaTest, AFreshStoreHoldsTheTablesIndexesAndDefaultRows) {
    // ORDER BY name makes the comparison independent of creation order. Under the default binary
    // collation '_' sorts before lowercase letters, which is why _migrations comes first.
    EXPECT_EQ(Column("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", "name"),
              (std::vector<std::string>{
                  "text:_migrations", "text:active_global_environment", "text:active_project_environments",
                  "text:collections", "text:environments", "text:global_environments", "text:projects",
                  "text:request_auth", "text:request_body", "text:request_headers", "text:request_params",
                  "text:requests", "text:saved_responses", "text:settings"}));
    // In LIKE, '_' matches any single character. The pattern still limits the result to the named
    // idx indexes and leaves out automatic indexes, whose names begin with "sqlite_".
    EXPECT_EQ(Column("SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'idx_%' ORDER BY name",
                     "name"),
              (std::vector<std::string>{"text:idx_collections_project_id", "text:idx_request_auth_request_id",
                                        "text:idx_request_body_request_id", "text:idx_request_headers_request_id",
                                        "text:idx_request_params_request_id", "text:idx_requests_project_id"}));
    // If any operand of || is NULL, the whole string becomes NULL. A default row without a
    // description would therefore show up as "null" instead of its text.
    EXPECT_EQ(Column("SELECT key || '=' || value || ' | ' || description AS row FROM settings ORDER BY key", "row"),
              (std::vector<std::string>{
                  "text:editor_font_size=14 | Font size for code editors",
                  "text:follow_redirects=true | Automatically follow HTTP redirects",
                  "text:language=en | Application language",
                  "text:request_timeout=30000 | Global request timeout in ms",
                  "text:ssl_verification=true | Verify SSL certificates",
                  "text:telemetry=false | Allow anonymous usage data",
                  "text:theme=auto | Application theme (auto, light, dark)",
                  "text:word_wrap=true | Toggle word wrap in editors"}));
    // coalesce turns a NULL environment_id into 'none'. The single expected entry "none@1" means
    // one row, with id 1 and no environment chosen.
    EXPECT_EQ(Column("SELECT coalesce(environment_id, 'none') || '@' || id AS row FROM active_global_environment",
                     "row"),
              (std::vector<std::string>{"text:none@1"}));
}

TEST_F(SchemaTest, LaterColumnsFollowTheFirstDefinition) {
    EXPECT_EQ(Column("SELECT name FROM pragma_table_info('saved_responses') ORDER BY cid", "name"),
              (std::vector<std::string>{"text:id", "text:request_id", "text:name", "text:status", "text:status_text",
                                        "text:headers", "text:body", "text:time_ms", "text:created_at",
                                        "text:body_encoding", "text:content_type", "text:size_bytes",
                                        "text:response_url"}));
    // Only the last column is checked here. It must be the one that was added after the first
    // definition.
    EXPECT_EQ(Column("SELECT name FROM pragma_table_info('requests') ORDER BY cid", "name").back(), "text:response");
    EXPECT_EQ(Column("SELECT name FROM pragma_table_info('request_params') ORDER BY cid", "name").back(),
              "text:description");
}

TEST_F(SchemaTest, SavedResponseDefaultsFillTheNewerColumns) {
    // The four newer columns are left out so that their defaults apply. request_id 'r1' names no
    // existing request, and the insert still succeeds.
    ASSERT_TRUE(db_->Execute("INSERT INTO saved_responses (id, request_id, name, status, status_text, headers, "
                             "time_ms) VALUES ('s1', 'r1', 'ok', 200, 'OK', '{}', 12)",
                             {}));
    auto rows = db_->Select("SELECT body_encoding, content_type, response_url, size_bytes FROM saved_responses", {});
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    const Row& row = rows->front();
    // Two of the defaults are empty text, shown as "text:". size_bytes has no default, so it reads
    // back as null.
    EXPECT_EQ(testing::Describe(row.at("body_encoding")), "text:text");
    EXPECT_EQ(testing::Describe(row.at("content_type")), "text:");
    EXPECT_EQ(testing::Describe(row.at("response_url")), "text:");
    EXPECT_EQ(testing::Describe(row.at("size_bytes")), "null");
}

TEST_F(SchemaTest, ForeignKeysAreDeclaredButNotEnforced) {
    // All parent and child rows are inserted in one call. The orphan request names project
    // 'nobody', which does not exist, and is accepted.
    ASSERT_TRUE(db_->Execute(
        "INSERT INTO projects (uid, name) VALUES ('p1', 'One');"
        "INSERT INTO environments (id, project_id, name, variables) VALUES ('e1', 'p1', 'Dev', '[]');"
        "INSERT INTO requests (id, project_id, name, method, url) VALUES ('r1', 'p1', 'Get', 'GET', 'http://x');"
        "INSERT INTO requests (id, project_id, name, method, url) VALUES ('orphan', 'nobody', 'X', 'GET', 'http://y');"
        "INSERT INTO request_headers (id, request_id, key, value) VALUES ('h1', 'r1', 'A', 'b');"
        "INSERT INTO request_params (id, request_id, key, value) VALUES ('q1', 'r1', 'a', 'b');"
        "INSERT INTO request_body (id, request_id, body_type) VALUES ('b1', 'r1', 'none');"
        "INSERT INTO request_auth (id, request_id, auth_type) VALUES ('a1', 'r1', 'none');"
        "INSERT INTO saved_responses (id, request_id, name, status, status_text, headers, time_ms) "
        "VALUES ('s1', 'r1', 'ok', 200, 'OK', '{}', 1);",
        {}));
    // Both parent rows are deleted. If deletes cascaded, the child rows checked below would
    // disappear.
    ASSERT_TRUE(db_->Execute("DELETE FROM requests WHERE id = 'r1'; DELETE FROM projects WHERE uid = 'p1'", {}));
    for (const char* table :
         {"environments", "request_headers", "request_params", "request_body", "request_auth", "saved_responses"}) {
        // Each child table still holds its single row after its parent is gone.
        EXPECT_EQ(SingleValue(*db_, std::string("SELECT count(*) AS n FROM ") + table, "n"), "int:1") << table;
    }
    // r1 has been deleted, so the only request left is the orphan, and its project_id is
    // unchanged.
    EXPECT_EQ(SingleValue(*db_, "SELECT project_id FROM requests", "project_id"), "text:nobody");
}

TEST_F(SchemaTest, InterfaceUpsertOfASettingKeepsItsDescription) {
    // $2 is used twice but bound once. ON CONFLICT(key) updates only value and updated_at, so the
    // description from the default row survives, whereas SaveSetting replaces the whole row.
    ASSERT_TRUE(db_->Execute("INSERT INTO settings (key, value, updated_at) VALUES ($1, $2, CURRENT_TIMESTAMP) "
                             "ON CONFLICT(key) DO UPDATE SET value = $2, updated_at = CURRENT_TIMESTAMP",
                             {"theme", "dark"}));
    EXPECT_EQ(SingleValue(*db_, "SELECT value || ' | ' || description AS row FROM settings WHERE key = 'theme'", "row"),
              "text:dark | Application theme (auto, light, dark)");
}

}  // namespace
}  // namespace lumotern::database
