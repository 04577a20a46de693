#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "database/row_sink.h"

namespace lumotern::bridge {

// Writes the rows of a select into out while they are read, as a JSON array of objects with
// their members in ascending byte order of the column names: only the rows of the last statement
// with result columns remain.
class RowJsonSink final : public database::RowSink {
public:
    explicit RowJsonSink(std::string& out);
    void BeginResult(const std::vector<database::ResultColumn>& columns) override;
    void AddRow(const database::ResultRow& row) override;
    // Closes the array; without a statement with result columns it is "[]".
    void Finish();

private:
    struct Member {
        std::string lead;  // the separator and the quoted name, escaped once per statement
        database::ResultColumn column;
    };

    std::string& out_;
    std::size_t start_;
    std::vector<Member> members_;
    bool first_row_ = true;
};

}  // namespace lumotern::bridge
