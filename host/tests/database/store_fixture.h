#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "database/db.h"

namespace lumotern::database::testing {

// A fresh directory under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Opens (creating and migrating) a store, keeping the migration lines off the test output.
Result<std::unique_ptr<DB>> OpenQuietly(const std::filesystem::path& file);

// A value as short text, so that tables of cases can name what they expect:
// "null", "int:5", "real:5.5", "text:abc", "time:2026-03-01T09:30:05Z".
std::string Describe(const Value& value);

// Column of the only row of a query; fails the test when the query fails or yields another count.
std::string SingleValue(const DB& db, const std::string& query, const std::string& column, Arguments args = {});

// A store on a fresh file in a fresh directory.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override;
    TempDir dir_;
    std::unique_ptr<DB> db_;
};

}  // namespace lumotern::database::testing
