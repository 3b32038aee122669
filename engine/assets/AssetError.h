// The error of a missing or malformed data asset: which asset (its Resources path), which file,
// which field inside it ("segments[12].kind") and what is wrong. JsonReader throws it with the
// field and message; Resources adds the path and file, then logs it (a bad asset never crashes
// the game, it loads as nothing).
#pragma once
#include <exception>
#include <string>

namespace engine {

class AssetError : public std::exception {
public:
    AssetError(std::string field, std::string message);
    AssetError(std::string path, std::string file, std::string field, std::string message);

    const std::string& Path() const { return _path; }         // "Prefabs/Levels/Level07", or ""
    const std::string& File() const { return _file; }         // "assets/levels/Level07.json", or ""
    const std::string& Field() const { return _field; }       // "segments[12].kind", "" for the whole file
    const std::string& Message() const { return _message; }   // "unknown kind \"LAVA\" (expected ...)"
    // The same error, located in an asset and its file.
    AssetError WithSource(std::string path, std::string file) const;

    // "Prefabs/Levels/Level07 (assets/levels/Level07.json): segments[12].kind: unknown kind ..."
    const char* what() const noexcept override { return _what.c_str(); }

private:
    std::string _path, _file, _field, _message;
    std::string _what;
};

}  // namespace engine
