// A picture held on the CPU as 8-bit RGBA rows (top row first). The renderer uploads it to the
// GPU lazily and again whenever `version` changes; code that edits `pixels` bumps `version`.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

struct Texture {
    std::string name;
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;   // width * height * 4 bytes, RGBA, top row first
    uint32_t version = 1;          // bump after editing pixels
    bool filterLinear = true;

    static std::shared_ptr<Texture> Create(std::string name, int width, int height, glm::u8vec4 fill = {0, 0, 0, 0}) {
        auto t = std::make_shared<Texture>();
        t->name = std::move(name);
        t->width = width;
        t->height = height;
        t->pixels.resize(static_cast<size_t>(width) * height * 4);
        for (size_t i = 0; i < t->pixels.size(); i += 4) {
            t->pixels[i] = fill.r; t->pixels[i + 1] = fill.g; t->pixels[i + 2] = fill.b; t->pixels[i + 3] = fill.a;
        }
        return t;
    }
    void SetPixel(int x, int y, glm::u8vec4 c) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
    }
    glm::u8vec4 GetPixel(int x, int y) const {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

}  // namespace engine
