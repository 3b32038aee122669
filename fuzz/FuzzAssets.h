// The data-asset targets: the game's own loader of one format, on any text.
#pragma once
#include <string>

#include "FuzzGame.h"
#include "FuzzTarget.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/Resources.h"

template <class T>
int FuzzAsset(const std::string& path, const uint8_t* data, size_t size) {
    FuzzGame();
    try {
        (void)engine::Resources::ReadText<T>(path, FuzzText(data, size));
    } catch (const engine::AssetError&) {
    }
    return 0;
}
