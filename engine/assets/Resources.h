// The game's resources by path: templates ("prefabs") that build objects, and data assets read
// from JSON files or added in code, both under the paths the game names them by
// ("Prefabs/Popups/EndView", "Prefabs/Levels/Level01", "BotData/CHN", "Materials/M_Horse2").
//
// Templates: a builder registered for an exact path, or for a path prefix (the builder then gets
// the full path, e.g. levels built from "Prefabs/Levels/" + id). Instantiate runs the builder in
// an engine build scope, so Awake/OnEnable of the new components run after the builder has set
// their fields, as if the template had been authored with them.
//
// Data assets: Load<T>(path) gives a shared, immutable asset or nullptr. It serves, in order,
// an asset added in code with Add<T>, an earlier result for the same type and path, or the
// loader registered for T with the longest prefix of the path, which reads
// <Root()>/<file>; the file comes from the loader's pattern, where "{}" stands for the rest of
// the path after the prefix ("BotData/" + "botdata/{}.json": "BotData/CHN" -> botdata/CHN.json).
// A missing file, malformed JSON or a bad field logs one error naming the path, the file and
// the field, and the path then loads as nullptr until Clear() or SetRoot(); the game never
// crashes on a bad asset.
//
// The assets root, resolved on first use: SetRoot(dir) if called (the command line's
// `--assets DIR` does, for play, sim and check-content); else the environment variable
// WILDLANE_ASSETS if set and non-empty; else the first existing "assets" folder beside the
// executable or up to three folders above it (<exe dir>/assets, <exe dir>/../assets,
// <exe dir>/../../assets, <exe dir>/../../../assets), which finds the source tree's assets from
// build/<preset>/<program>, or the installed data in <exe dir>/../share/wildlane; else
// <exe dir>/assets (absent: every load then names it). No path of the build machine is used.
//
// Main thread only.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/assets/AssetError.h"
#include "engine/assets/JsonReader.h"

namespace engine {

class GameObject;
class Transform;

class Resources {
public:
    using Builder = std::function<GameObject*(Transform* parent)>;
    using PathBuilder = std::function<GameObject*(const std::string& path, Transform* parent)>;

    // Templates. Registering a path again replaces its builder.
    static void RegisterTemplate(const std::string& path, Builder builder);
    static void RegisterTemplatePrefix(const std::string& prefix, PathBuilder builder);
    // True when a builder covers the path (exactly or by prefix); the build may still fail.
    static bool HasTemplate(const std::string& path);
    // The new root object (placed under `parent` when given), or nullptr after logging one
    // error when no template covers the path. A builder that throws or returns nullptr logs an
    // error too, and whatever it had created is deactivated and destroyed before any of it wakes.
    static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
    // The same, also handing back what failed (the asset, file, field and message; the message
    // alone when the builder gave no more) for a caller that shows it to the player.
    static GameObject* Instantiate(const std::string& path, Transform* parent, std::optional<AssetError>& failure);

    // Data assets. `loader` is called as loader(path, reader) with the parsed file and returns
    // a T or a std::shared_ptr<T>; it reports bad content by throwing AssetError (JsonReader's
    // reads do). Registering the same type and prefix again replaces the loader.
    template <class T, class F>
    static void RegisterLoader(const std::string& prefix, const std::string& filePattern, F loader);
    // An asset made in code (sprites, materials, textures made at start-up); replaces any
    // earlier asset of that type and path.
    template <class T> static void Add(const std::string& path, std::shared_ptr<T> asset);
    template <class T> static std::shared_ptr<const T> Load(const std::string& path);
    // True when an asset of that type was added in code under the path, or a loader covers it and
    // its file exists; never logs (for optional assets such as skins).
    template <class T> static bool Has(const std::string& path) { return Has(typeid(T), path); }
    // Runs the loader Load<T>(path) would use on `text` instead of the file: nothing is cached or
    // logged, and bad content throws AssetError naming the path (fuzzing, content tools).
    template <class T> static std::shared_ptr<const T> ReadText(const std::string& path, std::string_view text) {
        return std::static_pointer_cast<const T>(ReadText(typeid(T), path, text));
    }
    // The file Load<T>(path) reads, relative to the root, or "" when no loader of T covers it.
    template <class T> static std::string FileFor(const std::string& path) { return FileFor(typeid(T), path); }

    static void SetRoot(const std::string& dir);
    static std::string Root();
    // Forgets every template, loader and asset, and the root set with SetRoot (tests).
    static void Clear();

private:
    using ErasedLoader = std::function<std::shared_ptr<const void>(const std::string& path, JsonReader& reader)>;
    static void RegisterLoader(std::type_index type, const std::string& prefix, const std::string& filePattern,
                               ErasedLoader loader);
    static void Add(std::type_index type, const std::string& path, std::shared_ptr<const void> asset);
    static std::shared_ptr<const void> Load(std::type_index type, const std::string& path);
    static std::shared_ptr<const void> ReadText(std::type_index type, const std::string& path, std::string_view text);
    static std::string FileFor(std::type_index type, const std::string& path);
    static bool Has(std::type_index type, const std::string& path);
};

template <class T, class F>
void Resources::RegisterLoader(const std::string& prefix, const std::string& filePattern, F loader) {
    using Result = std::invoke_result_t<F&, const std::string&, JsonReader&>;
    RegisterLoader(typeid(T), prefix, filePattern,
                   [fn = std::move(loader)](const std::string& path, JsonReader& reader) mutable -> std::shared_ptr<const void> {
                       if constexpr (std::is_convertible_v<Result, std::shared_ptr<const T>>) {
                           return std::shared_ptr<const T>(fn(path, reader));
                       } else {
                           static_assert(std::is_convertible_v<Result, T>, "a loader returns T or std::shared_ptr<T>");
                           return std::make_shared<const T>(fn(path, reader));
                       }
                   });
}

template <class T> void Resources::Add(const std::string& path, std::shared_ptr<T> asset) {
    Add(typeid(T), path, std::shared_ptr<const void>(std::shared_ptr<const T>(std::move(asset))));
}

template <class T> std::shared_ptr<const T> Resources::Load(const std::string& path) {
    return std::static_pointer_cast<const T>(Load(typeid(T), path));
}

}  // namespace engine
