// A picture held on the CPU as 8-bit RGBA rows (top row first). The renderer uploads it to the
// GPU lazily and again whenever `version` changes; code that edits the pixels bumps `version`.
//
// A texture may be deferred: its size is given up front and its pixels are made by a function
// the first time something reads them. The game's pictures are drawn this way, so a run that
// never draws (a headless race) never pays for them, and one that draws pays only for those it
// shows. A deferred texture keeps its recipe once made: ReleasePixels() drops the pixels again
// (the GPU cache does so after uploading) and the next read makes the same pixels anew. Editing
// the pixels through EditPixels() makes them the texture's own and forgets the recipe.
//
// Not thread-safe: a texture is read and made on one thread at a time (the main thread in the
// game). The one exception is MakeAhead(), which runs the maker alone on a thread of its own and
// hands the pixels over at the first read.
#pragma once
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

class Texture {
public:
    std::string name;
    int width = 0, height = 0;     // pixels; known before a deferred texture is made
    uint32_t version = 1;          // bump after editing pixels
    bool filterLinear = true;

    // Answers width * height * 4 bytes of straight RGBA, top row first.
    using Maker = std::function<std::vector<uint8_t>()>;

    static std::shared_ptr<Texture> Create(std::string name, int width, int height, glm::u8vec4 fill = {0, 0, 0, 0});
    // A texture of that size whose pixels `make` answers when they are first read. Throws
    // std::invalid_argument naming the texture for a size below 1 x 1 or an empty maker.
    static std::shared_ptr<Texture> Deferred(std::string name, int width, int height, Maker make);

    // True while the pixels are not made (never read yet, or released).
    bool IsDeferred() const { return _make && !_made; }
    // True when the texture can make its pixels again (it was deferred and never edited).
    bool HasRecipe() const { return static_cast<bool>(_make); }
    // Makes a deferred texture's pixels now (nothing for a made one). A maker that throws leaves
    // the texture deferred and the exception goes to the caller; a maker that answers the wrong
    // number of bytes throws std::logic_error naming the texture and both sizes.
    void Realize() const {
        if (_make && !_made) Make();
    }
    // Starts making a deferred texture's pixels on a thread of its own, so that they may be
    // ready when first read; that read takes them, waiting if they are not done yet (a maker
    // that threw throws there, as Realize() would). Nothing for a made texture, one already being
    // made ahead, or where threads cannot start (the web build: the first read makes them). The
    // maker must be CPU work alone, touching no engine state and no GL (the game's drawn
    // pictures are). Answers whether a thread was started.
    bool MakeAhead();
    // True while pixels made ahead have not been taken by a read yet.
    bool IsMakingAhead() const { return static_cast<bool>(_ahead); }
    // How many times any deferred texture's pixels have been made in this process (a release
    // and a read count again): what a run paid in pictures, for tests and start-up figures.
    static long MadeCount();
    // Drops the pixels of a texture that has a recipe (they are made again when next read);
    // nothing for any other texture. The version stays: the picture is the same.
    void ReleasePixels();

    // The pixels, width * height * 4 bytes (made first if deferred).
    const std::vector<uint8_t>& Pixels() const {
        Realize();
        return _pixels;
    }
    // The pixels to edit in place (made first if deferred); the texture forgets its recipe, so
    // the edits are never lost to a release. Bump `version` afterwards.
    std::vector<uint8_t>& EditPixels();
    // Replaces size and pixels (width * height * 4 bytes) and forgets any recipe; bumps `version`.
    // Throws std::invalid_argument naming the texture when the bytes do not fill the size.
    void SetPixels(int newWidth, int newHeight, std::vector<uint8_t> rgba);

    void SetPixel(int x, int y, glm::u8vec4 c) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        uint8_t* p = &EditPixels()[(static_cast<size_t>(y) * width + x) * 4];
        p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
    }
    glm::u8vec4 GetPixel(int x, int y) const {
        const uint8_t* p = &Pixels()[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

private:
    void Make() const;

    mutable std::vector<uint8_t> _pixels;   // RGBA, top row first; empty while deferred
    Maker _make;                            // empty for a texture without a recipe
    mutable bool _made = false;             // a recipe's pixels are in _pixels
    // Pixels being made on another thread by a copy of the maker (MakeAhead); taken by Make().
    mutable std::shared_ptr<std::future<std::vector<uint8_t>>> _ahead;
};

}  // namespace engine
