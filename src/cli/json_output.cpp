// gearsim's JSON text.
#include "cli/json_output.h"

#include <charconv>
#include <cmath>

#include "model/text_format.h"

namespace gearsim::cli {

// A string as JSON text. Names and keys in the output are plain ASCII and are copied as they
// are; anything else goes through the library's escaping, which replaces invalid UTF-8 rather
// than throw: names come from our own tables, but a dump must never fail half-way.
void AppendJsonString(std::string& text, const std::string& s) {
  bool plain = true;
  for (const char c : s)
    if (c < 0x20 || c == '"' || c == '\\' || static_cast<unsigned char>(c) >= 0x7F) {
      plain = false;
      break;
    }
  if (!plain) {
    text += Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
    return;
  }
  text += '"';
  text += s;
  text += '"';
}

namespace {

template <class Int>
void AppendInteger(std::string& text, Int value) {
  char buf[24];
  const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, value);
  text.append(buf, r.ptr);
}

void Append(std::string& text, const Json& json) {
  switch (json.type()) {
    case Json::value_t::object: {
      text += '{';
      bool first = true;
      for (const auto& [key, value] : json.items()) {
        if (!first) text += ',';
        first = false;
        AppendJsonString(text, key);
        text += ':';
        Append(text, value);
      }
      text += '}';
      return;
    }
    case Json::value_t::array: {
      text += '[';
      bool first = true;
      for (const Json& value : json) {
        if (!first) text += ',';
        first = false;
        Append(text, value);
      }
      text += ']';
      return;
    }
    case Json::value_t::string: AppendJsonString(text, json.get_ref<const std::string&>()); return;
    case Json::value_t::boolean: text += json.get<bool>() ? "true" : "false"; return;
    case Json::value_t::number_integer: AppendInteger(text, json.get<std::int64_t>()); return;
    case Json::value_t::number_unsigned: AppendInteger(text, json.get<std::uint64_t>()); return;
    case Json::value_t::number_float: AppendJsonFloat(text, json.get<float>()); return;
    case Json::value_t::binary:  // never built by gearsim; the library's own text
      text += json.dump();
      return;
    case Json::value_t::null:
    case Json::value_t::discarded: text += "null"; return;
  }
  text += "null";
}

}  // namespace

std::string DumpJson(const Json& json) {
  std::string text;
  Append(text, json);
  return text;
}

void AppendJsonFloat(std::string& text, float value) {
  if (!std::isfinite(value)) {
    text += "null";
    return;
  }
  const std::size_t start = text.size();
  AppendShortest(text, value);
  // A whole number keeps a decimal point, so that a reader that tells integers from reals reads
  // every figure of the output as a real.
  if (text.find_first_of(".e", start) == std::string::npos) text += ".0";
}

}  // namespace gearsim::cli
