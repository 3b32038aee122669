#include "core/GameSettings.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonLimits.h"

GameSettings& GameSettings::Current() {
    static GameSettings settings;
    return settings;
}

void GameSettings::ReadJson(const std::string& text, const std::string& source, GameSettings& s) {
    const std::string& path = source;
    if (std::string deep = engine::JsonLimits::DepthError(text); !deep.empty()) throw std::runtime_error(path + ": " + deep);
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw std::runtime_error(path + ": not a JSON object");
    for (const auto& item : j.items()) {
        const std::string& key = item.key();
        const nlohmann::json& value = item.value();
        auto str = [&](std::string& field) {
            if (!value.is_string()) throw std::runtime_error(path + ": " + key + ": expected a string");
            field = value.get<std::string>();
        };
        auto flag = [&](bool& field) {
            if (!value.is_boolean()) throw std::runtime_error(path + ": " + key + ": expected true or false");
            field = value.get<bool>();
        };
        if (key == "dataDir") str(s.dataDir);
        else if (key == "remoteConfigUrl") str(s.remoteConfigUrl);
        else if (key == "remoteConfigFile") str(s.remoteConfigFile);
        else if (key == "analyticsUploadUrl") str(s.analyticsUploadUrl);
        else if (key == "storeUrl") str(s.storeUrl);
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
            if (!value.is_number()) throw std::runtime_error(path + ": " + key + ": expected a number");
            s.adsLatencySeconds = value.get<double>();
        } else {
            throw std::runtime_error(path + ": unknown setting \"" + key + "\"");
        }
    }
}
