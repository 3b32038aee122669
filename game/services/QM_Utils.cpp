/*
 * Prefixes and routes the service layer's log lines to the engine log, and converts text to a
 * boolean.
 */
#include "services/QM_Utils.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace QuillmoorSDK {

void QM_Utils::Log(const std::string& message, LogKind kind) {
    const std::string line = "====> Quillmoor SDK: " + message;
    switch (kind) {
        case LogKind::Debug: engine::Log::Write(engine::LogLevel::Debug, line); break;
        case LogKind::Info: engine::Log::Write(engine::LogLevel::Info, line); break;
        case LogKind::Warning: engine::Log::Write(engine::LogLevel::Warning, line); break;
        // Error and any value outside the enum are logged as errors.
        default: engine::Log::Write(engine::LogLevel::Error, line); break;
    }
}

bool QM_Utils::StringToBool(const std::string& text) {
    std::string lower = text;
    // The unsigned char parameter matters: tolower is undefined for negative char values, which
    // non-ASCII bytes can be.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "true";
}

}  // namespace QuillmoorSDK
