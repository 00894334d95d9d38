#include "serve/private/json_value.h"

#include <charconv>
#include <cstdlib>

#include "pc/utf8.h"

namespace qb::serve {

namespace {

class Reader {
 public:
  explicit Reader(const std::string& text) : text_(text) {}

  bool document(JsonValue& out) {
    if (!value(out)) return false;
    space();
    return at_ == text_.size();
  }

 private:
  void space() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t'))
      ++at_;
  }
  bool take(char c) {
    space();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  bool word(const char* w) {
    const std::string_view s(w);
    if (text_.compare(at_, s.size(), s) != 0) return false;
    at_ += s.size();
    return true;
  }

  std::optional<std::string> string() {
    if (!take('"')) return std::nullopt;
    std::string out;
    while (at_ < text_.size() && text_[at_] != '"') {
      char c = text_[at_++];
      if (c == '\\') {
        if (at_ >= text_.size()) return std::nullopt;
        c = text_[at_++];
        if (c == 'u') {
          // The commands escape only controls; anything else is kept as UTF-8.
          unsigned code = 0;
          const char* digits = text_.data() + at_;
          if (at_ + 4 > text_.size() ||
              std::from_chars(digits, digits + 4, code, 16).ptr != digits + 4)
            return std::nullopt;
          at_ += 4;
          pc::appendUtf8(out, static_cast<char32_t>(code));
          continue;
        }
        const std::string_view from = "\"\\/bfnrt", to = "\"\\/\b\f\n\r\t";
        const std::size_t i = from.find(c);
        if (i == std::string_view::npos) return std::nullopt;
        c = to[i];
      }
      out += c;
    }
    if (at_ >= text_.size()) return std::nullopt;
    ++at_;
    return out;
  }

  bool value(JsonValue& out) {
    space();
    if (at_ >= text_.size()) return false;
    const char c = text_[at_];
    if (c == '"') {
      std::optional<std::string> s = string();
      if (!s) return false;
      out.value = std::move(*s);
      return true;
    }
    if (c == '[') {
      ++at_;
      JsonValue::Array items;
      if (!take(']')) {
        do {
          if (!value(items.emplace_back())) return false;
        } while (take(','));
        if (!take(']')) return false;
      }
      out.value = std::move(items);
      return true;
    }
    if (c == '{') {
      ++at_;
      JsonValue::Object members;
      if (!take('}')) {
        do {
          std::optional<std::string> name = string();
          if (!name || !take(':') || !value(members[*name])) return false;
        } while (take(','));
        if (!take('}')) return false;
      }
      out.value = std::move(members);
      return true;
    }
    if (word("true")) {
      out.value = true;
    } else if (word("false")) {
      out.value = false;
    } else if (word("null")) {
      out.value = nullptr;
    } else {
      const char* start = text_.c_str() + at_;
      char* end = nullptr;
      const double number = std::strtod(start, &end);
      if (end == start) return false;
      at_ += static_cast<std::size_t>(end - start);
      out.value = number;
    }
    return true;
  }

  const std::string& text_;
  std::size_t at_ = 0;
};

}  // namespace

const JsonValue& JsonValue::operator[](const std::string& name) const {
  static const JsonValue none;
  if (const auto* object = std::get_if<Object>(&value)) {
    if (auto found = object->find(name); found != object->end()) return found->second;
  }
  return none;
}

const JsonValue::Array& JsonValue::array() const {
  static const Array none;
  const auto* items = std::get_if<Array>(&value);
  return items ? *items : none;
}

double JsonValue::number(double otherwise) const {
  const auto* n = std::get_if<double>(&value);
  return n ? *n : otherwise;
}

std::string JsonValue::string() const {
  const auto* s = std::get_if<std::string>(&value);
  return s ? *s : std::string();
}

bool parseJson(const std::string& text, JsonValue& out) { return Reader(text).document(out); }

}  // namespace qb::serve
