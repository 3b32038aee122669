/*
 * Lays a JSON settings object over an existing GameSettings. ReadJson checks the nesting depth,
 * then the syntax, then goes through the keys and passes each value through a type check into its
 * field. Keys absent from the text keep the value they had, so several sources can be applied one
 * after another. The first bad entry throws, and entries handled before it stay written in the
 * target.
 */
#include "core/GameSettings.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/ReadRules.h"
#include "engine/assets/JsonLimits.h"

namespace {
constexpr size_t MAX_TEXT = 4096;        // bytes of a path or URL
constexpr double MAX_LATENCY = 60;       // seconds
}  // namespace

// Built with the defaults on the first call and shared by the whole process; ReadJson changes it
// only when a caller passes it in.
GameSettings& GameSettings::Current() {
    static GameSettings settings;
    return settings;
}

void GameSettings::ReadJson(const std::string& text, const std::string& source, GameSettings& s) {
    const std::string& path = source;
    if (std::string deep = engine::JsonLimits::DepthError(text); !deep.empty()) throw std::runtime_error(path + ": " + deep);
    // The last argument turns parser exceptions off: bad syntax gives a discarded value, and the
    // next line reports it together with the source name.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw std::runtime_error(path + ": not a JSON object");
    for (const auto& item : j.items()) {
        const std::string& key = item.key();
        const nlohmann::json& value = item.value();
        // The limit counts bytes, not characters: 4096 pass, 4097 throw. A JSON escape can put a
        // NUL inside a string, and C functions would read such a path only up to that point.
        auto str = [&](std::string& field) {
            if (!value.is_string()) throw std::runtime_error(path + ": " + key + ": expected a string, got " + ReadRules::QuoteValue(value));
            field = value.get<std::string>();
            if (field.size() > MAX_TEXT || field.find('\0') != std::string::npos)
                throw std::runtime_error(path + ": " + key + ": expected a path or URL of at most " + std::to_string(MAX_TEXT) +
                                         " bytes without NUL, got " + ReadRules::QuoteValue(value));
        };
        // Only JSON true and false pass; 1 or "true" in quotes throws.
        auto flag = [&](bool& field) {
            if (!value.is_boolean()) throw std::runtime_error(path + ": " + key + ": expected true or false, got " + ReadRules::QuoteValue(value));
            field = value.get<bool>();
        };
        if (key == "dataDir") str(s.dataDir);
        else if (key == "remoteConfigUrl") str(s.remoteConfigUrl);
        else if (key == "remoteConfigFile") str(s.remoteConfigFile);
        else if (key == "analyticsUploadUrl") str(s.analyticsUploadUrl);
        else if (key == "analyticsUploadFormat") {
            // Read as text first, so a number gets the wrong-type message and only a real string
            // reaches the comparison, which is case-sensitive.
            str(s.analyticsUploadFormat);
            if (s.analyticsUploadFormat != "batch" && s.analyticsUploadFormat != "jsonEachRow")
                throw std::runtime_error(path + ": " + key + ": expected \"batch\" or \"jsonEachRow\", got " + ReadRules::QuoteValue(value));
        } else if (key == "storeUrl") str(s.storeUrl);
        else if (key == "mediationAppKey") str(s.mediationAppKey);
        else if (key == "appOpenUnitId") str(s.appOpenUnitId);
        else if (key == "fontPath") str(s.fontPath);
        else if (key == "consentDebug") flag(s.consentDebug);
        else if (key == "devTools") flag(s.devTools);
        else if (key == "adsAppOpenFill") flag(s.adsAppOpenFill);
        else if (key == "adsInterstitialFill") flag(s.adsInterstitialFill);
        else if (key == "adsRewardedFill") flag(s.adsRewardedFill);
        else if (key == "adsRewardedGrant") flag(s.adsRewardedGrant);
        else if (key == "adsLatencySeconds") {
            // Seconds the simulated network takes; a huge or negative one would hang or skip ads.
            if (!value.is_number() || !(value.get<double>() >= 0 && value.get<double>() <= MAX_LATENCY))
                throw std::runtime_error(path + ": " + key + ": expected seconds within 0.." + std::to_string(static_cast<int>(MAX_LATENCY)) +
                                         ", got " + ReadRules::QuoteValue(value));
            // Both ends are allowed: 0 and 60 are stored, while -1 and 60.5 have already thrown.
            s.adsLatencySeconds = value.get<double>();
        } else {
            // Refusing unknown keys makes a misspelled name show up at once instead of quietly
            // leaving the default in force.
            throw std::runtime_error(path + ": unknown setting " + ReadRules::Quote(key));
        }
    }
}
