/*
 * Keeps a picture's bytes either directly or behind a recipe that fills them on first read.
 * `_make` says the pixels can be made again, `_made` that the recipe's pixels are in `_pixels`,
 * and `_ahead` that a thread's result is waiting to be taken. Reads pass through Realize(), which
 * calls Make() when needed. Editing or replacing the pixels drops the recipe, after which
 * ReleasePixels() leaves them alone.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Parallel.h"

namespace engine {

namespace {

// Each side is widened before multiplying: 32768 x 32768 x 4 is 2^32, more than an int holds.
size_t ByteCount(int width, int height) { return static_cast<size_t>(width) * static_cast<size_t>(height) * 4; }

std::atomic<long> g_made{0};

}  // namespace

std::shared_ptr<Texture> Texture::Create(std::string name, int width, int height, glm::u8vec4 fill) {
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    t->width = width;
    t->height = height;
    t->_pixels.resize(ByteCount(width, height));
    for (size_t i = 0; i < t->_pixels.size(); i += 4) {
        t->_pixels[i] = fill.r; t->_pixels[i + 1] = fill.g; t->_pixels[i + 2] = fill.b; t->_pixels[i + 3] = fill.a;
    }
    return t;
}

std::shared_ptr<Texture> Texture::Deferred(std::string name, int width, int height, Maker make) {
    if (width < 1 || height < 1)
        throw std::invalid_argument(fmt::format("texture '{}': deferred at {}x{} (expected at least 1x1)", name, width, height));
    if (!make) throw std::invalid_argument(fmt::format("texture '{}': deferred without a maker", name));
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    t->width = width;
    t->height = height;
    t->_make = std::move(make);
    return t;
}

bool Texture::MakeAhead() {
    if (!_make || _made || _ahead || WorkerThreads(2) < 2) return false;
    // The thread owns a copy of the recipe: nothing it touches belongs to this texture.
    _ahead = std::make_shared<std::future<std::vector<uint8_t>>>(std::async(std::launch::async, Maker(_make)));
    return true;
}

void Texture::Make() const {
    std::vector<uint8_t> made;
    if (_ahead) {
        const auto ahead = std::move(_ahead);   // taken even when it throws: the next read makes them here
        made = ahead->get();
    } else {
        made = _make();
    }
    // Checked before anything is stored, so a wrong-sized answer leaves `_pixels` and `_made` as
    // they were and the texture still deferred.
    if (made.size() != ByteCount(width, height))
        throw std::logic_error(fmt::format("texture '{}': its maker answered {} bytes for {}x{} (expected {})", name,
                                           made.size(), width, height, ByteCount(width, height)));
    _pixels = std::move(made);
    _made = true;
    ++g_made;
}

long Texture::MadeCount() { return g_made.load(); }

void Texture::ReleasePixels() {
    if (!_make || !_made) return;
    std::vector<uint8_t>().swap(_pixels);   // give the memory back, not just the size
    _made = false;
}

std::vector<uint8_t>& Texture::EditPixels() {
    // Has to come before the recipe is cleared: without `_make`, Realize() does nothing and the
    // caller would get an empty buffer. If the maker throws here, the recipe is kept.
    Realize();
    _make = nullptr;
    _made = false;
    return _pixels;
}

void Texture::SetPixels(int newWidth, int newHeight, std::vector<uint8_t> rgba) {
    // The size and the bytes are checked before any member changes, so a throw leaves the old
    // picture whole.
    if (newWidth < 0 || newHeight < 0 || rgba.size() != ByteCount(std::max(newWidth, 0), std::max(newHeight, 0)))
        throw std::invalid_argument(fmt::format("texture '{}': {} bytes of pixels for {}x{} (expected width*height*4)", name,
                                                rgba.size(), newWidth, newHeight));
    _ahead.reset();   // pixels made ahead from the old recipe are not wanted (waits for their thread)
    width = newWidth;
    height = newHeight;
    _pixels = std::move(rgba);
    _make = nullptr;
    _made = false;
    ++version;
}

}  // namespace engine
