// Typed reads of a JSON document with field-path errors.
#include "engine/assets/JsonReader.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include <fmt/format.h>

#include "engine/assets/JsonLimits.h"

namespace engine {

namespace {

// A short picture of a value for "got ..." in messages.
std::string Describe(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::string: {
            const auto& s = v.get_ref<const std::string&>();
            // Only the first 40 bytes of a longer string are quoted, which keeps a long text from
            // swamping the message.
            return s.size() <= 40 ? "\"" + s + "\"" : "\"" + s.substr(0, 40) + "...\"";
        }
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "an array";
        default: return v.dump();   // numbers, true/false, null
    }
}

std::string JoinNames(std::span<const std::string_view> names) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i) out += ", ";
        out += names[i];
    }
    return out;
}

// The member name a field path ends with ("segments[12].kind" -> "kind"), or "value" for an
// array element or the document itself.
std::string LastName(const std::string& path) {
    // "segments[12]" gives "value", while a top-level "kind" has no dot and is returned whole.
    if (path.empty() || path.back() == ']') return "value";
    const size_t dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(dot + 1);
}

}  // namespace

JsonReader JsonReader::Parse(std::string_view text) {
    // The field is empty because the fault concerns the whole text and not one member.
    if (std::string deep = JsonLimits::DepthError(text); !deep.empty()) throw AssetError("", "malformed JSON: " + deep);
    try {
        return JsonReader(nlohmann::json::parse(text.data(), text.data() + text.size()));
    } catch (const nlohmann::json::exception& e) {
        // nlohmann says "[json.exception.parse_error.101] parse error at line 3, column 7: ...",
        // or "[json.exception.out_of_range.406] number overflow parsing '1e616'".
        std::string why = e.what();
        if (const size_t close = why.find("] "); why.starts_with("[json.exception") && close != std::string::npos)
            why.erase(0, close + 2);
        if (why.starts_with("parse error at ")) why.erase(0, 15);
        throw AssetError("", "malformed JSON: " + why);
    }
}

// _value is taken from _document, so _document has to be declared before it in the class.
JsonReader::JsonReader(nlohmann::json document)
    : _document(std::make_shared<const nlohmann::json>(std::move(document))), _value(_document.get()) {}

// Child readers share ownership of the document, so they stay usable after the reader they came
// from is gone. A null value stands for something absent, and its path is kept for the error
// message.
JsonReader::JsonReader(std::shared_ptr<const nlohmann::json> document, const nlohmann::json* value, std::string path)
    : _document(std::move(document)), _value(value), _path(std::move(path)) {}

const nlohmann::json& JsonReader::Json() const {
    // Expected throws on both of its paths, so the dereference below is reached only with a value.
    if (!_value) Expected("a value");
    return *_value;
}

std::string JsonReader::ChildPath(std::string_view key) const {
    return _path.empty() ? std::string(key) : _path + "." + std::string(key);
}

void JsonReader::Fail(const std::string& message) const { throw AssetError(_path, message); }

void JsonReader::Fail(std::string_view key, const std::string& message) const {
    throw AssetError(ChildPath(key), message);
}

// The missing case has to come first, since Describe needs a value to look at.
void JsonReader::Expected(const char* what) const {
    if (!_value) Fail(fmt::format("missing (expected {})", what));
    Fail(fmt::format("expected {}, got {}", what, Describe(*_value)));
}

// An absent key is no error here: the result has no value but knows its full path, and the
// complaint waits for a typed read. With no "a" in the document, reader["a"]["b"].AsInt() fails
// with "a.b: missing (expected an integer)".
JsonReader JsonReader::operator[](std::string_view key) const {
    if (!_value) return JsonReader(_document, nullptr, ChildPath(key));
    if (!_value->is_object()) Expected("an object");
    auto it = _value->find(key);
    return JsonReader(_document, it == _value->end() ? nullptr : &*it, ChildPath(key));
}

JsonReader JsonReader::operator[](size_t index) const {
    std::string path = fmt::format("{}[{}]", _path, index);
    if (!_value) return JsonReader(_document, nullptr, std::move(path));
    if (!_value->is_array()) Expected("an array");
    // Unlike an absent key, an index past the end throws at once; only below an already missing
    // value is it passed along.
    if (index >= _value->size())
        throw AssetError(path, fmt::format("missing (the array has {} elements)", _value->size()));
    return JsonReader(_document, &(*_value)[index], std::move(path));
}

// Answers false for {"x": null} as well as for no "x", and does not throw when the value is no
// object.
bool JsonReader::Has(std::string_view key) const {
    if (!_value || !_value->is_object()) return false;
    auto it = _value->find(key);
    return it != _value->end() && !it->is_null();
}

size_t JsonReader::Size() const {
    // Other types are refused because nlohmann's size() would answer 1 for a number or a string.
    if (!IsArray() && !IsObject()) Expected("an array or an object");
    return _value->size();
}

