#pragma once

#include <string>
#include <vector>

#include "database/value.h"

struct sqlite3_stmt;

namespace lumotern::database {

// One column of a statement's result, named as a row lists it.
struct ResultColumn {
    std::string name;
    int index = 0;  // position in the statement
    bool date_time = false;  // declared DATE, DATETIME or TIMESTAMP: its text is read as a time
};

// The current row of a statement being stepped; its text and blob views last until the next step.
class ResultRow {
public:
    explicit ResultRow(sqlite3_stmt* statement) : statement_(statement) {}
    ValueView Read(const ResultColumn& column) const;

private:
    sqlite3_stmt* statement_;
};

// Takes the rows of a text of statements while they are stepped, so that no copy of them is
// needed on the way to where they go.
class RowSink {
public:
    virtual ~RowSink() = default;
    // A statement with result columns begins: the rows of any earlier one no longer count. The
    // columns come in ascending byte order of their names; of two with one name only the later.
    virtual void BeginResult(const std::vector<ResultColumn>& columns) = 0;
    // A row of that statement, to be read by the columns given to BeginResult.
    virtual void AddRow(const ResultRow& row) = 0;
};

}  // namespace lumotern::database
