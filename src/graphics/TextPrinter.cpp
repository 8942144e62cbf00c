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

FT_ULong CodePoint(int code) {
    return code >= 128 && code < 160 ? kCp1252High[code - 128] : static_cast<FT_ULong>(code);
}

bool StartsLine(const std::string& text, std::size_t i) {
    return text[i] == '\n' || (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n');
}

std::pair<float, float> KerningOf(const GlyphAtlas& atlas, int previous, int next) {
    if (previous < 0 || atlas.kerning.empty()) return {0.0f, 0.0f};
    auto it = atlas.kerning.find(static_cast<std::uint16_t>(previous << 8 | next));
    return it == atlas.kerning.end() ? std::pair<float, float>(0.0f, 0.0f) : it->second;
}

}  // namespace

class FontFace {
public:
    FontFace(FT_Face face, std::vector<std::uint8_t> bytes) : face_(face), bytes_(std::move(bytes)) {}
    ~FontFace() { FT_Done_Face(face_); }
    FT_Face Get() const { return face_; }

private:
    FT_Face face_;
    std::vector<std::uint8_t> bytes_;  // FreeType reads the face from here
};

const char* const TextPrinter::kFaceFiles[kFaces] = {"komika.ttf", "komika bold.TTF"};

TextPrinter::TextPrinter(std::shared_ptr<platform::GraphicsDevice> device) : device_(std::move(device)) {
    FT_Library library = nullptr;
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
            Log::Warning("Cannot load font %s", name.c_str());
            continue;
        }
        // The Adobe standard map would turn the apostrophe into a curly one:
        // text keeps its Unicode (Latin-1) meaning.
        FT_Select_Charmap(face, FT_ENCODING_UNICODE);
        faces_[i] = std::make_unique<FontFace>(face, std::move(bytes));
    }
}

TextPrinter::~TextPrinter() {
    for (auto& sizes : atlases_) sizes.clear();
    for (auto& face : faces_) face.reset();
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

bool TextPrinter::HasFace(int face) const {
    return face >= 0 && face < kFaces && faces_[face] != nullptr;
}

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

std::unique_ptr<GlyphAtlas> TextPrinter::Build(FontFace& font, int s) {
    ++atlasBuilds_;
    FT_Face face = font.Get();
    auto atlas = std::make_unique<GlyphAtlas>();
    atlas->size = s;
    FT_Set_Char_Size(face, 0, s * 64, 72, 72);
    const int W = 16 * s, H = 16 * s;
    RgbaImage bitmap(W, H);
    int penX = 0, penY = 0, rowBottom = 0;
    FT_UInt index[256];
    for (int c = 0; c < 256; ++c) {
        index[c] = FT_Get_Char_Index(face, CodePoint(c));
        if (FT_Load_Glyph(face, index[c], FT_LOAD_DEFAULT) != 0 ||
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
            continue;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        const int gw = static_cast<int>(bm.width), gh = static_cast<int>(bm.rows);
        if (penX + gw >= W) {
            penX = 0;
            penY = rowBottom;
        }
        const int grays = bm.num_grays > 0 ? bm.num_grays : 256;
        for (int y = 0; y < gh && penY + y < H; ++y)
            for (int x = 0; x < gw && penX + x < W; ++x) {
                const int coverage = bm.buffer[y * bm.pitch + x];
                std::uint8_t* p = bitmap.At(penX + x, penY + y);
                const int colour = coverage * 255 / grays;
                for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(std::min(255, p[k] + colour));
                p[3] = static_cast<std::uint8_t>(std::min(255, p[3] + coverage));
            }
        Glyph& g = atlas->glyphs[c];
        g.left = static_cast<float>(penX) / W;
        g.top = static_cast<float>(penY) / H;
        g.right = static_cast<float>(penX + gw) / W;
        g.bottom = static_cast<float>(penY + gh) / H;
        g.width = gw;
        g.height = gh;
        g.bearingX = slot->bitmap_left;
        g.bearingY = slot->bitmap_top;
        g.advance = slot->advance.x / 64.0f;
        rowBottom = std::max(rowBottom, penY + gh + 1);
        penX += gw;
    }
    if (FT_HAS_KERNING(face)) {
        for (int a = 0; a < 256; ++a)
            for (int b = 0; b < 256; ++b) {
                FT_Vector k{0, 0};
                if (FT_Get_Kerning(face, index[a], index[b], FT_KERNING_DEFAULT, &k) == 0 &&
                    (k.x != 0 || k.y != 0))
                    atlas->kerning[static_cast<std::uint16_t>(a << 8 | b)] = {k.x / 64.0f, k.y / 64.0f};
            }
    }
    if (platform::Failed(Texture::Create(device_, bitmap, TextureFormat::Dxt3, atlas->texture)))
        Log::Warning("Cannot make the glyph texture of size %d", s);
    return atlas;
}

void LayoutText(const GlyphAtlas& atlas, const std::string& text, float x, float y,
                std::uint32_t colour, std::vector<platform::TexturedVertex>& out) {
    float penX = x, baseline = y + atlas.size;
    int previous = -1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (StartsLine(text, i)) {
            if (text[i] == '\\') ++i;
            penX = x;
            baseline += atlas.size;
            previous = -1;
            continue;
        }
        const int c = static_cast<unsigned char>(text[i]);
        const Glyph& g = atlas.glyphs[c];
        const auto kern = KerningOf(atlas, previous, c);
        const float x0 = penX + kern.first + g.bearingX, y0 = baseline + kern.second - g.bearingY;
        const float x1 = x0 + g.width, y1 = y0 + g.height;
        const platform::TexturedVertex tl{x0, y0, 0, colour, g.left, g.top};
        const platform::TexturedVertex tr{x1, y0, 0, colour, g.right, g.top};
        const platform::TexturedVertex br{x1, y1, 0, colour, g.right, g.bottom};
        const platform::TexturedVertex bl{x0, y1, 0, colour, g.left, g.bottom};
        out.insert(out.end(), {tl, tr, br, tl, br, bl});
        penX += g.advance;
        previous = c;
    }
}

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