std::vector<std::string> JsonReader::Keys() const {
    if (!IsObject()) Expected("an object");
    std::vector<std::string> keys;
    // nlohmann::json stores members sorted by name, so the keys come in that order and not in the
    // order of the text.
    for (const auto& item : _value->items()) keys.push_back(item.key());
    return keys;
}

int JsonReader::AsInt() const {
    if (!_value || !_value->is_number()) Expected("an integer");
    // Unsigned values are tested first because is_number_integer() is true for them too: read as
    // int64_t, 18446744073709551615 would turn into -1 and pass the range check.
    if (_value->is_number_unsigned()) {
        const auto v = _value->get<uint64_t>();
        if (v > static_cast<uint64_t>(INT_MAX)) Fail(fmt::format("out of range for a 32-bit integer: {}", v));
        return static_cast<int>(v);
    }
    if (_value->is_number_integer()) {
        const auto v = _value->get<int64_t>();
        if (v < INT_MIN || v > INT_MAX) Fail(fmt::format("out of range for a 32-bit integer: {}", v));
        return static_cast<int>(v);
    }
    // Some writers put 3.0 for 3: accept whole numbers, refuse fractions.
    const double d = _value->get<double>();
    // 3.0 passes and 2.5 does not. NaN is refused here as well, since it differs from itself.
    if (std::floor(d) != d) Expected("an integer");
    // The range is checked before the cast because converting a double that does not fit in an int
    // is undefined behaviour.
    if (d < INT_MIN || d > INT_MAX) Fail(fmt::format("out of range for a 32-bit integer: {}", _value->dump()));
    return static_cast<int>(d);
}

double JsonReader::AsDouble() const {
    if (!_value || !_value->is_number()) Expected("a number");
    return _value->get<double>();
}

float JsonReader::AsFloat() const {
    const double d = AsDouble();
    // 1e39 is a valid double but exceeds FLT_MAX, about 3.4e38, so it is refused before the
    // narrowing.
    if (std::fabs(d) > FLT_MAX) Fail(fmt::format("out of range for a float: {}", _value->dump()));
    return static_cast<float>(d);
}

bool JsonReader::AsBool() const {
    if (!_value || !_value->is_boolean()) Expected("true or false");
    return _value->get<bool>();
}

std::string JsonReader::AsString() const {
    if (!_value || !_value->is_string()) Expected("a string");
    return _value->get<std::string>();
}

// Each element carries its own indexed path, so a fault found later inside one still names its
// position.
std::vector<JsonReader> JsonReader::AsArray() const {
    if (!IsArray()) Expected("an array");
    std::vector<JsonReader> out;
    out.reserve(_value->size());
    for (size_t i = 0; i < _value->size(); ++i)
        out.push_back(JsonReader(_document, &(*_value)[i], fmt::format("{}[{}]", _path, i)));
    return out;
}

int JsonReader::AsEnumIndex(std::span<const std::string_view> names) const {
    // The joined string is a temporary that lives until the call ends, long enough for Expected to
    // use its characters.
    if (!_value || !_value->is_string()) Expected(("one of " + JoinNames(names)).c_str());
    const auto& s = _value->get_ref<const std::string&>();
    // The result is a position in names, so a caller that casts it to an enum must list the names
    // in the enum's order. The comparison is case-sensitive.
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == s) return static_cast<int>(i);
    // For "segments[12].kind" holding "LAVA" the message starts with: unknown kind "LAVA". Fail
    // throws, so no return follows.
    Fail(fmt::format("unknown {} {} (expected {})", LastName(_path), Describe(*_value), JoinNames(names)));
}

JsonReader JsonReader::Object(std::string_view key) const {
    JsonReader child = (*this)[key];
    // Checking here reports an absent or mistyped member under its own path, before the caller
    // reads anything inside it.
    if (!child.IsObject()) child.Expected("an object");
    return child;
}

// The fallback replaces only what IsNull reports; a value of the wrong type, such as "5" in
// quotes, still throws from AsInt. The other Or methods follow the same pattern.
int JsonReader::IntOr(std::string_view key, int fallback) const {
    const JsonReader child = (*this)[key];
    return child.IsNull() ? fallback : child.AsInt();
}

float JsonReader::FloatOr(std::string_view key, float fallback) const {
    const JsonReader child = (*this)[key];
    return child.IsNull() ? fallback : child.AsFloat();
}

double JsonReader::DoubleOr(std::string_view key, double fallback) const {
    const JsonReader child = (*this)[key];
    return child.IsNull() ? fallback : child.AsDouble();
}

bool JsonReader::BoolOr(std::string_view key, bool fallback) const {
    const JsonReader child = (*this)[key];
    return child.IsNull() ? fallback : child.AsBool();
}

std::string JsonReader::StringOr(std::string_view key, std::string fallback) const {
    const JsonReader child = (*this)[key];
    return child.IsNull() ? std::move(fallback) : child.AsString();
}

}  // namespace engine
