// gearsim convert's JSON form of a data file: see data_set_json.h.
#include "cli/data_set_json.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "cli/arguments.h"
#include "model/data_file_layout.h"
#include "model/gear_core.h"
#include "model/presentation.h"
#include "model/text_format.h"

namespace gearsim::cli {

namespace {

// Converts a data file's image to a JSON document and back, bit for bit. Both directions walk the
// gear's layout in order and ask PlaceOf for the key path of each field, so that function alone
// decides the document's shape. FloatJson and FloatBits are the matching pair for single values,
// with strings for infinities and NaNs. On reading, each layout field must be present, and
// afterwards a second walk over the document refuses values that no layout field claimed.
// CheckDataSetNumbers works on the raw text and has to run before the text is parsed into floats.
constexpr std::uint32_t kCanonicalNaN = 0x7FC00000u;

// The names of the entry fields, in kOverlayFields order.
constexpr std::string_view kOverlayFieldNames[] = {
    "Point1Horz",    "Point1Vert",     "Point2Horz",    "Point2Vert", "RefPivot1Horz",
    "RefPivot1Vert", "RefPivot2Horz",  "RefPivot2Vert", "Kind",       "Colour",
    "Reference",     "RefPivot1Index", "RefPivot2Index"};
// PlaceOf bounds its index by kOverlayFieldCount, so a shorter table would be read past its end.
static_assert(std::size(kOverlayFieldNames) == kOverlayFieldCount);

// The dialog label of a dimension: a recorded field's short label (its registry name), or the
// row caption of the others (the reverse-arm limits, the calculated values).
std::string DimensionLabel(const GearModel& gear, int id) {
  // The frame dialog is searched before the cylinder dialog and the first match with a label wins.
  // A recorded field that the registry does not know falls back to its caption.
  const DimensionDialogs& d = gear.Presentation().dimensionDialogs;
  for (const auto* fields : {&d.frame.fields, &d.cylinder.fields})
    for (const DimensionField& f : *fields) {
      if (f.id != id) continue;
      if (f.role == FieldRole::Recorded)
        if (const DimensionInfo* info = LookUpDimension(gear, id))
          return std::string(info->variableName);
      std::string label(f.caption);
      if (!f.caption2.empty()) {
        label += ' ';
        label += f.caption2;
      }
      return label;
    }
  // An empty label makes DataSetJson leave the label member out.
  return {};
}

// Where a field's value lives in the document: a path of object keys, and for a dimension its
// label beside the value.
struct Place {
  std::vector<std::string> path;
  std::string label;
};

// Writer and reader both take their keys from here. Changing a key therefore keeps the round trip
// intact but makes documents saved earlier unreadable, as their values would be reported missing.
Place PlaceOf(const GearModel& gear, const LayoutField& f) {
  const StoredVariable& v = f.variable;
  const std::string i = std::to_string(v.index);
  switch (v.what) {
    case Stored::Zero: return {{"closingRecord", "field" + std::to_string(f.field)}, {}};
    case Stored::Dimension: return {{"dimensions", i, "value"}, DimensionLabel(gear, v.index)};
    case Stored::PivotH: return {{"pivots", i, "H"}, {}};
    case Stored::PivotV: return {{"pivots", i, "V"}, {}};
    case Stored::ViewScale: return {{"view", "ViewScale"}, {}};
    case Stored::ViewXOffset: return {{"view", "ViewXOffset"}, {}};
    case Stored::ViewYOffset: return {{"view", "ViewYOffset"}, {}};
    case Stored::GraphicZoom: return {{"view", "GraphicZoom"}, {}};
    case Stored::PresetScale: return {{"presets", i, "ViewScale"}, {}};
    case Stored::PresetXOffset: return {{"presets", i, "ViewXOffset"}, {}};
    case Stored::PresetYOffset: return {{"presets", i, "ViewYOffset"}, {}};
    case Stored::RevArmPos: return {{"reverseArm", "RevArmPos"}, {}};
    case Stored::DiagramRevArmPos: return {{"reverseArm", "DiagramRevArmPos"}, {}};
    case Stored::VerticalScale: return {{"diagrams", "VerticalScale"}, {}};
    case Stored::DiagramPosition: return {{"diagrams", "positions", i}, {}};
    case Stored::Overlay: {
      // A field number outside the name table is written as its number, so the value still gets a
      // place of its own.
      const bool known = v.field >= 0 && v.field < kOverlayFieldCount;
      return {{"overlay", i,
               known ? std::string(kOverlayFieldNames[v.field]) : std::to_string(v.field)},
              {}};
    }
    case Stored::CurrentEntry: return {{"overlay", "CurrentEntry"}, {}};
  }
  return {{"unknown", std::to_string(f.record), std::to_string(f.field)}, {}};
}

std::string PathText(const std::vector<std::string>& path) {
  std::string s;
  for (const std::string& k : path) s += "/" + k;
  return s;
}

std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string s;
  for (char c : bytes) {
    // Through unsigned char, since a negative char would shift to a negative index. Byte 0xA5
    // gives digits 10 and 5, "a5".
    const auto b = static_cast<unsigned char>(c);
    s += kDigits[b >> 4];
    s += kDigits[b & 15];
  }
  return s;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a document's numbers as their text, with the place of each: one step per object key or
// array index.
class NumberChecker : public nlohmann::json_sax<nlohmann::json> {
 public:
  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  // Only this number callback needs the range check: 64-bit integers stay below about 1.8e19, far
  // inside the float range, and the parser reports longer whole numbers here as floats.
  bool number_float(number_float_t, const string_t& text) override {
    ParseNumber(text, Where());  // throws UsageError outside the float range
    return Value();
  }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override { return Open(false); }
  bool key(string_t& k) override {
    // start_object has pushed a step before any key arrives, so back() exists.
    steps_.back().key = k;
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(true); }
  bool end_array() override { return Close(); }
  // Returning false ends the walk without an exception, which is how malformed text passes this
  // check.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  struct Step {
    bool array = false;
    std::size_t index = 0;
    std::string key;
  };

