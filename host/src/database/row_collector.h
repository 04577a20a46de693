#pragma once

#include <vector>

#include "database/row_sink.h"
#include "database/value.h"

namespace lumotern::database {

// Keeps the rows of the last statement with result columns as maps of their own.
class RowCollector final : public RowSink {
public:
    void BeginResult(const std::vector<ResultColumn>& columns) override;
    void AddRow(const ResultRow& row) override;
    std::vector<Row> TakeRows() { return std::move(rows_); }

private:
    std::vector<ResultColumn> columns_;
    std::vector<Row> rows_;
};

}  // namespace lumotern::database
