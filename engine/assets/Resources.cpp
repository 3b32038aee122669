// Template builders, data-asset loaders, the asset cache and the assets root.
#include "engine/assets/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <unordered_map>
#include <vector>

#include <cxxabi.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Keeps a process-wide registry that turns string paths into game objects through template
// builders, and into cached assets through loaders that parse JSON files. A load goes from the
// cache to the loader with the longest matching prefix, then to a file under the assets root, the
// parser and the loader function. Its result goes back into the cache, and so does a failure, so a
// bad asset is logged once and later loads quietly answer null. Templates and loaders must be
// registered before the paths they cover are used. Changing the root or a loader forgets the
// results that came from files.
struct LoaderEntry {
    std::string prefix;
    std::string pattern;   // file under the root; "{}" stands for the path after the prefix
    std::function<std::shared_ptr<const void>(const std::string&, JsonReader&)> load;
};

struct AssetEntry {
    std::shared_ptr<const void> asset;   // nullptr: the load failed (already logged)
    bool fromLoad = false;               // a load's result or failure (forgotten when the root or
                                         // the loader changes); false: added in code
};

struct State {
    std::map<std::string, Resources::Builder> templates;
    std::map<std::string, Resources::PathBuilder> prefixTemplates;
    std::unordered_map<std::type_index, std::vector<LoaderEntry>> loaders;
    // Keyed by type as well as path, so one path can hold a separate asset for two types.
    std::map<std::pair<std::type_index, std::string>, AssetEntry> assets;
    std::optional<fs::path> rootOverride;   // SetRoot
    std::optional<fs::path> resolvedRoot;   // the lookup's result, once made
};

// Built on the first call, so code that registers templates or loaders during static
// initialization finds a ready registry, whatever order the source files are initialized in.
State& S() {
    static State state;
    return state;
}

// The part of a path that names a file must stay inside the root: no empty, "." or ".."
// segments, no backslashes or NULs, not absolute. Paths may come from game data (country codes,
// map ids), so this is checked on every load.
bool IsSafeRelative(const std::string& rest) {
    if (rest.empty() || rest.find('\\') != std::string::npos || rest.find('\0') != std::string::npos) return false;
    size_t start = 0;
    // The bound is <= so that a trailing slash is caught: for "a/" the second round starts at 2,
    // the size, and sees an empty segment. A leading slash gives an empty first segment, which is
    // how absolute paths are refused.
    while (start <= rest.size()) {
        const size_t slash = std::min(rest.find('/', start), rest.size());
        const std::string_view segment(rest.data() + start, slash - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = slash + 1;
    }
    return true;
}

struct Resolution {
    // Points into the loader list of S(), so it holds until a loader of that type is registered
    // again or the registry is cleared.
    const LoaderEntry* loader = nullptr;
    std::string file;      // relative to the root
    bool unsafe = false;   // the path would leave the root
};

// Picks the longest matching prefix; two matches cannot tie, since RegisterLoader keeps one entry
// per prefix. With prefix "Prefabs/Levels/" and pattern "levels/{}.json", the path
// "Prefabs/Levels/Level07" gives "levels/Level07.json". A pattern without "{}" sends every path
// under its prefix to the same file, and the rest of the path then goes unchecked because it does
// not enter the file name.
Resolution Resolve(std::type_index type, const std::string& path) {
    Resolution r;
    auto it = S().loaders.find(type);
    if (it == S().loaders.end()) return r;
    for (const LoaderEntry& entry : it->second)
        if (path.starts_with(entry.prefix) && (!r.loader || entry.prefix.size() > r.loader->prefix.size()))
            r.loader = &entry;
    if (!r.loader) return r;
    r.file = r.loader->pattern;
    const std::string rest = path.substr(r.loader->prefix.size());
    if (r.file.find("{}") != std::string::npos) {
        if (!IsSafeRelative(rest)) {
            r.unsafe = true;
            r.file.clear();
            return r;
        }
        for (size_t at; (at = r.file.find("{}")) != std::string::npos;) r.file.replace(at, 2, rest);
    }
    return r;
}

// "engine::Texture" rather than the mangled name, for messages.
std::string TypeName(std::type_index type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence the free below, which also accepts the
    // null of a failed call. In that case the raw type name is shown.
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : type.name();
    std::free(readable);
    return name;
}

// A non-empty environment variable wins without a check that the folder exists. Otherwise the
// program's own folder and up to three above it are tried: for /opt/g/build/bin/wildlane these are
// /opt/g/build/bin, /opt/g/build, /opt/g and /opt. If the program's path cannot be read, the
// result is relative to the working directory.
fs::path LookUpRoot() {
    if (const char* env = std::getenv("WILDLANE_ASSETS"); env && *env) return env;
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        fs::path dir = exe.parent_path();
        for (int up = 0; up <= 3 && !dir.empty(); ++up, dir = dir.parent_path()) {
            if (fs::is_directory(dir / "assets", error)) return dir / "assets";
            // An installed game: <prefix>/bin/wildlane with its data in <prefix>/share/wildlane.
            if (up == 1 && fs::is_directory(dir / "share" / "wildlane", error)) return dir / "share" / "wildlane";
            // The parent of "/" is "/" itself, so the empty() test in the loop would not stop the
            // climb there.
            if (dir == dir.root_path()) break;
        }
        // Nothing found: the place beside the program, so that errors name a real candidate.
        return exe.parent_path() / "assets";
    }
    return fs::path("assets");
}

