#include "database/row_collector.h"

namespace lumotern::database {

void RowCollector::BeginResult(const std::vector<ResultColumn>& columns) {
    columns_ = columns;
    rows_.clear();
}

void RowCollector::AddRow(const ResultRow& row) {
    Row kept;
    // The columns come in the map's own order, so each goes in at the end.
    for (const ResultColumn& column : columns_) {
        kept.emplace_hint(kept.end(), column.name, Keep(row.Read(column)));
    }
    rows_.push_back(std::move(kept));
}

}  // namespace lumotern::database
