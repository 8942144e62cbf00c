#pragma once
// On-screen text in the game's two fonts. Each face is rasterised once per
// pixel size into a glyph atlas (codes 0 to 255, white glyphs whose alpha
// is the coverage), kept as one DXT3 texture; a string is then one list of
// textured quads drawn in a single call.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "graphics/Image.h"
#include "graphics/Texture.h"
#include "platform/GraphicsDevice.h"

namespace zubo {

struct Glyph {
    float left = 0, top = 0, right = 0, bottom = 0;  // texture rectangle, 0..1
    int width = 0;
    int height = 0;
    int bearingX = 0;  // left bearing
    int bearingY = 0;  // top bearing
    float advance = 0;
};

struct GlyphAtlas {
    int size = 0;
    std::shared_ptr<Texture> texture;
    std::array<Glyph, 256> glyphs;
    // Kerning by (previous << 8 | next); pairs without kerning are absent.
    std::map<std::uint16_t, std::pair<float, float>> kerning;
};

// Lays out text as triangles (six vertices a character). A line feed, or a
// backslash followed by n, starts a new line size pixels lower.
void LayoutText(const GlyphAtlas& atlas, const std::string& text, float x, float y,
                std::uint32_t colour, std::vector<platform::TexturedVertex>& out);

// The printed width of the widest line.
float MeasureText(const GlyphAtlas& atlas, const std::string& text);

// Empty pixels kept between glyphs in an atlas, and between a glyph and the
// atlas's edges, so that scaled text samples nothing of its neighbours.
constexpr int kGlyphPadding = 2;

// How a rendered glyph's pixels are stored: one bit, 2, 4 or 8 bits of
// coverage, or blue, green, red and alpha bytes.
enum class GlyphPixelMode { Mono, Gray2, Gray4, Gray, Bgra, Other };

// A rendered glyph as coverage bytes (0 to 255), width bytes a row, top row
// first. pitch is the byte offset from one row to the next below it; when
// it is negative the rows are stored bottom first, as FreeType tells it.
// grays is the number of grey levels of an 8-bit bitmap.
std::vector<std::uint8_t> GlyphCoverage(const std::uint8_t* buffer, int width, int rows, int pitch,
                                        GlyphPixelMode mode, int grays);

class FontFace;

class TextPrinter {
public:
    static constexpr int kFaces = 2;  // 0 regular, 1 bold
    static const char* const kFaceFiles[kFaces];

    explicit TextPrinter(std::shared_ptr<platform::GraphicsDevice> device);
    ~TextPrinter();
    TextPrinter(const TextPrinter&) = delete;
    TextPrinter& operator=(const TextPrinter&) = delete;

    bool HasFace(int face) const;
    // The atlas of the face at the size, built on first use; null without
    // the face.
    const GlyphAtlas* Atlas(int face, int size);
    int AtlasBuilds() const { return atlasBuilds_; }

private:
    std::unique_ptr<GlyphAtlas> Build(FontFace& face, int size);

    std::shared_ptr<platform::GraphicsDevice> device_;
    void* library_ = nullptr;  // the FreeType library
    std::array<std::unique_ptr<FontFace>, kFaces> faces_;
    std::array<std::map<int, std::unique_ptr<GlyphAtlas>>, kFaces> atlases_;
    int atlasBuilds_ = 0;
};

}  // namespace zubo
