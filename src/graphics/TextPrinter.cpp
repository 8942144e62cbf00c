/*
 * Draws text with FreeType from the two game fonts loaded at construction. For each face and pixel
 * size, Atlas builds one glyph atlas on first request and caches it. Build renders a glyph for
 * each of the 256 byte codes, packs the glyphs in rows into a texture 16 sizes wide, and records
 * each glyph's metrics, texture coordinates and non-zero kerning pairs. LayoutText turns a string
 * into six vertices per character using those records, and MeasureText gives the width of its
 * widest line. Both treat a newline or a backslash followed by n as a line break.
 */
#include "graphics/TextPrinter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "diagnostics/Log.h"
#include "graphics/GameFiles.h"

namespace zubo {
namespace {

// Text is in the Windows ANSI code page; its codes 128 to 159 are not the
// Latin-1 ones the font's Unicode map gives for them.
const std::uint16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Byte codes 128 to 159 are looked up in the table above; every other code is used directly as its
// Unicode value, so byte 65 gives U+0041.
FT_ULong CodePoint(int code) {
    return code >= 128 && code < 160 ? kCp1252High[code - 128] : static_cast<FT_ULong>(code);
}

bool StartsLine(const std::string& text, std::size_t i) {
    // The bounds check makes a backslash at the very end of the text an ordinary character.
    return text[i] == '\n' || (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n');
}

std::pair<float, float> KerningOf(const GlyphAtlas& atlas, int previous, int next) {
    if (previous < 0 || atlas.kerning.empty()) return {0.0f, 0.0f};
    // The previous code goes in the high byte and the next in the low byte: 'A' (65) before 'V'
    // (86) gives 65·256+86 = 16726. A previous value of -1 marks the start of a line, which has no
    // kerning.
    auto it = atlas.kerning.find(static_cast<std::uint16_t>(previous << 8 | next));
    return it == atlas.kerning.end() ? std::pair<float, float>(0.0f, 0.0f) : it->second;
}

}  // namespace

class FontFace {
public:
    // Moving the vector keeps its buffer, so the memory FreeType was given stays valid for as long
    // as the face lives.
    FontFace(FT_Face face, std::vector<std::uint8_t> bytes) : face_(face), bytes_(std::move(bytes)) {}
    // The body runs before bytes_ is destroyed, so the face is closed while its memory still
    // exists.
    ~FontFace() { FT_Done_Face(face_); }
    FT_Face Get() const { return face_; }

private:
    FT_Face face_;
    std::vector<std::uint8_t> bytes_;  // FreeType reads the face from here
};

const char* const TextPrinter::kFaceFiles[kFaces] = {"komika.ttf", "komika bold.TTF"};

TextPrinter::TextPrinter(std::shared_ptr<platform::GraphicsDevice> device) : device_(std::move(device)) {
    FT_Library library = nullptr;
    // If FreeType cannot start, library_ stays null and no face is loaded, so every Atlas call
    // returns null.
    if (FT_Init_FreeType(&library) != 0) {
        Log::Warning("Cannot start the font rasteriser");
        return;
    }
    library_ = library;
    for (int i = 0; i < kFaces; ++i) {
        const std::string name = std::string("DATA:Fonts/") + kFaceFiles[i];
        std::string path = ResolveGraphicsPath(name);
        if (path.empty()) path = name;
        std::vector<std::uint8_t> bytes;
        FT_Face face = nullptr;
        if (!ReadGraphicsFile(path, bytes) ||
            FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face) != 0) {
            // A missing or unreadable font leaves its slot empty; the other face is still tried.
            Log::Warning("Cannot load font %s", name.c_str());
            continue;
        }
        // The Adobe standard map would turn the apostrophe into a curly one:
        // text keeps its Unicode (Latin-1) meaning.
        FT_Select_Charmap(face, FT_ENCODING_UNICODE);
        faces_[i] = std::make_unique<FontFace>(face, std::move(bytes));
    }
}

// Atlases go first, then faces, then the library, since FT_Done_FreeType also frees any faces
// still open.
TextPrinter::~TextPrinter() {
    for (auto& sizes : atlases_) sizes.clear();
    for (auto& face : faces_) face.reset();
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

bool TextPrinter::HasFace(int face) const {
    return face >= 0 && face < kFaces && faces_[face] != nullptr;
}

// One atlas per face and size: a second Atlas(0, 24) returns the same pointer, which stays owned
// by the printer. An atlas whose texture failed is cached as well.
const GlyphAtlas* TextPrinter::Atlas(int face, int size) {
    if (!HasFace(face) || size <= 0) return nullptr;
    auto& sizes = atlases_[face];
    auto it = sizes.find(size);
    if (it != sizes.end()) return it->second.get();
    std::unique_ptr<GlyphAtlas> atlas = Build(*faces_[face], size);
    const GlyphAtlas* result = atlas.get();
    sizes[size] = std::move(atlas);
    return result;
}

std::vector<std::uint8_t> GlyphCoverage(const std::uint8_t* buffer, int width, int rows, int pitch,
                                        GlyphPixelMode mode, int grays) {
    if (!buffer || width <= 0 || rows <= 0) return {};
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * rows, 0);
    // The top row: the last one in memory when the rows go upwards.
    const std::uint8_t* top = pitch < 0 ? buffer - static_cast<std::ptrdiff_t>(pitch) * (rows - 1) : buffer;
    for (int y = 0; y < rows; ++y) {
        const std::uint8_t* row = top + static_cast<std::ptrdiff_t>(pitch) * y;
        std::uint8_t* o = &out[static_cast<std::size_t>(y) * width];
        for (int x = 0; x < width; ++x) {
            switch (mode) {
            // Eight pixels per byte, highest bit first: x = 10 reads bit 5 of byte 1.
            case GlyphPixelMode::Mono: o[x] = (row[x >> 3] >> (7 - (x & 7)) & 1) ? 255 : 0; break;
            // Two-bit values are scaled by 85 and four-bit values by 17, so the largest value of
            // each becomes 255.
            case GlyphPixelMode::Gray2: o[x] = static_cast<std::uint8_t>((row[x >> 2] >> (6 - 2 * (x & 3)) & 3) * 85); break;
            case GlyphPixelMode::Gray4: o[x] = static_cast<std::uint8_t>((row[x >> 1] >> (4 - 4 * (x & 1)) & 15) * 17); break;
            case GlyphPixelMode::Gray:
                // Coverage is rescaled from the face's gray levels to 0–255; with 256 levels each
                // value stays the same.
                o[x] = grays > 1 ? static_cast<std::uint8_t>(std::min(255, row[x] * 255 / (grays - 1))) : row[x];
                break;
            // For colour bitmaps the alpha byte serves as coverage. Other formats stay all zero.
            case GlyphPixelMode::Bgra: o[x] = row[4 * x + 3]; break;
            case GlyphPixelMode::Other: break;
            }
        }
    }
    return out;
}

namespace {

GlyphPixelMode ModeOf(unsigned char pixelMode) {
    switch (pixelMode) {
    case FT_PIXEL_MODE_MONO: return GlyphPixelMode::Mono;
    case FT_PIXEL_MODE_GRAY2: return GlyphPixelMode::Gray2;
    case FT_PIXEL_MODE_GRAY4: return GlyphPixelMode::Gray4;
    case FT_PIXEL_MODE_GRAY: return GlyphPixelMode::Gray;
    case FT_PIXEL_MODE_BGRA: return GlyphPixelMode::Bgra;
    default: return GlyphPixelMode::Other;
    }
}

// One code's rendered glyph while an atlas is made.
struct RenderedGlyph {
    std::vector<std::uint8_t> coverage;
    int width = 0;
    int height = 0;
    int x = 0, y = 0;      // its place in the atlas
    bool placed = false;
    int sameAs = -1;       // an earlier code that shows the same glyph
};

}  // namespace

std::unique_ptr<GlyphAtlas> TextPrinter::Build(FontFace& font, int s) {
    ++atlasBuilds_;
    FT_Face face = font.Get();
    auto atlas = std::make_unique<GlyphAtlas>();
    atlas->size = s;
    // Size is given in 26.6 fixed point at 72 dpi, so s points come out as an em of s pixels.
    FT_Set_Char_Size(face, 0, s * 64, 72, 72);
    // The atlas is always 16 sizes wide: size 20 gives 320 pixels.
    const int W = 16 * s;
    std::vector<RenderedGlyph> rendered(256);
    std::map<FT_UInt, int> firstCode;
    FT_UInt index[256];
    for (int c = 0; c < 256; ++c) {
        index[c] = FT_Get_Char_Index(face, CodePoint(c));
        // Codes that map to the same glyph index share the first code's glyph and are filled in
        // after placement.
        auto seen = firstCode.find(index[c]);
        if (seen != firstCode.end()) {
            rendered[c].sameAs = seen->second;  // e.g. the control codes' empty box
            continue;
        }
        // Rendered as 8-bit coverage; a face's embedded bitmaps may still
        // come as one bit a pixel.
        if (FT_Load_Glyph(face, index[c], FT_LOAD_RENDER) != 0) continue;
        firstCode[index[c]] = c;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        RenderedGlyph& r = rendered[c];
        r.width = static_cast<int>(bm.width);
        r.height = static_cast<int>(bm.rows);
        r.coverage = GlyphCoverage(bm.buffer, r.width, r.height, bm.pitch, ModeOf(bm.pixel_mode), bm.num_grays);
        if (r.coverage.empty()) r.width = r.height = 0;
        Glyph& g = atlas->glyphs[c];
        g.width = r.width;
        g.height = r.height;
        g.bearingX = slot->bitmap_left;
        g.bearingY = slot->bitmap_top;
        // The advance is in 26.6 units: 640 gives 10 pixels.
        g.advance = slot->advance.x / 64.0f;
    }

    // Rows left to right, top to bottom, with empty pixels around every
    // glyph. When the glyphs need more than 16 sizes of height the atlas
    // grows downwards, as far as the device allows.
    int penX = kGlyphPadding, penY = kGlyphPadding, rowBottom = kGlyphPadding;
    for (int c = 0; c < 256; ++c) {
        RenderedGlyph& r = rendered[c];
        // Shared and empty glyphs take no room; a glyph that does not fit the rest of the row
        // starts a new row below the tallest glyph so far.
        if (r.sameAs >= 0 || r.width == 0 || r.height == 0) continue;
        if (r.width + 2 * kGlyphPadding > W) {
            Log::Warning("Glyph %d at size %d is wider than its atlas", c, s);
            continue;
        }
        if (penX + r.width + kGlyphPadding > W) {
            penX = kGlyphPadding;
            penY = rowBottom;
        }
        r.x = penX;
        r.y = penY;
        r.placed = true;
        penX += r.width + kGlyphPadding;
        rowBottom = std::max(rowBottom, penY + r.height + kGlyphPadding);
    }
    const int limit = device_ ? device_->MaxTextureSize() / 4 * 4 : 16 * s;
    // The height is at least 16 sizes, rounded up to a multiple of 4 (the block size of Dxt3), and
    // capped by the device limit. With s = 20 and rowBottom 410, H is 412 if the limit allows it.
    const int H = std::min(std::max(16 * s, (rowBottom + 3) / 4 * 4), std::max(limit, 16 * s));

    RgbaImage bitmap(W, H);
    for (int c = 0; c < 256; ++c) {
        RenderedGlyph& r = rendered[c];
        if (!r.placed) continue;
        Glyph& g = atlas->glyphs[c];
        // A glyph below the cap is drawn zero-sized but keeps its advance, so text still spaces
        // correctly.
        if (r.y + r.height + kGlyphPadding > H) {
            Log::Warning("Glyph %d at size %d does not fit in its atlas", c, s);
            g.width = g.height = 0;
            continue;
        }
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x) {
                const int coverage = r.coverage[static_cast<std::size_t>(y) * r.width + x];
                std::uint8_t* p = bitmap.At(r.x + x, r.y + y);
                // Coverage goes into all four channels and is added, clamped at 255, which gives
                // white glyphs whose alpha is their coverage.
                for (int k = 0; k < 4; ++k) p[k] = static_cast<std::uint8_t>(std::min(255, p[k] + coverage));
            }
        // Texture coordinates are fractions of the atlas: x 66 in a width of 320 gives 0.20625.
        g.left = static_cast<float>(r.x) / W;
        g.top = static_cast<float>(r.y) / H;
        g.right = static_cast<float>(r.x + r.width) / W;
        g.bottom = static_cast<float>(r.y + r.height) / H;
    }
    // Copied after placement, so shared codes also get the final coordinates and any zeroing done
    // above.
    for (int c = 0; c < 256; ++c)
        if (rendered[c].sameAs >= 0) atlas->glyphs[c] = atlas->glyphs[rendered[c].sameAs];