  std::string Where() const {
    std::string w;
    // Steps with the keys dimensions, 7 and value give "/dimensions/7/value". A bare number as the
    // whole document has no steps and is placed at "/".
    for (const Step& s : steps_) w += "/" + (s.array ? std::to_string(s.index) : s.key);
    return w.empty() ? "/" : w;
  }
  bool Value() {
    // Moves on to the next element of an enclosing array; inside an object the next key replaces
    // the place instead.
    if (!steps_.empty() && steps_.back().array) ++steps_.back().index;
    return true;
  }
  bool Open(bool array) {
    steps_.push_back({array, 0, {}});
    return true;
  }
  bool Close() {
    // The container's own step goes first, so that Value then counts the closed container as one
    // element of its parent.
    if (!steps_.empty()) steps_.pop_back();
    return Value();
  }

  std::vector<Step> steps_;
};

// The members of a document that are no stored value of the layout: the gear's key, the record
// count, the dimensions' labels and the trailing bytes.
bool IsDescriptive(const std::string& path) {
  // These members are let through by path alone. Labels and the record count are not compared with
  // the gear on reading, so editing them changes nothing in the image.
  return path == "/gear" || path == "/records" || path == "/trailingBytes" ||
         (path.starts_with("/dimensions/") && path.ends_with("/label"));
}

// Throws UsageError for the first value of the document that the layout has no place for.
void RefuseUnknownValues(const Json& node, const std::string& path,
                         const std::set<std::string>& known, const GearModel& gear) {
  // Only objects are descended into. An array is judged as one value by its own path, and an empty
  // object passes because it holds no value.
  if (node.is_object()) {
    for (const auto& [key, value] : node.items())
      RefuseUnknownValues(value, path + "/" + key, known, gear);
    return;
  }
  if (known.count(path) != 0 || IsDescriptive(path)) return;
  throw UsageError(EscapeControls(path) + ": a " + std::string(gear.Key()) +
                   " data file has no such value (an unknown dimension id or field)");
}

}  // namespace

void CheckDataSetNumbers(const std::string& text) {
  NumberChecker checker;
  nlohmann::json::sax_parse(text, &checker);
}

Json FloatJson(std::uint32_t bits) {
  const float f = std::bit_cast<float>(bits);
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  if (std::isnan(f)) {
    // Only this one pattern may shorten to "NaN", because FloatBits turns that word back into
    // exactly these bits. Any other, such as 0xFFC00000, keeps its digits as "NaN 0xFFC00000".
    if (bits == kCanonicalNaN) return "NaN";
    char text[24];
    std::snprintf(text, sizeof text, "NaN 0x%08X", static_cast<unsigned>(bits));
    return text;
  }
  return f;
}

