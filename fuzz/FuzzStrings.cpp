#include "FuzzAssets.h"
#include "core/StringTable.h"
#include "core/TextFormat.h"

// A string table through the game's reader, and the raw text through the one formatter and its
// argument reader (a table's text reaches both at run time and in check-content).
WILDLANE_FUZZ_TARGET(strings) {
    FuzzGame();
    static const bool registered = (StringTable::RegisterLoader(), true);
    (void)registered;
    const std::string_view text = FuzzText(data, size);
    std::string error;
    (void)TextFormat::Arguments(text, &error);
    (void)TextFormat::Format(text, {"1", "two", "三"});
    return FuzzAsset<StringTable>(std::string(StringTable::PATH_PREFIX) + "zh", data, size);
}
