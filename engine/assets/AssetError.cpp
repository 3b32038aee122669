// Composes the one-line message of an asset error from whichever parts are known.
#include "engine/assets/AssetError.h"

namespace engine {

// Used where the asset is not known yet; path and file stay empty until WithSource supplies them.
AssetError::AssetError(std::string field, std::string message)
    : AssetError("", "", std::move(field), std::move(message)) {}

AssetError::AssetError(std::string path, std::string file, std::string field, std::string message)
    : _path(std::move(path)), _file(std::move(file)), _field(std::move(field)), _message(std::move(message)) {
    // The text is built from the members because the parameters have already been moved from.
    _what = _path;
    if (!_file.empty()) {
        if (!_what.empty()) _what += ' ';
        _what.append("(").append(_file).append(")");
    }
    // The separator is added only after existing text, so a lone message stands without a leading
    // colon.
    for (const std::string* part : {&_field, &_message}) {
        if (part->empty()) continue;
        if (!_what.empty()) _what += ": ";
        _what += *part;
    }
}

AssetError AssetError::WithSource(std::string path, std::string file) const {
    return AssetError(std::move(path), std::move(file), _field, _message);
}

}  // namespace engine
