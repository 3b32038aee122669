// Any text through the JSON reader, and every value of what parses read back through it.
#include "FuzzTarget.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/JsonReader.h"

namespace {
void Walk(const engine::JsonReader& r) {
    if (r.IsObject()) {
        for (const std::string& key : r.Keys()) Walk(r[key]);
    } else if (r.IsArray()) {
        for (size_t i = 0; i < r.Size(); ++i) Walk(r[i]);
    } else {
        try { (void)r.AsInt(); } catch (const engine::AssetError&) {}
        try { (void)r.AsFloat(); } catch (const engine::AssetError&) {}
        try { (void)r.AsString(); } catch (const engine::AssetError&) {}
    }
}
}  // namespace

WILDLANE_FUZZ_TARGET(json) {
    try {
        Walk(engine::JsonReader::Parse(FuzzText(data, size)));
    } catch (const engine::AssetError&) {
    }
    return 0;
}
