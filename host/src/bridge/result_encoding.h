#pragma once

#include <string>
#include <vector>

#include "database/value.h"
#include "httpclient/client.h"

namespace lumotern::bridge {

// A row list as an array of objects, members in ascending byte order of the column names;
// "[]" when empty. Date-times become RFC 3339 text.
void AppendRows(std::string& out, const std::vector<database::Row>& rows);
void AppendValue(std::string& out, const database::ValueView& value);
// The response record with its members in the record's own order; headers sorted by name.
void AppendHttpResponse(std::string& out, const httpclient::HttpResponse& response);

}  // namespace lumotern::bridge
