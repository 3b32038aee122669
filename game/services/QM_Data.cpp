/*
 * Reads remote values in two steps: the key's declaration row supplies the variable name and
 * default, then PlayerPrefs is read under that name, falling back to the default. A fetched value
 * therefore counts only once it is in the store. The interstitial count needs no declaration and
 * goes through SavedData.
 */
#include "services/QM_Data.h"

#include "core/SavedData.h"
#include "core/SavedKeys.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/FirebaseManager.h"
#include "services/QM_Config.h"
#include "services/QM_Utils.h"

namespace QuillmoorSDK {

namespace {
// Null stands for an absent manager as well as an undeclared key; the getters turn it into 0,
// false or nullopt.
const RemoteConfigData* Declared(const std::string& key) {
    FirebaseManager* fm = FirebaseManager::Instance();
    const RemoteConfigData* row = fm ? fm->GetRemoteConfigData(key) : nullptr;
    if (!row) QM_Utils::Log("Fetching Remote Config Data Key " + key + " not found!", LogKind::Warning);
    return row;
}

int ParseInt(const std::string& text) {
    try {
        return std::stoi(text);
    } catch (...) {
        return 0;   // the asset check rejects such rows; a bad one reads as zero
    }
}
}  // namespace

int QM_Data::GetIntData(const std::string& key) {
    const RemoteConfigData* row = Declared(key);
    return row ? engine::PlayerPrefs::GetInt(row->VariableName, ParseInt(row->DefaultValue)) : 0;
}

bool QM_Data::GetBoolData(const std::string& key) {
    const RemoteConfigData* row = Declared(key);
    if (!row) return false;
    // Booleans are stored as integers and only 1 is true: a default of "true" becomes 1, but a
    // stored 0 overrides it.
    return engine::PlayerPrefs::GetInt(row->VariableName, QM_Utils::StringToBool(row->DefaultValue) ? 1 : 0) == 1;
}

std::optional<std::string> QM_Data::GetStringData(const std::string& key) {
    const RemoteConfigData* row = Declared(key);
    if (!row) return std::nullopt;
    return engine::PlayerPrefs::GetString(row->VariableName, row->DefaultValue);
}

int QM_Data::AFInterDisplayedTime() { return SavedData::GetInt(SavedKeys::AF_INTER_DISPLAYED_TIMES); }
void QM_Data::SetAFInterDisplayedTime(int count) { SavedData::SetInt(SavedKeys::AF_INTER_DISPLAYED_TIMES, count); }

}  // namespace QuillmoorSDK
