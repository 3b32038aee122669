/*
 * Reads any text into throwaway settings; a std::runtime_error is a refusal, other exceptions
 * escape.
 */
#include <stdexcept>
#include <string>

#include "FuzzTarget.h"
#include "core/GameSettings.h"

WILDLANE_FUZZ_TARGET(settings) {
    GameSettings s;
    try {
        GameSettings::ReadJson(std::string(FuzzText(data, size)), "settings.json", s);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
