#pragma once

#include <string>

#include "database/value.h"
#include "httpclient/client.h"

namespace lumotern::bridge {

// One column value as JSON; date-times become RFC 3339 text, numbers JSON cannot hold null.
void AppendValue(std::string& out, const database::ValueView& value);
// The response record with its members in the record's own order; headers sorted by name.
void AppendHttpResponse(std::string& out, const httpclient::HttpResponse& response);

}  // namespace lumotern::bridge
