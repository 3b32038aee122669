// The static front of the key-value store: one PrefsStore at a time.
#include "engine/storage/PlayerPrefs.h"

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "engine/storage/PrefsStore.h"

namespace engine {

namespace {
std::unique_ptr<PrefsStore> g_store;

PrefsStore& Store() {
    if (!g_store)
        throw std::logic_error("PlayerPrefs: no store is open; create an engine::Engine (or call PlayerPrefs::Open) first");
    return *g_store;
}
}  // namespace

void PlayerPrefs::Open(const std::string& dataDir) {
    Close();
    const std::string file = (std::filesystem::path(dataDir) / FILE_NAME).string();
    g_store = std::make_unique<PrefsStore>(file);
}

void PlayerPrefs::OpenInMemory() {
    Close();
    g_store = std::make_unique<PrefsStore>("");
}

void PlayerPrefs::Close() { g_store.reset(); }
bool PlayerPrefs::IsOpen() { return g_store != nullptr; }
std::string PlayerPrefs::Path() { return g_store ? g_store->File() : std::string(); }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    const Value* v = Store().Find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) { Store().Write(key, value); }

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    const Value* v = Store().Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Store().Write(key, value); }

bool PlayerPrefs::HasKey(const std::string& key) { return Store().Find(key) != nullptr; }

std::optional<PlayerPrefs::Value> PlayerPrefs::Get(const std::string& key) {
    const Value* v = Store().Find(key);
    return v ? std::optional<Value>(*v) : std::nullopt;
}

std::vector<std::pair<std::string, PlayerPrefs::Value>> PlayerPrefs::All() {
    const auto& entries = Store().Entries();
    return {entries.begin(), entries.end()};
}

}  // namespace engine
