// Typed reads of asset JSON: values, optional fields, enumerations, and the field-path messages
// of every kind of bad content.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/assets/JsonLimits.h"
#include "engine/assets/JsonReader.h"

using namespace engine;

namespace {
// CLIMB is 5 although it is third in the list, so a read that returned the position in place of
// the mapped value would be caught.
enum class Kind { LAND = 0, WATER = 1, CLIMB = 5 };
}

TEST(JsonReaderTest, ReadsValuesChildrenAndOptionalFields) {
    const JsonReader r = JsonReader::Parse(R"({
        "map": 7, "whole": 3.0, "speed": 12.5, "name": "第七关", "night": true,
        "size": [1, 2.5, 4], "camera": {"fov": 60}, "gap": null,
        "segments": [{"kind": "LAND", "length": 10}, {"kind": "CLIMB", "length": 4}]
    })");
    EXPECT_EQ(r.Int("map"), 7);
    // A number written with a decimal point is accepted as an integer when it has no fraction. 2.5
    // is refused in the bad-content table.
    EXPECT_EQ(r.Int("whole"), 3);
    EXPECT_FLOAT_EQ(r.Float("speed"), 12.5f);
    EXPECT_EQ(r.String("name"), "第七关");
    EXPECT_TRUE(r.Bool("night"));
    // Here the second argument is an array index: size[1] is 2.5.
    EXPECT_FLOAT_EQ(r.Float("size", 1), 2.5f);
    EXPECT_EQ(r.Object("camera").Int("fov"), 60);
    // Each step down extends the path with a dot, or with brackets for array elements, and error
    // messages use it to name the field.
    EXPECT_EQ(r["camera"]["fov"].FieldPath(), "camera.fov");

    EXPECT_EQ(r.IntOr("laps", 1), 1);           // missing
    // A null field counts as absent, both for the default and for Has.
    EXPECT_FLOAT_EQ(r.FloatOr("gap", 0.5f), 0.5f);   // null
    EXPECT_EQ(r.StringOr("name", "x"), "第七关");
    EXPECT_FALSE(r.Has("gap"));
    EXPECT_TRUE(r.Has("map"));

    const auto segments = r.Array("segments");
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[1].FieldPath(), "segments[1]");
    // EnumIndex returns the position in the list of names passed in, while Enum returns the value
    // paired with the name.
    EXPECT_EQ(segments[0].EnumIndex("kind", {"LAND", "WATER"}), 0);
    EXPECT_EQ(segments[1].Enum<Kind>("kind", {{"LAND", Kind::LAND}, {"WATER", Kind::WATER}, {"CLIMB", Kind::CLIMB}}),
              Kind::CLIMB);
    // Keys come back sorted, not in file order: "map" is first in the text but "camera" is first
    // here.
    EXPECT_EQ(r.Keys().front(), "camera");
}

