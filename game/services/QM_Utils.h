// The service layer's log (every line begins "====> Quillmoor SDK: ") and small conversions.
#pragma once
#include <string>

namespace QuillmoorSDK {

enum class LogKind { Debug, Info, Warning, Error };   // Debug: one line per event or value (-vv)

struct QM_Utils {
    static void Log(const std::string& message, LogKind kind = LogKind::Info);
    static bool IntToBool(int value) { return value == 1; }
    static int BoolToInt(bool value) { return value ? 1 : 0; }
    static bool StringToBool(const std::string& text);   // lower-cased text equals "true"
};

}  // namespace QuillmoorSDK