// How messages show a file: the root folder's own name and the file under it
// ("assets/levels/Level07.json"), short and still easy to find.
std::string DisplayFile(const std::string& file) {
    fs::path root = fs::path(Resources::Root()).lexically_normal();
    // A root written with a trailing slash, such as "/opt/g/assets/", has an empty filename; its
    // parent path is "/opt/g/assets", which yields "assets".
    if (root.filename().empty()) root = root.parent_path();
    return (root.filename() / file).string();
}

// Stores a null asset marked as a load result: later loads of this key return null without logging
// again, until the root or a covering loader changes or an asset is added under the key.
void Fail(const std::pair<std::type_index, std::string>& key, const std::string& message) {
    Log::Error("{}", message);
    S().assets[key] = AssetEntry{nullptr, true};
}

// Drops load results and failures (kept: assets added in code), e.g. when the root changes.
void ForgetFileAssets(const std::function<bool(const std::pair<std::type_index, std::string>&)>& which) {
    // Drops just the cache's share of an asset; code that still holds the shared pointer keeps its
    // copy alive.
    std::erase_if(S().assets, [&](const auto& item) { return item.second.fromLoad && which(item.first); });
}

}  // namespace

void Resources::RegisterTemplate(const std::string& path, Builder builder) {
    S().templates[path] = std::move(builder);
}

void Resources::RegisterTemplatePrefix(const std::string& prefix, PathBuilder builder) {
    S().prefixTemplates[prefix] = std::move(builder);
}

bool Resources::HasTemplate(const std::string& path) {
    if (S().templates.contains(path)) return true;
    return std::any_of(S().prefixTemplates.begin(), S().prefixTemplates.end(),
                       [&](const auto& item) { return path.starts_with(item.first); });
}

GameObject* Resources::Instantiate(const std::string& path, Transform* parent) {
    std::optional<AssetError> failure;
    return Instantiate(path, parent, failure);
}