    // All 65536 ordered pairs are queried; only non-zero kerning is stored, so faces without it
    // keep the table empty.
    if (FT_HAS_KERNING(face)) {
        for (int a = 0; a < 256; ++a)
            for (int b = 0; b < 256; ++b) {
                FT_Vector k{0, 0};
                if (FT_Get_Kerning(face, index[a], index[b], FT_KERNING_DEFAULT, &k) == 0 &&
                    (k.x != 0 || k.y != 0))
                    atlas->kerning[static_cast<std::uint16_t>(a << 8 | b)] = {k.x / 64.0f, k.y / 64.0f};
            }
    }
    // The atlas is returned even without a texture, so its metrics still serve MeasureText.
    if (platform::Failed(Texture::Create(device_, bitmap, TextureFormat::Dxt3, atlas->texture)))
        Log::Warning("Cannot make the glyph texture of size %d", s);
    return atlas;
}

void LayoutText(const GlyphAtlas& atlas, const std::string& text, float x, float y,
                std::uint32_t colour, std::vector<platform::TexturedVertex>& out) {
    // The first baseline lies one size below y, and each line break moves it down another size.
    float penX = x, baseline = y + atlas.size;
    int previous = -1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (StartsLine(text, i)) {
            // Skips the n of the two-character escape.
            if (text[i] == '\\') ++i;
            penX = x;
            baseline += atlas.size;
            previous = -1;
            continue;
        }
        const int c = static_cast<unsigned char>(text[i]);
        const Glyph& g = atlas.glyphs[c];
        const auto kern = KerningOf(atlas, previous, c);
        // bearingY counts upward from the baseline, so it is subtracted in screen coordinates,
        // which grow downward.
        const float x0 = penX + kern.first + g.bearingX, y0 = baseline + kern.second - g.bearingY;
        const float x1 = x0 + g.width, y1 = y0 + g.height;
        const platform::TexturedVertex tl{x0, y0, 0, colour, g.left, g.top};
        const platform::TexturedVertex tr{x1, y0, 0, colour, g.right, g.top};
        const platform::TexturedVertex br{x1, y1, 0, colour, g.right, g.bottom};
        const platform::TexturedVertex bl{x0, y1, 0, colour, g.left, g.bottom};
        // Two triangles per character. Zero-sized glyphs such as the space still add a flat quad.
        out.insert(out.end(), {tl, tr, br, tl, br, bl});
        penX += g.advance;
        previous = c;
    }
}

// Width comes from pen advances plus kerning, not glyph extents: "ab\ncde" gives the larger of the
// sums for a+b and c+d+e, and empty text gives 0.
float MeasureText(const GlyphAtlas& atlas, const std::string& text) {
    float widest = 0.0f, penX = 0.0f;
    int previous = -1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (StartsLine(text, i)) {
            if (text[i] == '\\') ++i;
            penX = 0.0f;
            previous = -1;
            continue;
        }
        const int c = static_cast<unsigned char>(text[i]);
        penX += KerningOf(atlas, previous, c).first + atlas.glyphs[c].advance;
        widest = std::max(widest, penX);
        previous = c;
    }
    return widest;
}

}  // namespace zubo