std::uint32_t FloatBits(const Json& value, std::string_view where) {
  if (value.is_number_float()) return std::bit_cast<std::uint32_t>(value.get<float>());
  if (value.is_number_integer()) {
    // Whole numbers typed by hand ("69" rather than "69.0"): exact up to 2^24.
    const std::int64_t n = value.get<std::int64_t>();
    const auto f = static_cast<float>(n);
    // The cast back detects rounding: 16777217 becomes 16777216 as a float, differs, and falls
    // through to the error instead of being changed silently.
    if (static_cast<std::int64_t>(f) == n) return std::bit_cast<std::uint32_t>(f);
  }
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    if (s == "Infinity") return std::bit_cast<std::uint32_t>(INFINITY);
    if (s == "-Infinity") return std::bit_cast<std::uint32_t>(-INFINITY);
    if (s == "NaN") return kCanonicalNaN;
    // Fourteen characters are the six of the prefix and eight hex digits, as FloatJson prints
    // them.
    if (s.size() == 14 && s.starts_with("NaN 0x")) {
      std::uint32_t bits = 0;
      bool ok = true;
      for (char c : s.substr(6)) {
        const int d = HexDigit(c);
        ok = ok && d >= 0;
        bits = bits << 4 | static_cast<std::uint32_t>(d < 0 ? 0 : d);
      }
      // The pattern must really be a NaN: "NaN 0x3F800000" has valid digits but spells 1.0, and is
      // refused.
      if (ok && std::isnan(std::bit_cast<float>(bits))) return bits;
    }
  }
  throw UsageError(std::string(where) + ": not a 32-bit float: " + Echo(value.dump()));
}

Json DataSetJson(const GearModel& gear, const DataFileImage& image, std::string_view trailing) {
  const DataFileLayout& layout = gear.FileLayout();
  Json doc = Json::object();
  doc["gear"] = std::string(gear.Key());
  doc["records"] = layout.records;
  const std::size_t n = std::min(image.fields.size(), layout.fields.size());
  for (std::size_t k = 0; k < n; ++k) {
    const Place place = PlaceOf(gear, layout.fields[k]);
    Json* node = &doc;
    for (std::size_t p = 0; p + 1 < place.path.size(); ++p) {
      node = &(*node)[place.path[p]];
      // A dimension's label comes before its value.
      if (p + 2 == place.path.size() && !place.label.empty()) (*node)["label"] = place.label;
    }
    (*node)[place.path.back()] = FloatJson(image.fields[k]);
  }
  if (!trailing.empty()) doc["trailingBytes"] = Hex(trailing);
  return doc;
}

ParsedDataSet DataSetFromJson(const GearModel& gear, const Json& json) {
  if (!json.is_object()) throw UsageError("not a data set: the document is not a JSON object");
  const auto gearKey = json.find("gear");
  // The type is tested before get_ref, which throws a library exception on a value that is not a
  // string.
  if (gearKey == json.end() || !gearKey->is_string() ||
      gearKey->get_ref<const std::string&>() != gear.Key())
    throw UsageError("not a data set of " + std::string(gear.Key()) + ": \"gear\" is " +
                     (gearKey == json.end() ? std::string("missing") : Echo(gearKey->dump())));
  const DataFileLayout& layout = gear.FileLayout();
  ParsedDataSet r;
  r.image.fields.reserve(layout.fields.size());
  std::set<std::string> known;
  for (const LayoutField& f : layout.fields) {
    const Place place = PlaceOf(gear, f);
    known.insert(PathText(place.path));
    const Json* node = &json;
    for (const std::string& key : place.path) {
      if (!node->is_object() || !node->contains(key))
        throw UsageError("data set has no value " + PathText(place.path));
      node = &node->at(key);
    }
    // Pushed in layout order, so position k of the image belongs to field k of the layout, as
    // DataSetJson assumes.
    r.image.fields.push_back(FloatBits(*node, PathText(place.path)));
  }
  // Has to follow the loop, because known is complete only then. A missing value is thus reported
  // before an unknown one.
  RefuseUnknownValues(json, "", known, gear);
  if (const auto t = json.find("trailingBytes"); t != json.end()) {
    if (!t->is_string() || t->get_ref<const std::string&>().size() % 2 != 0)
      throw UsageError("/trailingBytes: not an even number of hex digits");
    const std::string& hex = t->get_ref<const std::string&>();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
      const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
      if (hi < 0 || lo < 0) throw UsageError("/trailingBytes: not hex digits");
      // Two digits make one byte: "a5" gives 10 * 16 + 5 = 165. The even length checked above
      // guarantees hex[i + 1].
      r.trailing += static_cast<char>(hi * 16 + lo);
    }
  }
  return r;
}

}  // namespace gearsim::cli