TEST(JsonReaderTest, BadContentNamesTheFieldAndWhatWasExpected) {
    struct Row {
        const char* json;
        std::function<void(const JsonReader&)> read;
        const char* message;
    };
    // Whole messages are compared, so wording is part of the contract. The offending value is
    // printed as JSON, which keeps the quotes round strings. An optional field that is present
    // with the wrong type still fails, as the FloatOr row shows. An error on the root value has no
    // path in front.
    const Row rows[] = {
        {R"({"speed": "fast"})", [](const JsonReader& r) { r.Int("speed"); }, R"(speed: expected an integer, got "fast")"},
        {R"({})", [](const JsonReader& r) { r.Int("speed"); }, "speed: missing (expected an integer)"},
        {R"({"speed": 2.5})", [](const JsonReader& r) { r.Int("speed"); }, "speed: expected an integer, got 2.5"},
        {R"({"speed": 3000000000})", [](const JsonReader& r) { r.Int("speed"); },
         "speed: out of range for a 32-bit integer: 3000000000"},
        {R"({"speed": 1e300})", [](const JsonReader& r) { r.Float("speed"); }, "speed: out of range for a float: 1e+300"},
        {R"({"gap": "x"})", [](const JsonReader& r) { r.FloatOr("gap", 1); }, R"(gap: expected a number, got "x")"},
        {R"({"a": {"b": true}})", [](const JsonReader& r) { r["a"]["b"].AsString(); }, "a.b: expected a string, got true"},
        {R"({"a": 5})", [](const JsonReader& r) { r.Object("a"); }, "a: expected an object, got 5"},
        {R"({"a": 5})", [](const JsonReader& r) { r.Int("a", 0); }, "a: expected an array, got 5"},
        {R"({"size": [1]})", [](const JsonReader& r) { r.Float("size", 3); }, "size[3]: missing (the array has 1 elements)"},
        {R"([1, 2])", [](const JsonReader& r) { r.Int("x"); }, "expected an object, got an array"},
        {R"({"segments": [{}, {"kind": "LAVA"}]})",
         [](const JsonReader& r) { r.Array("segments")[1].EnumIndex("kind", {"LAND", "WATER"}); },
         R"(segments[1].kind: unknown kind "LAVA" (expected LAND, WATER))"},
        {R"({"segments": [{"kind": 3}]})",
         [](const JsonReader& r) { r.Array("segments")[0].EnumIndex("kind", {"LAND", "WATER"}); },
         "segments[0].kind: expected one of LAND, WATER, got 3"},
        {R"({"n": -4})", [](const JsonReader& r) { if (r.Int("n") < 0) r.Fail("n", "must not be negative"); },
         "n: must not be negative"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        // Outside the try block: every row is well-formed JSON, so the AssetError has to come from
        // the typed read.
        const JsonReader reader = JsonReader::Parse(row.json);
        try {
            row.read(reader);
            // Not fatal, so the remaining rows still run.
            ADD_FAILURE() << "no error";
        } catch (const AssetError& e) {
            EXPECT_EQ(std::string(e.what()), row.message);
        }
    }
}

TEST(JsonReaderTest, MalformedTextSaysWhere) {
    try {
        JsonReader::Parse("{\n  \"map\": 7,\n  \"speed\": \n}");
        ADD_FAILURE() << "parsed";
    } catch (const AssetError& e) {
        // Malformed text has no field to blame, so the place is given in the message alone.
        EXPECT_EQ(e.Field(), "");
        EXPECT_TRUE(e.Message().starts_with("malformed JSON: line 4, column 1")) << e.Message();
    }
    try {
        JsonReader::Parse("{\"speed\": 1e616}");   // beyond double: nlohmann throws another kind of error
        ADD_FAILURE() << "parsed";
    } catch (const AssetError& e) {
        // This kind of error is still reported as an AssetError with the same prefix, but without
        // a line and column.
        EXPECT_EQ(e.Message(), "malformed JSON: number overflow parsing '1e616'");
    }
}

TEST(JsonReaderTest, NestingDeeperThanTheLimitIsRefusedBeforeParsing) {
    const auto nested = [](int depth, const std::string& inner = "") {
        return std::string(static_cast<size_t>(depth), '[') + inner + std::string(static_cast<size_t>(depth), ']');
    };
    // At the limit it reads; one deeper, and 100,000 deeper (which would overflow the stack when
    // the value is copied or printed), it is refused at the bracket that went too deep.
    EXPECT_NO_THROW(JsonReader::Parse(nested(JsonLimits::MAX_DEPTH)));
    // Both depths must give the same message, because reading stops at the first bracket beyond
    // the limit however many follow.
    for (const int depth : {JsonLimits::MAX_DEPTH + 1, 100000}) {
        try {
            JsonReader::Parse("{\"a\":\n " + nested(depth) + "}");
            ADD_FAILURE() << "parsed depth " << depth;
        } catch (const AssetError& e) {
            EXPECT_EQ(e.Message(), "malformed JSON: nested deeper than 64 levels at line 2, column 65") << depth;
        }
    }
    // Brackets inside strings (escaped quotes included) are text, not nesting.
    EXPECT_NO_THROW(JsonReader::Parse("{\"a\": \"" + std::string(200, '[') + "\\\"" + std::string(200, '{') + "\"}"));
}
