#pragma once
// A request target split into its path and its query's parameters, strictly: what a form or a
// hand-written link sends, and nothing a parser would have to guess at.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qb::serve {

inline constexpr std::size_t maxParameters = 50;

struct Query {
  std::string path;
  std::vector<std::pair<std::string, std::string>> parameters;  // decoded, in order, once each

  // The value of a parameter, or nothing when it is absent or empty (a form's blank field).
  std::optional<std::string> get(const std::string& name) const;
};

// Nothing, with a one-line reason in error, for more than maxParameters parameters, one without
// '=' or a name, a bad %-escape, a control character in a value, or a name given twice.
std::optional<Query> parseQuery(const std::string& target, std::string& error);

// A value as a query carries it: %-escapes for everything but letters, digits and -._~.
std::string queryEscaped(const std::string& value);

}  // namespace qb::serve
