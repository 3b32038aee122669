// One picture holding every drawn UI sprite and every country flag, packed in rows on a
// checkerboard (so transparency shows), for looking the art over; and a PNG writer for it.
#pragma once
#include <memory>
#include <string>

#include "engine/render/Texture.h"

class ArtContactSheet {
public:
    // Rows at most `maxWidth` px wide; sprites keep their native size.
    static std::shared_ptr<engine::Texture> Build(int maxWidth = 2048);
    // Writes an RGBA texture as a PNG file; false (with a logged error naming the path) when
    // the file cannot be written.
    static bool SavePng(const engine::Texture& texture, const std::string& path);
};
