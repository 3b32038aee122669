// Reads one JSON value of a data asset with errors that say where: every reader knows its field
// path inside the document ("segments[12].kind"), and every failed read throws AssetError with
// that path and what was expected ("expected an integer, got \"fast\"", "missing (expected a
// number)", "unknown kind \"LAVA\" (expected LAND, WATER, ...)").
//
//   JsonReader level = JsonReader::Parse(text);
//   int map = level.Int("map");                        // required
//   float gap = level.FloatOr("gap", 0.5f);            // optional, with a default
//   for (const JsonReader& seg : level.Array("segments"))
//       kinds.push_back(seg.EnumIndex("kind", KIND_NAMES));
//
// Readers share the parsed document; a child stays valid after its parent is gone.
#pragma once
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"

namespace engine {

class JsonReader {
public:
    // Malformed text throws AssetError("", "malformed JSON: line 3, column 7: ..."), and so does
    // text nested deeper than JsonLimits::MAX_DEPTH ("malformed JSON: nested deeper than ...").
    static JsonReader Parse(std::string_view text);
    explicit JsonReader(nlohmann::json document);

    const std::string& FieldPath() const { return _path; }   // "" for the document itself
    const nlohmann::json& Json() const;                      // throws when the field is missing
    bool Exists() const { return _value != nullptr; }
    bool IsNull() const { return !_value || _value->is_null(); }
    bool IsObject() const { return _value && _value->is_object(); }
    bool IsArray() const { return _value && _value->is_array(); }

    // Members of an object (by key) and elements of an array (by index). A missing member gives
    // a reader that fails on every read, naming the field as missing.
    JsonReader operator[](std::string_view key) const;
    JsonReader operator[](size_t index) const;
    bool Has(std::string_view key) const;                     // present and not null
    size_t Size() const;                                      // array elements or object members
    std::vector<std::string> Keys() const;                    // an object's keys, in sorted order

    // This value itself.
    int AsInt() const;                 // an integral number in the 32-bit range
    float AsFloat() const;             // any number within float range
    double AsDouble() const;
    bool AsBool() const;               // true or false only
    std::string AsString() const;
    std::vector<JsonReader> AsArray() const;
    // The index of this string in `names`.
    int AsEnumIndex(std::span<const std::string_view> names) const;

    // Required members: a missing member or a wrong type throws.
    int Int(std::string_view key) const { return (*this)[key].AsInt(); }
    float Float(std::string_view key) const { return (*this)[key].AsFloat(); }
    double Double(std::string_view key) const { return (*this)[key].AsDouble(); }
    bool Bool(std::string_view key) const { return (*this)[key].AsBool(); }
    std::string String(std::string_view key) const { return (*this)[key].AsString(); }
    JsonReader Object(std::string_view key) const;            // must be an object
    std::vector<JsonReader> Array(std::string_view key) const { return (*this)[key].AsArray(); }
    // Element `index` of the array member `key` ("size[2]").
    int Int(std::string_view key, size_t index) const { return (*this)[key][index].AsInt(); }
    float Float(std::string_view key, size_t index) const { return (*this)[key][index].AsFloat(); }
    std::string String(std::string_view key, size_t index) const { return (*this)[key][index].AsString(); }

    // Optional members: missing or null gives the fallback; present with a wrong type throws.
    int IntOr(std::string_view key, int fallback) const;
    float FloatOr(std::string_view key, float fallback) const;
    double DoubleOr(std::string_view key, double fallback) const;
    bool BoolOr(std::string_view key, bool fallback) const;
    std::string StringOr(std::string_view key, std::string fallback) const;

    // Enumerations written by name: the index of the member's name in `names`.
    int EnumIndex(std::string_view key, std::span<const std::string_view> names) const {
        return (*this)[key].AsEnumIndex(names);
    }
    int EnumIndex(std::string_view key, std::initializer_list<std::string_view> names) const {
        return EnumIndex(key, std::span<const std::string_view>(names.begin(), names.size()));
    }
    // The same with an explicit value per name: reader.Enum<Kind>("kind", {{"LAND", Kind::LAND}, ...}).
    template <class E>
    E Enum(std::string_view key, std::initializer_list<std::pair<std::string_view, E>> table) const {
        std::vector<std::string_view> names;
        for (const auto& entry : table) names.push_back(entry.first);
        return (table.begin() + EnumIndex(key, names))->second;
    }

    // For a loader's own checks ("must be positive"): throws at this field or at its member.
    [[noreturn]] void Fail(const std::string& message) const;
    [[noreturn]] void Fail(std::string_view key, const std::string& message) const;

private:
    JsonReader(std::shared_ptr<const nlohmann::json> document, const nlohmann::json* value, std::string path);
    std::string ChildPath(std::string_view key) const;
    [[noreturn]] void Expected(const char* what) const;       // "expected an integer, got ..."

    std::shared_ptr<const nlohmann::json> _document;   // keeps _value alive
    const nlohmann::json* _value = nullptr;            // nullptr: the field is missing
    std::string _path;
};

}  // namespace engine
