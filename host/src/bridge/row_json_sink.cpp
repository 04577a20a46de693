/*
 * Streams select rows into the caller's answer buffer as a JSON array of objects: the constructor
 * opens the array where the buffer ends, BeginResult cuts back to that point for each statement
 * with columns, AddRow writes one object and Finish closes the array.
 */
#include "bridge/row_json_sink.h"

#include "bridge/json_writer.h"
#include "bridge/result_encoding.h"

namespace lumotern::bridge {

RowJsonSink::RowJsonSink(std::string& out) : out_(out), start_(out.size()) {
    out_ += '[';
}

void RowJsonSink::BeginResult(const std::vector<database::ResultColumn>& columns) {
    // The rows of an earlier statement are not the answer.
    out_.resize(start_ + 1);
    first_row_ = true;
    members_.clear();
    for (const database::ResultColumn& column : columns) {
        // Each member's separator and quoted name are built once per statement, so a row only
        // copies them.
        std::string lead = members_.empty() ? "" : ",";
        AppendJsonString(lead, column.name);
        lead += ':';
        members_.push_back({std::move(lead), column});
    }
}

void RowJsonSink::AddRow(const database::ResultRow& row) {
    if (!first_row_) out_ += ',';
    first_row_ = false;
    out_ += '{';
    for (const Member& member : members_) {
        out_ += member.lead;
        AppendValue(out_, row.Read(member.column));
    }
    out_ += '}';
}

void RowJsonSink::Finish() {
    out_ += ']';
}

}  // namespace lumotern::bridge
