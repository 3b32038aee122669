// The game's only way to read remote values: typed reads of the key-value store under each
// declared key, with the declared default.
#pragma once
#include <optional>
#include <string>

namespace QuillmoorSDK {

struct QM_Data {
    static int GetIntData(const std::string& key);
    static bool GetBoolData(const std::string& key);
    // Null (nullopt) when the key is not declared.
    static std::optional<std::string> GetStringData(const std::string& key);

    // Interstitials opened so far ("af_inters_displayed_times").
    static int AFInterDisplayedTime();
    static void SetAFInterDisplayedTime(int count);
};

}  // namespace QuillmoorSDK