// An exact template beats any prefix, and among prefixes the longest wins. The builder runs
// between BeginBuild and EndBuild. The catch blocks record the failure and fall through instead of
// returning, so the cleanup and EndBuild still run after them.
GameObject* Resources::Instantiate(const std::string& path, Transform* parent, std::optional<AssetError>& failure) {
    failure.reset();
    const Builder* exact = nullptr;
    const PathBuilder* byPrefix = nullptr;
    size_t prefixLength = 0;
    if (auto it = S().templates.find(path); it != S().templates.end()) exact = &it->second;
    for (const auto& [prefix, builder] : S().prefixTemplates)
        if (!exact && path.starts_with(prefix) && (!byPrefix || prefix.size() > prefixLength)) {
            byPrefix = &builder;
            prefixLength = prefix.size();
        }
    if (!exact && !byPrefix) {
        Log::Error("Resources: no template \"{}\"", path);
        failure = AssetError(path, "", "", "no template");
        return nullptr;
    }
    // Copies: a builder may register templates, which would move the stored ones.
    Builder exactCopy = exact ? *exact : Builder();
    PathBuilder prefixCopy = byPrefix ? *byPrefix : PathBuilder();

    Engine& engine = Engine::Get();
    const auto& siblings = parent ? parent->Children() : engine.Scenes().ActiveScene()->Roots();
    // A snapshot by value, because building adds to the live list. After a failure, whatever is
    // absent from it is taken as the builder's leftovers.
    const std::vector<Transform*> before(siblings.begin(), siblings.end());
    GameObject* root = nullptr;
    engine.BeginBuild();
    try {
        root = exactCopy ? exactCopy(parent) : prefixCopy(path, parent);
        if (!root) {
            Log::Error("Resources: template \"{}\" built nothing", path);
            failure = AssetError(path, "", "", "the template built nothing");
        }
    } catch (const AssetError& e) {
        // An error that already names an asset, for instance one the builder needed, keeps that
        // path; otherwise the template's path is filled in. This handler must precede the
        // std::exception one, which would also match AssetError.
        failure = e.Path().empty() ? e.WithSource(path, e.File()) : e;
        Log::Error("{}", failure->what());
    } catch (const std::exception& e) {
        Log::Error("Resources: building template \"{}\" failed: {}", path, e.what());
        failure = AssetError(path, "", "", e.what());
    }
    // Covers a builder that did not attach its root to the requested parent. Without a parent, the
    // root stays where the builder put it.
    if (root && parent && root->transform()->Parent() != parent) root->transform()->SetParent(parent, false);
    if (!root) {
        // Nothing half-built may wake up: deactivate what the builder left, then destroy it.
        const auto& now = parent ? parent->Children() : engine.Scenes().ActiveScene()->Roots();
        const std::vector<Transform*> after(now.begin(), now.end());
        for (Transform* t : after) {
            if (std::find(before.begin(), before.end(), t) != before.end()) continue;
            t->gameObject()->SetActive(false);
            Destroy(t->gameObject());
        }
    }
    // Comes after the cleanup, so that leftovers are already inactive and destroyed when the build
    // ends.
    engine.EndBuild();
    return root;
}

// Registering a prefix again replaces its loader. Dropping results by prefix also covers assets
// that a loader with a shorter prefix made, since the new one now takes those paths over.
void Resources::RegisterLoader(std::type_index type, const std::string& prefix, const std::string& filePattern,
                               ErasedLoader loader) {
    auto& list = S().loaders[type];
    std::erase_if(list, [&](const LoaderEntry& e) { return e.prefix == prefix; });
    list.push_back(LoaderEntry{prefix, filePattern, std::move(loader)});
    // Results of an earlier loader (and failures) under this prefix no longer hold.
    ForgetFileAssets([&](const auto& key) { return key.first == type && key.second.starts_with(prefix); });
}

// Replaces a loaded asset or a remembered failure under the same key. The false flag lets the
// entry outlive SetRoot and RegisterLoader.
void Resources::Add(std::type_index type, const std::string& path, std::shared_ptr<const void> asset) {
    if (!asset) {
        Log::Error("Resources: Add(\"{}\") was given no asset; ignored", path);
        return;
    }
    S().assets[{type, path}] = AssetEntry{std::move(asset), false};
}

