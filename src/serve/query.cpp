#include "serve/query.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace qb::serve {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// '+' is a space, as forms send it.
std::optional<std::string> decoded(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      c = ' ';
    } else if (c == '%') {
      if (i + 2 >= text.size()) return std::nullopt;
      const int high = hexDigit(text[i + 1]), low = hexDigit(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      c = static_cast<char>(high * 16 + low);
      i += 2;
    }
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return std::nullopt;
    out += c;
  }
  return out;
}

}  // namespace

std::optional<std::string> Query::get(const std::string& name) const {
  for (const auto& [key, value] : parameters)
    if (key == name) return value.empty() ? std::nullopt : std::optional(value);
  return std::nullopt;
}

std::optional<Query> parseQuery(const std::string& target, std::string& error) {
  Query query;
  const std::size_t mark = target.find('?');
  query.path = target.substr(0, mark);
  if (mark == std::string::npos || mark + 1 == target.size()) return query;
  const std::string text = target.substr(mark + 1);
  if (std::ranges::count(text, '&') >= static_cast<std::ptrdiff_t>(maxParameters)) {
    error = "more than " + std::to_string(maxParameters) + " query parameters";
    return std::nullopt;
  }
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('&', start), text.size());
    const std::string item = text.substr(start, end - start);
    const std::size_t equals = item.find('=');
    std::optional<std::string> name, value;
    if (equals != std::string::npos && equals > 0) {
      name = decoded(item.substr(0, equals));
      value = decoded(item.substr(equals + 1));
    }
    if (!name || !value) {
      error = "malformed query parameter '" + item.substr(0, 40) + "'";
      return std::nullopt;
    }
    if (std::ranges::any_of(query.parameters, [&](const auto& p) { return p.first == *name; })) {
      error = "query parameter '" + *name + "' given twice";
      return std::nullopt;
    }
    query.parameters.emplace_back(std::move(*name), std::move(*value));
    start = end + 1;
  }
  return query;
}

std::string queryEscaped(const std::string& value) {
  std::string out;
  for (unsigned char c : value) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      std::array<char, 4> hex{};
      std::snprintf(hex.data(), hex.size(), "%%%02X", c);
      out += hex.data();
    }
  }
  return out;
}

}  // namespace qb::serve
