/*
 * Turns the declaration asset into a checked list of remote values. Each row is validated
 * completely before it joins the list, and the first broken rule ends the read with an error on
 * the offending field. Code that reads the values later can therefore count on unique names and on
 * defaults that fit their type.
 */
#include "services/QM_RemoteConfig.h"

#include <string>

#include "core/ReadRules.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"

namespace QuillmoorSDK {

QM_RemoteConfig QM_RemoteConfig::FromJson(const engine::JsonReader& reader) {
    ReadRules::KnownKeys(reader, {"data"});
    QM_RemoteConfig asset;
    for (const engine::JsonReader& row : reader.Array("data")) {
        ReadRules::KnownKeys(row, {"VariableName", "Type", "DefaultValue", "Min", "Max"});
        RemoteConfigData d;
        d.VariableName = ReadRules::Text(row, "VariableName", MAX_NAME_CHARS);
        if (d.VariableName.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos)
            row["VariableName"].Fail("expected lower-case letters, digits and _, got " + ReadRules::Quote(d.VariableName));
        // Only rows already accepted are compared, so the error lands on the second of two equal
        // names.
        for (const RemoteConfigData& earlier : asset._data)
            if (earlier.VariableName == d.VariableName) row["VariableName"].Fail(ReadRules::Quote(d.VariableName) + " is declared twice");
        d.Type = row.Enum<DATA_TYPE>("Type", {{"NUMBER", DATA_TYPE::NUMBER}, {"BOOLEAN", DATA_TYPE::BOOLEAN}, {"STRING", DATA_TYPE::STRING}});
        d.DefaultValue = row.String("DefaultValue");
        if (d.DefaultValue.size() > MAX_VALUE_CHARS)
            row["DefaultValue"].Fail("longer than " + std::to_string(MAX_VALUE_CHARS) + " characters: " + ReadRules::Quote(d.DefaultValue));
        if (d.Type == DATA_TYPE::NUMBER) {
            // A number's default must be a decimal integer: the getters parse it on every read.
            size_t used = 0;
            bool ok = !d.DefaultValue.empty();
            try {
                (void)std::stoi(d.DefaultValue, &used);
                // stoi stops quietly at the first character it cannot use, so the count of
                // characters read must equal the length. "12a" gives 2 of 3 and is refused. Empty
                // text and values beyond int throw instead.
                ok = ok && used == d.DefaultValue.size();
            } catch (...) {
                ok = false;
            }
            if (!ok) row["DefaultValue"].Fail(ReadRules::Quote(d.DefaultValue) + " is not a decimal integer");
            // Every number has its range: a fetched value outside it is refused.
            if (!row["Min"].Exists() || !row["Max"].Exists()) row.Fail("a NUMBER needs a range: \"Min\" and \"Max\"");
            d.Min = ReadRules::Number(row, "Min", -1e15, 1e15);
            // Min is read first because it serves as the lower bound for Max, which keeps the
            // range from being reversed: with Min 10, a Max of 5 is out of bounds.
            d.Max = ReadRules::Number(row, "Max", *d.Min, 1e15);
            // Both ends are inclusive: with Min 1 and Max 60, defaults of 1 and 60 pass and 61
            // fails.
            if (!d.InRange(std::stod(d.DefaultValue))) row["DefaultValue"].Fail(ReadRules::Quote(d.DefaultValue) + " is outside [Min, Max]");
        } else {
            if (row["Min"].Exists() || row["Max"].Exists()) row.Fail("Min and Max are for NUMBER values only");
            // Stricter than QM_Utils::StringToBool, which ignores case: "True" is refused here.
            if (d.Type == DATA_TYPE::BOOLEAN && d.DefaultValue != "true" && d.DefaultValue != "false")
                row["DefaultValue"].Fail(ReadRules::Quote(d.DefaultValue) + " is not true or false");
        }
        asset._data.push_back(std::move(d));
    }
    return asset;
}

void QM_RemoteConfig::RegisterLoader() {
    // The loader ignores its string argument and passes the reader to FromJson, so a loaded asset
    // meets the same checks as a direct call.
    engine::Resources::RegisterLoader<QM_RemoteConfig>(PATH, FILE, [](const std::string&, engine::JsonReader& reader) { return FromJson(reader); });
}

}  // namespace QuillmoorSDK