std::shared_ptr<const void> Resources::Load(std::type_index type, const std::string& path) {
    const auto key = std::make_pair(type, path);
    // Remembered failures are found here too and return null, and an asset added in code wins over
    // a file of the same path.
    if (auto it = S().assets.find(key); it != S().assets.end()) return it->second.asset;

    const Resolution r = Resolve(type, path);
    if (!r.loader) {
        Fail(key, fmt::format("Resources: no asset \"{}\" of type {} (nothing added under this path and no loader "
                              "covers it)", path, TypeName(type)));
        return nullptr;
    }
    if (r.unsafe) {
        Fail(key, fmt::format("Resources: invalid asset path \"{}\" (the part after \"{}\" must be a relative "
                              "name without empty, \".\" or \"..\" segments)", path, r.loader->prefix));
        return nullptr;
    }
    const fs::path file = fs::path(Root()) / r.file;
    const std::string shown = DisplayFile(r.file);
    std::ifstream in(file, std::ios::binary);
    std::error_code error;
    // Opening a directory as a stream can succeed on Linux, so it is ruled out separately.
    if (!in || fs::is_directory(file, error)) {
        Fail(key, AssetError(path, shown, "", fs::exists(file, error) ? "cannot read the file" : "file not found").what());
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        JsonReader reader = JsonReader::Parse(text.str());
        std::shared_ptr<const void> asset = r.loader->load(path, reader);
        // Thrown inside the try so that the handler below adds the path and file, as for the
        // loader's own errors.
        if (!asset) throw AssetError("", "the loader made no asset");
        S().assets[key] = AssetEntry{asset, true};
        return asset;
    } catch (const AssetError& e) {
        Fail(key, e.WithSource(path, shown).what());
    } catch (const std::exception& e) {
        Fail(key, AssetError(path, shown, "", e.what()).what());
    }
    return nullptr;
}

// Runs the loader that Load would choose, but on the given text: the asset's file is not read, the
// result is not cached, and errors are thrown to the caller instead of logged.
std::shared_ptr<const void> Resources::ReadText(std::type_index type, const std::string& path, std::string_view text) {
    const Resolution r = Resolve(type, path);
    if (!r.loader) throw AssetError(path, "", "", fmt::format("no loader of type {} covers the path", TypeName(type)));
    const std::string shown = DisplayFile(r.file);
    try {
        JsonReader reader = JsonReader::Parse(text);
        std::shared_ptr<const void> asset = r.loader->load(path, reader);
        if (!asset) throw AssetError("", "the loader made no asset");
        return asset;
    } catch (const AssetError& e) {
        throw e.WithSource(path, shown);
    } catch (const std::exception& e) {
        throw AssetError(path, shown, "", e.what());
    }
}

// Relative to the root; empty when no loader covers the path or its rest is refused.
std::string Resources::FileFor(std::type_index type, const std::string& path) {
    return Resolve(type, path).file;
}

// Looks for the file without parsing it, so a malformed one counts as present until a load of it
// has failed; from then on the remembered failure answers false.
bool Resources::Has(std::type_index type, const std::string& path) {
    if (auto it = S().assets.find({type, path}); it != S().assets.end()) return it->second.asset != nullptr;
    const Resolution r = Resolve(type, path);
    if (!r.loader || r.unsafe) return false;
    std::error_code error;
    return fs::is_regular_file(fs::path(Root()) / r.file, error);
}

void Resources::SetRoot(const std::string& dir) {
    S().rootOverride = fs::path(dir);
    ForgetFileAssets([](const auto&) { return true; });
}

// The override comes first. The lookup runs once and is kept, so later changes to the environment
// variable go unnoticed until Clear.
std::string Resources::Root() {
    if (S().rootOverride) return S().rootOverride->string();
    if (!S().resolvedRoot) S().resolvedRoot = LookUpRoot();
    return S().resolvedRoot->string();
}

// Forgets templates, loaders, assets added in code and both roots, so everything must be
// registered again before further use.
void Resources::Clear() { S() = State(); }

}  // namespace engine
