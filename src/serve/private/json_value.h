#pragma once
// A reader of the JSON the batch commands write, for the page that shows it: objects, arrays,
// strings, numbers, true, false and null.
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qb::serve {

struct JsonValue {
  using Array = std::vector<JsonValue>;
  using Object = std::map<std::string, JsonValue>;
  std::variant<std::nullptr_t, bool, double, std::string, Array, Object> value;

  // The member, or a null value when this is no object or has no such member.
  const JsonValue& operator[](const std::string& name) const;
  const Array& array() const;  // empty when this is no array
  double number(double otherwise = 0) const;
  std::string string() const;  // empty when this is no string
};

// False when the text is not one JSON value.
bool parseJson(const std::string& text, JsonValue& out);

}  // namespace qb::serve
