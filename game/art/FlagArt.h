// Draws country flags from FlagDescription data into sprites ("flag_<CODE>"), and holds the
// built-in descriptions of the 17 countries the rivals race for, used when no other
// description is given.
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "art/FlagDescription.h"
#include "engine/render/Sprite.h"

class FlagArt {
public:
    static constexpr int WIDTH = 96, HEIGHT = 64;   // px: the default picture, 3:2
    static constexpr std::array<const char*, 17> CODES = {"CAM", "CAN", "CHN", "ENG", "FRA", "GER", "IDN", "IND", "ISL",
                                                          "ITA", "JPN", "MAS", "MEX", "RUS", "THA", "USA", "VIE"};

    // A new sprite of the flag, width x height px (at least 3 x 2; width 0 = height x the
    // flag's aspect), with slightly rounded corners, a soft sheen and a thin dark edge so white
    // flags read on white panels. The picture is drawn the first time its pixels are read.
    static std::shared_ptr<engine::Sprite> Draw(const FlagDescription& flag, int width = 0, int height = HEIGHT);
    // The built-in description for a code of CODES; nullopt for any other code.
    static std::optional<FlagDescription> Fallback(const std::string& code);
    // The built-in flag of `code`, drawn once at the default size and shared afterwards; an
    // unknown code logs an error naming it and returns nullptr.
    static std::shared_ptr<engine::Sprite> DrawCountry(const std::string& code);
};
