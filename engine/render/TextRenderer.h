// Turns UTF-8 text (Chinese and Latin) into textures with SDL2_ttf and the WenQuanYi Micro Hei
// font, located at run time: the configured path, else the Debian font package's file (face 0 of
// the collection), else whatever fontconfig names for that family. Texts render white with the
// glyph coverage in alpha, so a material colour tints them. Sizes are in pixels; multi-line text
// (explicit '\n' or wrapping at a maximum width) is laid out with the font's line skip.
// Rendered lines are cached (least recently used dropped first), so texts redrawn every frame cost
// one lookup. Needs no GL and no window.
#pragma once
#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    int pixelSize = 32;
    bool bold = false;
    TextAlign align = TextAlign::Left;   // of lines within the block
};

struct TextImage {
    std::shared_ptr<Texture> texture;   // white RGB, alpha = coverage; shared with the cache
    glm::ivec2 size{0, 0};              // pixels
    int lineCount = 0;
};

class TextRenderer {
public:
    static constexpr const char* SYSTEM_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static constexpr const char* FONT_FAMILY = "WenQuanYi Micro Hei";

    // Locates the font (see above). Throws std::runtime_error naming every path tried when none is usable.
    explicit TextRenderer(const std::string& fontPathSetting = "");
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The font file that serves: `setting` when it exists, else SYSTEM_FONT, else (with
    // `askFontconfig`) fc-match's file for FONT_FAMILY. Throws std::runtime_error listing the tries.
    static std::string LocateFont(const std::string& setting, const std::string& systemPath = SYSTEM_FONT,
                                  bool askFontconfig = true);
    const std::string& FontPath() const { return _fontPath; }

    // `maxWidth` > 0 wraps lines at that many pixels (between words, or between any two CJK characters).
    TextImage Render(const std::string& utf8, const TextStyle& style = {}, int maxWidth = 0);
    glm::ivec2 Measure(const std::string& utf8, const TextStyle& style = {}, int maxWidth = 0);
    // The lines the text breaks into.
    std::vector<std::string> Layout(const std::string& utf8, const TextStyle& style = {}, int maxWidth = 0);
    int LineHeight(const TextStyle& style);
    bool HasGlyph(char32_t codepoint, const TextStyle& style = {});

    size_t CachedLines() const { return _lines.size(); }
    size_t cacheCapacity = 512;   // rendered lines kept

private:
    struct Line {
        std::shared_ptr<Texture> texture;   // nullptr for an empty line
        glm::ivec2 size{0, 0};
    };
    using LineKey = std::tuple<std::string, int, bool>;
    TTF_Font* Font(const TextStyle& style);
    const Line& RenderLine(const std::string& text, const TextStyle& style);
    int LineWidth(const std::string& text, const TextStyle& style);

    std::string _fontPath;
    std::map<std::pair<int, bool>, TTF_Font*> _fonts;
    std::list<LineKey> _lru;   // most recent first
    std::map<LineKey, std::pair<Line, std::list<LineKey>::iterator>> _lines;
};

}  // namespace engine
