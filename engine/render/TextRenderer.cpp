// SDL2_ttf text: font location, line layout with wrapping, a line cache, block composition.
#include "engine/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

bool IsFile(const std::string& path) {
    // The error_code overload does not throw, so a path that cannot be examined simply counts as
    // no file and the search moves on.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Asks fontconfig for the family; only a match of that very family counts (fc-match always
// answers with some fallback font, which would draw the Chinese texts as boxes).
std::string FontconfigLookup(std::string& answer) {
    // Doubled braces are fmt's escape for the literal ones fc-match expects. The format prints the
    // family, a newline and the path with nothing after it, so everything past the newline is the
    // file name.
    const std::string command = fmt::format("fc-match -f '%{{family}}\\n%{{file}}' '{}' 2>/dev/null", TextRenderer::FONT_FAMILY);
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "";
    std::string out;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
    // Filled before the answer is judged, so LocateFont can quote a rejected one in its error.
    answer = out;
    const size_t newline = out.find('\n');
    if (newline == std::string::npos) return "";
    const std::string family = out.substr(0, newline), file = out.substr(newline + 1);
    // Fontconfig may list several names for one family, separated by commas, hence a search within
    // the text rather than an equality test.
    if (family.find(TextRenderer::FONT_FAMILY) == std::string::npos || !IsFile(file)) return "";
    return file;
}

// Splits UTF-8 into code points, keeping each one's bytes.
std::vector<std::string> Characters(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length: 0xE4 >> 4 is 0xE, so three bytes. A stray continuation
        // byte counts as one character, which keeps the loop advancing.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off by the end of the string keeps just the bytes that are there.
        n = std::min(n, s.size() - i);
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// CJK characters may break anywhere; Latin text breaks at spaces.
bool IsWide(const std::string& ch) { return ch.size() >= 3; }

}  // namespace

// A configured path that fails is only a warning; the exception comes once every permitted source
// has failed.
std::string TextRenderer::LocateFont(const std::string& setting, const std::string& systemPath, bool askFontconfig) {
    std::vector<std::string> tried;
    if (!setting.empty()) {
        if (IsFile(setting)) return setting;
        Log::Warning("font: configured font '{}' does not exist; looking for {}", setting, FONT_FAMILY);
        tried.push_back(fmt::format("'{}' (setting)", setting));
    }
    if (IsFile(systemPath)) return systemPath;
    tried.push_back(fmt::format("'{}'", systemPath));
    if (askFontconfig) {
        std::string answer;
        const std::string found = FontconfigLookup(answer);
        if (!found.empty()) return found;
        tried.push_back(fmt::format("fc-match '{}' (answered '{}')", FONT_FAMILY, answer));
    }
    std::string list;
    for (const auto& t : tried) list += (list.empty() ? "" : ", ") + t;
    throw std::runtime_error(fmt::format("font: {} not found; tried {}; install fonts-wqy-microhei or set the font path",
                                         FONT_FAMILY, list));
}

// The font is located before SDL_ttf starts, so a missing font throws with no TTF_Init left to
// balance.
TextRenderer::TextRenderer(const std::string& fontPathSetting) : _fontPath(LocateFont(fontPathSetting)) {
    if (TTF_Init() != 0) throw std::runtime_error(fmt::format("font: SDL_ttf init failed: {}", TTF_GetError()));
}

TextRenderer::~TextRenderer() {
    // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    for (auto& [key, font] : _fonts) TTF_CloseFont(font);
    TTF_Quit();
}

// Opens each size and weight once and keeps it until the destructor. Alignment is not in the key
// because it does not affect glyphs. Sizes are clamped first, so 0 and 1 share a font.
TTF_Font* TextRenderer::Font(const TextStyle& style) {
    const int size = std::clamp(style.pixelSize, 1, 1024);
    const auto key = std::make_pair(size, style.bold);
    auto it = _fonts.find(key);
    if (it != _fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(_fontPath.c_str(), size, 0);
    if (!font) throw std::runtime_error(fmt::format("font: cannot open '{}' at {} px: {}", _fontPath, size, TTF_GetError()));
    TTF_SetFontStyle(font, style.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    _fonts.emplace(key, font);
    return font;
}

int TextRenderer::LineHeight(const TextStyle& style) { return TTF_FontLineSkip(Font(style)); }

bool TextRenderer::HasGlyph(char32_t codepoint, const TextStyle& style) {
    return TTF_GlyphIsProvided32(Font(style), static_cast<Uint32>(codepoint)) != 0;
}

int TextRenderer::LineWidth(const std::string& text, const TextStyle& style) {
    if (text.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(Font(style), text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Splits at '\n' first, then wraps each paragraph by measuring it. The result has at least one
// line, even for empty text, and Measure and Render rely on that when they subtract one from the
// count. "a\n" gives "a" and an empty line.
std::vector<std::string> TextRenderer::Layout(const std::string& utf8, const TextStyle& style, int maxWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = utf8.find('\n', start);
        std::string paragraph = utf8.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Text with "\r\n" endings would otherwise carry the '\r' into measuring and drawing.
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        if (maxWidth <= 0 || LineWidth(paragraph, style) <= maxWidth) {
            lines.push_back(paragraph);
        } else {
            // Greedy wrap: take characters while the line fits, then cut at the last break
            // opportunity (after a space or beside a CJK character), or mid-word if there is none.
            const std::vector<std::string> chars = Characters(paragraph);
            const size_t n = chars.size();
            size_t i = 0;
            while (i < n) {
                std::string line;
                // A recorded break is always greater than i, so 0 can stand for "none yet".
                size_t j = i, lastBreak = 0;
                while (j < n) {
                    const std::string candidate = line + chars[j];
                    // The first character is taken even when it alone is wider than maxWidth;
                    // otherwise the line would stay empty and i would never advance.
                    if (!line.empty() && LineWidth(candidate, style) > maxWidth) break;
                    line = candidate;
                    ++j;
                    if (chars[j - 1] == " " || IsWide(chars[j - 1]) || (j < n && IsWide(chars[j]))) lastBreak = j;
                }
                if (j >= n) {
                    lines.push_back(line);
                    break;
                }
                // If "hello wo" is all that fits of "hello world", j is 8 and lastBreak 6, so the
                // line is "hello" once its space is trimmed and the next starts at "world". If
                // only "hello" fits, there is no break yet and the cut falls at j = 5; the space
                // is then skipped below.
                const size_t cut = lastBreak > i ? lastBreak : j;
                std::string out;
                for (size_t k = i; k < cut; ++k) out += chars[k];
                while (!out.empty() && out.back() == ' ') out.pop_back();
                lines.push_back(out);
                i = cut;
                while (i < n && chars[i] == " ") ++i;
            }
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// Returns the cached line, rendering it on a miss. The reference holds only until a later call
// evicts that entry, so callers copy what they keep.
const TextRenderer::Line& TextRenderer::RenderLine(const std::string& text, const TextStyle& style) {
    const LineKey key{text, style.pixelSize, style.bold};
    auto it = _lines.find(key);
    if (it != _lines.end()) {
        // Splicing moves the node without invalidating the iterator stored in _lines.
        _lru.splice(_lru.begin(), _lru, it->second.second);
        return it->second.first;
    }
    Line line;
    TTF_Font* font = Font(style);
    // An empty line has no texture and no width but keeps the font's height.
    line.size = {0, TTF_FontHeight(font)};
    if (!text.empty()) {
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surface) throw std::runtime_error(fmt::format("font: cannot render \"{}\": {}", text, TTF_GetError()));
        // RGBA32 means the bytes lie in R, G, B, A order on any endianness, as the texture stores
        // them.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!rgba) throw std::runtime_error(fmt::format("font: cannot convert \"{}\": {}", text, SDL_GetError()));
        auto texture = Texture::Create("text:" + text, rgba->w, rgba->h);
        SDL_LockSurface(rgba);
        // Surface rows may be padded to a pitch wider than w * 4, while texture rows are tightly
        // packed, so each row is copied separately.
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(&texture->EditPixels()[static_cast<size_t>(y) * rgba->w * 4],
                        static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                        static_cast<size_t>(rgba->w) * 4);
        SDL_UnlockSurface(rgba);
        line.size = {rgba->w, rgba->h};
        SDL_FreeSurface(rgba);
        line.texture = std::move(texture);
    }
    _lru.push_front(key);
    auto& slot = _lines[key];
    slot = {std::move(line), _lru.begin()};
    // At least one entry is kept, and the new key is at the front, so the line about to be
    // returned survives even with a capacity of 0.
    while (_lines.size() > std::max<size_t>(cacheCapacity, 1)) {
        _lines.erase(_lru.back());
        _lru.pop_back();
    }
    return _lines.find(key)->second.first;
}

// Lays the text out as Render does but creates no textures. The last line counts with its full
// font height, the others with the line skip: height 38, skip 40 and three lines give 38 + 80 =
// 118.
glm::ivec2 TextRenderer::Measure(const std::string& utf8, const TextStyle& style, int maxWidth) {
    const std::vector<std::string> lines = Layout(utf8, style, maxWidth);
    int width = 0;
    for (const auto& l : lines) width = std::max(width, LineWidth(l, style));
    const int skip = LineHeight(style);
    const int height = TTF_FontHeight(Font(style)) + skip * static_cast<int>(lines.size() - 1);
    return {width, height};
}

TextImage TextRenderer::Render(const std::string& utf8, const TextStyle& style, int maxWidth) {
    const std::vector<std::string> lines = Layout(utf8, style, maxWidth);
    TextImage image;
    image.lineCount = static_cast<int>(lines.size());
    if (lines.size() == 1) {
        // A single line hands out the cache's own texture, so editing its pixels would alter every
        // later use of that text.
        const Line& line = RenderLine(lines[0], style);
        image.size = line.size;
        // Empty text still gets a texture one pixel wide, though the reported width stays 0.
        image.texture = line.texture ? line.texture : Texture::Create("text:", 1, std::max(1, line.size.y));
        return image;
    }
    // Several lines: copy each cached line into one block.
    std::vector<Line> rendered;
    int width = 1;
    for (const auto& l : lines) {
        // Copied by value: the shared texture pointer keeps the pixels alive if a later line
        // evicts this one.
        rendered.push_back(RenderLine(l, style));
        width = std::max(width, rendered.back().size.x);
    }
    const int skip = LineHeight(style);
    const int height = rendered.back().size.y + skip * static_cast<int>(lines.size() - 1);
    auto block = Texture::Create("text:" + utf8, width, height);
    for (size_t i = 0; i < rendered.size(); ++i) {
        const Line& line = rendered[i];
        if (!line.texture) continue;
        // For a 100-pixel block and a 60-pixel line, x0 is 0, 20 or 40.
        const int x0 = style.align == TextAlign::Left ? 0
                       : style.align == TextAlign::Center ? (width - line.size.x) / 2
                                                          : width - line.size.x;
        const int y0 = skip * static_cast<int>(i);
        // Rows are overwritten, not blended, and the height test keeps the copy inside the block.
        for (int y = 0; y < line.size.y && y0 + y < height; ++y)
            std::memcpy(&block->EditPixels()[(static_cast<size_t>(y0 + y) * width + x0) * 4],
                        &line.texture->Pixels()[static_cast<size_t>(y) * line.size.x * 4], static_cast<size_t>(line.size.x) * 4);
    }
    image.texture = std::move(block);
    image.size = {width, height};
    return image;
}

}  // namespace engine
