#pragma once
// The page at /: a form for a place (by name or position) and a date, and for them the day's
// and the next day's best periods, the Sun and the Moon, the chart and links to the feeds. Plain
// HTML and a style sheet: it works without JavaScript, phone first.
#include <string>

#include "serve/http_server.h"
#include "serve/query.h"

namespace qb::serve {

class Site;

// host: the request's Host header, for the calendar's webcal:// link.
HttpReply pageReply(Site& site, const Query& query, const std::string& host);

}  // namespace qb::serve
