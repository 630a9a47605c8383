/*
 * Turns JSON descriptions into files held in memory, then writes them under a root or compares
 * them with the files already there. addDescription() picks a builder by an entry's "kind"; the
 * builder reads its keys through Fields, draws or encodes, and appends to a list local to that
 * description. A DescriptionError anywhere discards that list, so m_files receives a whole
 * description or nothing. writeTo() and compareWith() only read m_files, so descriptions must be
 * added first. Where the engine has a parser for a text format, the font and skeleton builders run
 * it before adding the file.
 */
#include "tools/contentgen/ContentGenerator.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <system_error>

#include "engine/base/Json.h"
#include "engine/base/Utf8.h"
#include "engine/services/Plist.h"
#include "engine/services/ScratchFolder.h"
#include "engine/services/Value.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/text/BitmapFont.h"
#include "tools/contentgen/Canvas.h"
#include "tools/contentgen/Fields.h"
#include "tools/contentgen/Sound.h"

namespace contentgen {

namespace {

namespace fs = std::filesystem;

// Generous bounds that keep a typo from sizing gigabytes.
constexpr int kMaxPixels = 4096;
// The limit itself is allowed. The error texts of the sound and font builders spell these limits
// out as digits, so they have to change together.
constexpr double kMaxSeconds = 60;
constexpr int kMaxGlyphs = 4096;

engine::Bytes bytesOf(const std::string& text) { return engine::Bytes(text.begin(), text.end()); }

// Keeps the trailing '/', and gives an empty string for a bare file name. folderOf(p) +
// baseNameOf(p) is therefore p again, and a file name can be appended directly.
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string baseNameOf(const std::string& path) { return path.substr(folderOf(path).size()); }

// Looks for the dot in the file name only, so one in a folder name is left alone: "v1.2/coin" with
// ".png" becomes "v1.2/coin.png". Without a dot the extension is simply appended.
std::string withExtension(const std::string& path, const std::string& extension) {
    const std::string base = baseNameOf(path);
    const size_t dot = base.find_last_of('.');
    return folderOf(path) + (dot == std::string::npos ? base : base.substr(0, dot)) + extension;
}

bool endsWith(const std::string& text, const std::string& end) {
    // The size is compared first because the subtraction would wrap around for a text shorter than
    // the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Output paths stay inside the output root: relative, '/'-separated, no "." or ".." segment.
void checkRelativePath(const Fields& fields, const char* key, const std::string& path) {
    bool ok = !path.empty() && path.front() != '/' && path.find('\\') == std::string::npos;
    // The bound is <= so that a trailing '/' is noticed: for "a/" the second round starts at 2,
    // the length, finds an empty segment and refuses it. A doubled '/' fails in the same way.
    for (size_t start = 0; ok && start <= path.size();) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string segment = path.substr(start, end - start);
        ok = !segment.empty() && segment != "." && segment != "..";
        start = end + 1;
    }
    if (!ok) fields.fail(key, "\"" + path + "\" is not a relative path inside the output root");
}

// ---- pictures -------------------------------------------------------------------------------

// Runs the "draw" list of an entry: each item names its "op" and may carry a "clip" [x, y, w, h].
void draw(Canvas& canvas, const Fields& owner, const char* key) {
    const rapidjson::Value* list = owner.optional(key);
    // Without a list the picture stays fully transparent.
    if (list == nullptr) return;
    if (!list->IsArray()) owner.fail(key, "is not an array of drawing operations");
    int index = 0;
    for (const auto& item : list->GetArray()) {
        // The position goes into the messages, as in "draw[0]"; the index is advanced here so that
        // it moves on whatever the operation is.
        Fields op(item, owner.where() + " " + key + "[" + std::to_string(index++) + "]");
        const std::string name = op.text("op");
        // Read before the operation is known, since each of them takes it; the checker uses it for
        // its first colour.
        const Color color = op.color("color", Color{255, 255, 255, 255});
        // The canvas remembers its clip, so without this reset an item with no "clip" would be cut
        // by that of the item before it.
        canvas.setClip({0, 0, canvas.width(), canvas.height()});
        if (op.has("clip")) {
            // A negative width or height passes this range and is treated by setClip() as 0, so
            // such an item draws nothing.
            const std::vector<int> c = op.integers("clip", 4, -kMaxPixels, kMaxPixels);
            canvas.setClip({c[0], c[1], c[2], c[3]});
        }
        if (name == "fill") {
            canvas.fill(color);
        } else if (name == "rect") {
            const std::vector<int> at = op.integers("at", 2, -kMaxPixels, kMaxPixels);
            const std::vector<int> size = op.integers("size", 2, 0, kMaxPixels);
            canvas.rect({at[0], at[1], size[0], size[1]}, color);
        } else if (name == "border") {
            canvas.border(op.integer("width", 1, kMaxPixels), color);
        } else if (name == "disc" || name == "ring") {
            const std::vector<int> centre = op.integers("center", 2, -kMaxPixels, kMaxPixels);
            // Disc and ring share this branch, and the error has to name the key that the
            // description really uses.
            const char* outerKey = name == "disc" ? "radius" : "outer";
            const double outer = op.number(outerKey);
            // A disc passes -1, which makes ring() leave no hole.
            const double inner = name == "ring" ? op.number("inner") : -1.0;
            if (outer < 0) op.fail(outerKey, "is negative");
            // Equal radii are accepted and paint nothing, because ring() needs a distance above
            // the inner and not above the outer one.
            if (name == "ring" && (inner < 0 || inner > outer)) op.fail("inner", "is not from 0 to the outer radius");
            canvas.ring(centre[0], centre[1], outer, inner, color);
        } else if (name == "line") {
            const std::vector<int> from = op.integers("from", 2, -kMaxPixels, kMaxPixels);
            const std::vector<int> to = op.integers("to", 2, -kMaxPixels, kMaxPixels);
            canvas.line(from[0], from[1], to[0], to[1], op.number("width", 1), color);
        } else if (name == "checker") {
            canvas.checker(op.integer("cell", 1, kMaxPixels), color,
                           op.color("second", Color{0, 0, 0, 255}));
        } else {
            op.fail("op", "\"" + name + "\" is not one of fill, rect, border, disc, ring, line, checker");
        }
        // Comes after the operation has asked for each key it knows; only then can a left-over
        // key, such as a misspelt one, be told from a known one.
        op.finish();
    }
}

// The size is checked to be 1 to 4096 each way before the canvas allocates, so a picture is never
// empty. The returned canvas still has the clip of its last operation, which encodePng() and
// blit() do not look at.
Canvas picture(const Fields& fields, const char* sizeKey, const char* drawKey) {
    const std::vector<int> size = fields.integers(sizeKey, 2, 1, kMaxPixels);
    Canvas canvas(size[0], size[1]);
    draw(canvas, fields, drawKey);
    return canvas;
}

// ---- the kinds ------------------------------------------------------------------------------

using Output = std::vector<GeneratedFile>;

// The description name stays empty here; addDescription() fills it in once the whole description
// has been built.
void add(Output& out, const std::string& path, engine::Bytes bytes) {
    out.push_back({path, std::move(bytes), {}});
}

// Also used for offsets, where a number may be negative: 1 and -2 give "{1,-2}".
std::string sizeText(int width, int height) { return "{" + std::to_string(width) + "," + std::to_string(height) + "}"; }

// Takes the frames by value, so a caller that needs the map again passes a copy and the last user
// moves it in. The texture name has to be relative to the folder the sheet will stand in.
engine::Bytes sheetPlist(engine::ValueMap frames, const std::string& textureFileName, int width, int height) {
    engine::ValueMap metadata;
    metadata["textureFileName"] = textureFileName;
    metadata["size"] = sizeText(width, height);
    engine::ValueMap root;
    root["frames"] = std::move(frames);
    root["metadata"] = std::move(metadata);
    return bytesOf(engine::plist::write(engine::Value(std::move(root))));
}

// A frame of the "text" format covering `width` x `height` pixels from (x, y).
engine::ValueMap textFrame(int x, int y, int width, int height, int offsetX, int offsetY, int sourceWidth,
                           int sourceHeight) {
    engine::ValueMap dict;
    // A frame 32 x 8 at (0, 18) is written as "{{0,18},{32,8}}".
    dict["frame"] = "{{" + std::to_string(x) + "," + std::to_string(y) + "}," + sizeText(width, height) + "}";
    dict["offset"] = sizeText(offsetX, offsetY);
    dict["sourceSize"] = sizeText(sourceWidth, sourceHeight);
    dict["rotated"] = false;
    return dict;
}

// The optional "sheet": one more sprite sheet over the texture an entry writes, at a path of its own
// (relative to the output root), for code that looks a texture's sheet up in another folder than the
// texture's. The texture must lie in that sheet's folder or below it; the sheet names it by the
// path between them.
void extraSheet(const Fields& entry, const std::string& texturePath, engine::ValueMap frames, int width, int height,
                Output& out) {
    if (!entry.has("sheet")) return;
    const std::string sheet = entry.text("sheet");
    checkRelativePath(entry, "sheet", sheet);
    if (!endsWith(sheet, ".plist")) entry.fail("sheet", "must end in \".plist\"");
    const std::string folder = folderOf(sheet);
    // The folder ends in '/', so "gfx/" does not match "gfx2/a.png". A sheet at the root has an
    // empty folder, which is a prefix of any texture path.
    if (texturePath.compare(0, folder.size(), folder) != 0) {
        entry.fail("sheet", "must lie in the folder of the texture \"" + texturePath + "\" or above it");
    }
    // Cutting the folder off leaves the path between the two: a sheet at "a.plist" over
    // "gfx/a.png" names "gfx/a.png", one at "gfx/b.plist" names "a.png".
    add(out, sheet, sheetPlist(std::move(frames), texturePath.substr(folder.size()), width, height));
}

// A sheet of one frame, named after the texture's file, that covers the whole picture.
void wholePictureSheet(const Fields& entry, const std::string& texturePath, const Canvas& pixels, Output& out) {
    const int w = pixels.width(), h = pixels.height();
    engine::ValueMap frames;
    // No offset and a source size equal to the picture, as nothing was trimmed from it.
    frames[baseNameOf(texturePath)] = textFrame(0, 0, w, h, 0, 0, w, h);
    extraSheet(entry, texturePath, std::move(frames), w, h, out);
}

void image(const Fields& entry, const std::string& path, Output& out) {
    if (!endsWith(path, ".png")) entry.fail("path", "of an image must end in \".png\"");
    const Canvas pixels = picture(entry, "size", "draw");
    add(out, path, pixels.encodePng());
    wholePictureSheet(entry, path, pixels, out);
}

// Frames are packed in rows, left to right, a new row when the next frame would pass "maxWidth".
void spriteSheet(const Fields& entry, const std::string& path, Output& out) {
    if (!endsWith(path, ".plist")) entry.fail("path", "of a sprite sheet must end in \".plist\"");
    const std::string texture = entry.text("texture", baseNameOf(withExtension(path, ".png")));
    // The texture is written into the sheet's folder and named in the sheet without a path, so a
    // '/' would make the two disagree.
    if (texture.find('/') != std::string::npos || !endsWith(texture, ".png")) {
        entry.fail("texture", "must be a \".png\" file name beside the sheet");
    }
    const std::string format = entry.text("format", "text");
    if (format != "text" && format != "numbers") entry.fail("format", "is not \"text\" or \"numbers\"");
    const int maxWidth = entry.integer("maxWidth", 1, kMaxPixels, 2048);
    const int padding = entry.integer("padding", 0, 64, 0);

    // A frame waits here with its pixels until all are placed, because the sheet's size is known
    // only then and a Canvas cannot grow. An empty sourceSize means the frame's own size.
    struct Placed {
        std::string name;
        Canvas pixels;
        int x, y;
        std::vector<int> offset, sourceSize;
    };
    std::vector<Placed> frames;
    std::set<std::string> names;
    int x = 0, y = 0, rowHeight = 0, width = 0;
    int index = 0;
    for (const auto& item : entry.array("frames").GetArray()) {
        Fields frame(item, entry.where() + " frames[" + std::to_string(index++) + "]");
        Placed placed{frame.text("name"), picture(frame, "size", "draw"), 0, 0, {0, 0}, {}};
        // Frames are keyed by name in the plist, so a second one would silently replace the first
        // while its picture still took up room.
        if (!names.insert(placed.name).second) frame.fail("name", "\"" + placed.name + "\" is listed twice");
        if (frame.has("offset")) placed.offset = frame.integers("offset", 2, -kMaxPixels, kMaxPixels);
        if (frame.has("sourceSize")) placed.sourceSize = frame.integers("sourceSize", 2, 0, kMaxPixels);
        frame.finish();
        // With a maxWidth of 20 and a padding of 1, a frame 12 wide moves x to 13; the next, 9
        // wide, would end at 22 and starts a new row. The test for x > 0 lets the first frame of a
        // row stand even if it is wider than maxWidth, as a new row would not help it.
        if (x > 0 && x + placed.pixels.width() > maxWidth) {
            x = 0;
            y += rowHeight + padding;
            rowHeight = 0;
        }
        placed.x = x;
        placed.y = y;
        x += placed.pixels.width() + padding;
        rowHeight = std::max(rowHeight, placed.pixels.height());
        // Measured to the frame's right edge, so the padding after the last frame does not widen
        // the sheet.
        width = std::max(width, placed.x + placed.pixels.width());
        frames.push_back(std::move(placed));
    }
    if (frames.empty()) entry.fail("frames", "is empty");
    const int height = y + rowHeight;
    // maxWidth does not bound the height, so both sides are checked here, before the sheet is
    // allocated.
    if (width > kMaxPixels || height > kMaxPixels) entry.fail("frames", "do not fit a sheet of 4096 x 4096");

    Canvas sheet(width, height);
    engine::ValueMap frameMap;
    for (const Placed& p : frames) {
        sheet.blit(p.pixels, p.x, p.y);
        const int w = p.pixels.width(), h = p.pixels.height();
        const int sw = p.sourceSize.empty() ? w : p.sourceSize[0];
        const int sh = p.sourceSize.empty() ? h : p.sourceSize[1];
        engine::ValueMap dict;
        if (format == "text") {
            // Both formats carry the same numbers: this one as strings in braces, the other as one
            // integer per key.
            dict = textFrame(p.x, p.y, w, h, p.offset[0], p.offset[1], sw, sh);
        } else {
            dict["x"] = p.x;
            dict["y"] = p.y;
            dict["width"] = w;
            dict["height"] = h;
            dict["offsetX"] = p.offset[0];
            dict["offsetY"] = p.offset[1];
            dict["sourceWidth"] = sw;
            dict["sourceHeight"] = sh;
            dict["rotated"] = false;
        }
        frameMap[p.name] = std::move(dict);
    }
    // The map is copied here, because extraSheet() still needs it two lines down and takes it over
    // there.
    add(out, path, sheetPlist(frameMap, texture, width, height));
    add(out, folderOf(path) + texture, sheet.encodePng());
    extraSheet(entry, folderOf(path) + texture, std::move(frameMap), width, height, out);
}

// A BMFont text file and its page. Each glyph is a box outline of its own width and the font's
// glyph height, so a renderer shows where every character stands.
void bitmapFont(const Fields& entry, const std::string& path, Output& out) {
    if (!endsWith(path, ".fnt")) entry.fail("path", "of a bitmap font must end in \".fnt\"");
    const std::string face = entry.text("face");
    // The face is written between quotes in the font's text, so a quote inside it would end the
    // attribute early. The same holds for the page name.
    if (face.find('"') != std::string::npos) entry.fail("face", "may not contain a quote");
    const int size = entry.integer("size", 1, 1024);
    const int lineHeight = entry.integer("lineHeight", 1, 2048, size);
    const int base = entry.integer("base", 0, 2048, size);
    const std::string page = entry.text("page", baseNameOf(withExtension(path, ".png")));
    if (page.find('/') != std::string::npos || page.find('"') != std::string::npos || !endsWith(page, ".png")) {
        entry.fail("page", "must be a \".png\" file name beside the font");
    }
    // The defaults chain: size 20 gives glyphs 10 wide and 20 high, and the advance then follows
    // whatever width was chosen.
    const int glyphWidth = entry.integer("glyphWidth", 0, 1024, size / 2);
    const int glyphHeight = entry.integer("glyphHeight", 1, 1024, size);
    const int advance = entry.integer("advance", -1024, 1024, glyphWidth);
    const int pageWidth = entry.integer("pageWidth", 1, kMaxPixels, 512);
    const Color color = entry.color("color", Color{255, 255, 255, 255});
    constexpr int kSpacing = 1;

    struct Glyph {
        int width, advance, xoffset;
    };
    std::map<char32_t, Glyph> glyphs;  // in code point order, as font files list them
    // A character listed twice lands on the same key, so it gets one glyph and is counted once.
    for (char32_t c : engine::decodeUtf8(entry.text("chars"))) glyphs[c] = {glyphWidth, advance, 0};
    if (glyphs.empty()) entry.fail("chars", "is empty");
    if (glyphs.size() > kMaxGlyphs) entry.fail("chars", "lists more than 4096 characters");
    // Counts code points, not bytes: é as one code point is accepted although UTF-8 stores it in
    // two bytes, while a letter followed by a combining accent is refused.
    auto single = [&](const Fields& at, const char* key, const std::string& text) {
        std::vector<char32_t> points = engine::decodeUtf8(text);
        if (points.size() != 1) at.fail(key, "\"" + text + "\" is not one character");
        return points[0];
    };
    if (const rapidjson::Value* overrides = entry.optional("glyphs")) {
        if (!overrides->IsObject()) entry.fail("glyphs", "is not an object of characters");
        for (const auto& member : overrides->GetObject()) {
            const std::string key(member.name.GetString(), member.name.GetStringLength());
            Fields one(member.value, entry.where() + " glyphs \"" + key + "\"");
            const char32_t c = single(entry, "glyphs", key);
            // Checked before the lookup below, since operator[] on a map would add the missing
            // character as a new glyph.
            if (glyphs.count(c) == 0) entry.fail("glyphs", "\"" + key + "\" is not among the chars");
            Glyph& glyph = glyphs[c];
            // The present values serve as defaults, so an override changes only the keys it names.
            glyph.width = one.integer("width", 0, 1024, glyph.width);
            glyph.advance = one.integer("advance", -1024, 1024, glyph.advance);
            glyph.xoffset = one.integer("xoffset", -1024, 1024, 0);
            one.finish();
        }
    }
    std::string kernings;
    int kerningCount = 0;
    if (const rapidjson::Value* list = entry.optional("kerning")) {
        if (!list->IsArray()) entry.fail("kerning", "is not an array of [first, second, amount]");
        for (const auto& item : list->GetArray()) {
            // The types are checked first because RapidJSON's getters require a value of the
            // matching type.
            if (!item.IsArray() || item.Size() != 3 || !item[0].IsString() || !item[1].IsString() || !item[2].IsInt()) {
                entry.fail("kerning", "holds an item that is not [\"first\", \"second\", amount]");
            }
            // The font text names characters by decimal code point: A followed by B is "first=65
            // second=66".
            kernings += "kerning first=" + std::to_string(single(entry, "kerning", item[0].GetString())) +
                        " second=" + std::to_string(single(entry, "kerning", item[1].GetString())) +
                        " amount=" + std::to_string(item[2].GetInt()) + "\n";
            ++kerningCount;
        }
    }

    // Cells in rows; every cell is as wide as the widest glyph.
    int cellWidth = 1;
    // Starting from 1 keeps the cell from having no width when all glyphs are 0 wide.
    for (const auto& [c, glyph] : glyphs) cellWidth = std::max(cellWidth, glyph.width);
    // n cells need n * (cell + spacing) - spacing pixels, hence the spacing added to the page
    // width: 32 pixels and cells of 10 give 33 / 11 = 3 columns. One column is kept even if a
    // glyph is wider than the page.
    const int columns = std::max(1, (pageWidth + kSpacing) / (cellWidth + kSpacing));
    // Rounds up: 5 glyphs in 3 columns give (5 + 2) / 3 = 2 rows.
    const int rows = (static_cast<int>(glyphs.size()) + columns - 1) / columns;
    // The page shrinks to the columns in use, so two glyphs 10 wide need 2 * 11 - 1 = 21 pixels
    // whatever "pageWidth" allows.
    const int width = std::min<int>(columns, static_cast<int>(glyphs.size())) * (cellWidth + kSpacing) - kSpacing;
    const int height = rows * (glyphHeight + kSpacing) - kSpacing;
    // Only the height needs a check. The width stays within pageWidth, at most 4096, or is a
    // single cell of at most 1024.
    if (height > kMaxPixels) entry.fail("chars", "do not fit a page 4096 pixels high");
    Canvas pixels(width, height);

    std::string chars;
    int index = 0;
    for (const auto& [c, glyph] : glyphs) {
        // With 3 columns and cells of 10 x 20, the glyph at index 4 is in column 1 of row 1, at
        // (11, 21).
        const int gx = (index % columns) * (cellWidth + kSpacing);
        const int gy = (index / columns) * (glyphHeight + kSpacing);
        ++index;
        // A glyph without width, such as a blank, draws nothing but still gets its "char" line,
        // which carries its advance.
        if (glyph.width > 0) {
            Canvas box(glyph.width, glyphHeight);
            // border() works from the edge of its canvas, so each glyph is drawn on one of its own
            // size and then copied. The outline is an eighth of the shorter side, at least 1: 10 x
            // 20 gives 1, 32 x 40 gives 4.
            box.border(std::max(1, std::min(glyph.width, glyphHeight) / 8), color);
            pixels.blit(box, gx, gy);
        }
        chars += "char id=" + std::to_string(c) + " x=" + std::to_string(gx) + " y=" + std::to_string(gy) +
                 " width=" + std::to_string(glyph.width) + " height=" + std::to_string(glyphHeight) +
                 " xoffset=" + std::to_string(glyph.xoffset) + " yoffset=0 xadvance=" + std::to_string(glyph.advance) +
                 " page=0 chnl=15\n";
    }
    std::string text = "info face=\"" + face + "\" size=" + std::to_string(size) +
                       " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=0 aa=1 padding=0,0,0,0 spacing=" +
                       std::to_string(kSpacing) + "," + std::to_string(kSpacing) + "\n";
    // scaleW and scaleH are the page's real size in pixels, which is the space the glyph positions
    // above refer to.
    text += "common lineHeight=" + std::to_string(lineHeight) + " base=" + std::to_string(base) +
            " scaleW=" + std::to_string(width) + " scaleH=" + std::to_string(height) + " pages=1 packed=0\n";
    text += "page id=0 file=\"" + page + "\"\n";
    text += "chars count=" + std::to_string(glyphs.size()) + "\n" + chars;
    // The count goes before the pairs, which is why they were gathered in a string of their own.
    // Without kerning the section is left out.
    if (kerningCount > 0) text += "kernings count=" + std::to_string(kerningCount) + "\n" + kernings;
    std::string error;
    // Runs the engine's own parser over the finished text, so a font it would reject fails here,
    // at the entry that describes it.
    if (!engine::BitmapFont::parse(text, &error)) entry.fail("chars", "give a font the engine refuses: " + error);
    add(out, path, bytesOf(text));
    add(out, folderOf(path) + page, pixels.encodePng());
    wholePictureSheet(entry, folderOf(path) + page, pixels, out);
}

// Our skeleton format: the ".json" with its animations, an ".atlas" beside it naming the page.
void skeleton(const Fields& entry, const std::string& path, Output& out) {
    if (!endsWith(path, ".json")) entry.fail("path", "of a skeleton must end in \".json\"");
    const std::vector<int> size = entry.integers("size", 2, 0, kMaxPixels);
    const rapidjson::Value& animations = entry.object("animations");
    const std::string atlas = withExtension(path, ".atlas");

    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 2);
    // Keeps arrays on one line, so the size does not spread over several.
    writer.SetFormatOptions(rapidjson::kFormatSingleLineArray);
    writer.StartObject();
    writer.Key("format");
    writer.String(engine::SkeletonData::kFormat);
    writer.Key("size");
    writer.StartArray();
    writer.Int(size[0]);
    writer.Int(size[1]);
    writer.EndArray();
    writer.Key("animations");
    // Copies the "animations" object through the writer as it was parsed, in its own key order.
    // Its contents are not examined here but by the parse below.
    animations.Accept(writer);
    writer.EndObject();
    std::string json = std::string(buffer.GetString(), buffer.GetSize()) + "\n";
    std::string error;
    // The engine's parser judges the animations and explains a refusal, for instance an event at 2
    // s in an animation lasting 1 s.
    if (!engine::SkeletonData::parse(json, error)) entry.fail("animations", "give a skeleton the engine refuses: " + error);
    add(out, path, bytesOf(json));

    std::string atlasText;
    if (const rapidjson::Value* page = entry.optional("page")) {
        Fields pageFields(*page, entry.where() + " page");
        // The page takes the skeleton's name with ".png"; a description cannot choose another.
        const std::string pagePath = withExtension(path, ".png");
        Canvas pixels = picture(pageFields, "size", "draw");
        pageFields.finish();
        // A page 64 x 32 for "anims/Coin.json" begins with the lines "Coin.png" and "size: 64,32".
        atlasText = baseNameOf(pagePath) + "\nsize: " + std::to_string(pixels.width()) + "," +
                    std::to_string(pixels.height()) + "\nformat: RGBA8888\n";
        add(out, pagePath, pixels.encodePng());
    } else {
        atlasText = "size: 0,0\n";  // no page image: the first line names none
    }
    add(out, atlas, bytesOf(atlasText));
}

// Converts a JSON tree into engine values, calling itself for arrays and objects. The entry is
// handed down only so that a null found at any depth can be reported against it.
engine::Value valueOf(const rapidjson::Value& json, const Fields& at) {
    if (json.IsBool()) return engine::Value(json.GetBool());
    // Whole numbers must be tried before numbers in general: 2 stays an integer, while 2.0, or a
    // whole number beyond 32 bits, becomes a double.
    if (json.IsInt()) return engine::Value(json.GetInt());
    if (json.IsNumber()) return engine::Value(json.GetDouble());
    if (json.IsString()) return engine::Value(std::string(json.GetString(), json.GetStringLength()));
    if (json.IsArray()) {
        engine::ValueVector items;
        for (const auto& item : json.GetArray()) items.push_back(valueOf(item, at));
        return engine::Value(std::move(items));
    }
    if (json.IsObject()) {
        engine::ValueMap map;
        for (const auto& member : json.GetObject()) map[member.name.GetString()] = valueOf(member.value, at);
        return engine::Value(std::move(map));
    }
    // Only a null gets this far. No return follows, so the function relies on fail() leaving by an
    // exception.
    at.fail("properties", "holds a null, which a plist cannot carry");
}

// A particle plist: the properties as they stand, and the texture they name when one is drawn.
void particles(const Fields& entry, const std::string& path, Output& out) {
    if (!endsWith(path, ".plist")) entry.fail("path", "of a particle system must end in \".plist\"");
    engine::Value properties = valueOf(entry.object("properties"), entry);
    // Added before the texture is checked. This does no harm if a check below fails, since the
    // whole list is then dropped.
    add(out, path, bytesOf(engine::plist::write(properties)));
    const rapidjson::Value* texture = entry.optional("texture");
    if (texture == nullptr) return;
    const engine::ValueMap& map = properties.asValueMap();
    auto name = map.find("texture");
    // The picture is stored under the name that the properties give, so there must be one and it
    // must be a string before it is read.
    if (name == map.end() || !name->second.isString()) {
        entry.fail("texture", "is drawn but the properties name no \"texture\" file");
    }
    const std::string file = name->second.asString();
    // The picture goes into the plist's own folder, so the name may not lead to another one.
    if (file.find('/') != std::string::npos || !endsWith(file, ".png")) {
        entry.fail("texture", "must be drawn under a \".png\" file name beside the system");
    }
    Fields textureFields(*texture, entry.where() + " texture");
    Canvas pixels = picture(textureFields, "size", "draw");
    textureFields.finish();
    add(out, folderOf(path) + file, pixels.encodePng());
}

void sound(const Fields& entry, const std::string& path, Output& out) {
    const bool wav = endsWith(path, ".wav");
    if (!wav && !endsWith(path, ".ogg")) entry.fail("path", "of a sound must end in \".wav\" or \".ogg\"");
    SoundSpec spec;
    spec.seconds = entry.number("seconds");
    if (spec.seconds < 0 || spec.seconds > kMaxSeconds) entry.fail("seconds", "is not from 0 to 60");
    spec.sampleRate = entry.integer("sampleRate", 8000, 192000, 22050);
    spec.channels = entry.integer("channels", 1, 2, 1);
    spec.frequency = entry.number("frequency", 0);
    // A sampled tone cannot exceed half the sample rate. Dividing by 2.0 keeps the half for an odd
    // rate: 11025 allows 5512.5.
    if (spec.frequency < 0 || spec.frequency > spec.sampleRate / 2.0) {
        entry.fail("frequency", "is not from 0 (silence) to half the sample rate");
    }
    spec.volume = entry.number("volume", 0.5);
    if (spec.volume < 0 || spec.volume > 1) entry.fail("volume", "is not from 0 to 1");
    const Sound sound(spec);
    engine::Bytes bytes = wav ? sound.encodeWav() : sound.encodeOgg();
    // No bytes is how a failed encoding shows. The message blames the rate and the channels, as
    // the other values were checked above.
    if (bytes.empty()) entry.fail("sampleRate", "and channels are refused by the Vorbis encoder");
    add(out, path, std::move(bytes));
}

using Builder = void (*)(const Fields&, const std::string&, Output&);

// Built on the first call and kept. The error text for an unknown kind lists the names by hand, so
// a new kind has to be added there as well.
const std::map<std::string, Builder>& builders() {
    static const std::map<std::string, Builder> kinds = {
        {"image", &image},       {"spritesheet", &spriteSheet}, {"bitmapfont", &bitmapFont},
        {"skeleton", &skeleton}, {"particles", &particles},     {"sound", &sound},
    };
    return kinds;
}

// Reads raw bytes in binary mode, so line ends are not translated and the comparison with
// generated files is exact. An empty file is read successfully as an empty string.
bool readFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

// Gives all of a description's files or none: builders fill a local list, and m_files is touched
// only after the last check. On failure the error starts with the given name, which a caller uses
// to tell descriptions apart.
bool ContentGenerator::addDescription(std::string_view json, const std::string& name, std::string& error) {
    rapidjson::Document doc;
    // The flag allows comments in a description, which plain JSON does not. An empty string means
    // that parsing succeeded.
    const std::string parseError = engine::parseJson<rapidjson::kParseCommentsFlag>(doc, json);
    if (!parseError.empty()) {
        error = name + ": malformed JSON: " + parseError;
        return false;
    }
    Output built;
    // Only DescriptionError is turned into an error text; any other exception passes through to
    // the caller.
    try {
        Fields top(doc, name);
        // The value is dropped; asking for the key makes it a known one before finish() runs.
        top.text("about", "");  // a line for readers of the description
        int index = 0;
        for (const auto& item : top.array("outputs").GetArray()) {
            const std::string at = name + ": outputs[" + std::to_string(index++) + "]";
            // A first reader for two keys only, used while the path needed for fuller messages is
            // still unknown. It is not finished, because the remaining keys belong to the builder.
            Fields head(item, at);
            const std::string kind = head.text("kind");
            const std::string path = head.text("path");
            checkRelativePath(head, "path", path);
            auto builder = builders().find(kind);
            if (builder == builders().end()) {
                head.fail("kind", "\"" + kind + "\" is not one of image, spritesheet, bitmapfont, skeleton, particles, sound");
            }
            // From here on, messages name the entry by its path as well.
            Fields entry(item, at + " \"" + path + "\"");
            // Read a second time because this reader has not seen these keys yet, and its finish()
            // would otherwise take them for unknown.
            entry.text("kind");
            entry.text("path");
            builder->second(entry, path, built);
            entry.finish();
        }
        top.finish();
        // Holds the paths of earlier descriptions too, so a clash is found both within this one
        // and across them. It covers files that entries add indirectly, such as a sheet's texture
        // or a font's page.
        std::set<std::string> taken;
        for (const GeneratedFile& file : m_files) taken.insert(file.path);
        for (GeneratedFile& file : built) {
            if (!taken.insert(file.path).second) {
                throw DescriptionError(name + ": \"" + file.path + "\" is written twice");
            }
            file.description = name;
        }
    } catch (const DescriptionError& e) {
        error = e.what();
        return false;
    }
    // Nothing may fail between the checks and this line. The order of entries is kept, and the
    // later reports follow it.
    m_files.insert(m_files.end(), std::make_move_iterator(built.begin()), std::make_move_iterator(built.end()));
    return true;
}

bool ContentGenerator::addDescriptionPath(const std::string& path, std::string& error) {
    std::error_code ec;
    std::vector<fs::path> files;
    // With an error code this does not throw. A path that does not exist is simply no folder, so
    // it is taken as a file and reported below as one that cannot be read.
    if (fs::is_directory(path, ec)) {
        // Looks at this folder only, not at those below it.
        for (const auto& item : fs::directory_iterator(path, ec)) {
            if (item.is_regular_file(ec) && item.path().extension() == ".json") files.push_back(item.path());
        }
        // Directory order is unspecified; sorting makes the file list, and which of two clashing
        // descriptions is blamed, the same on each machine.
        std::sort(files.begin(), files.end());
        if (files.empty()) {
            error = path + ": no \".json\" description in this folder";
            return false;
        }
    } else {
        files.push_back(path);
    }
    for (const fs::path& file : files) {
        std::string text;
        if (!readFile(file, text)) {
            error = file.string() + ": cannot be read";
            return false;
        }
        // Stops at the first failure. Descriptions added before it stay in the generator, so only
        // a single description is all or nothing, not a folder.
        if (!addDescription(text, file.string(), error)) return false;
    }
    return true;
}

bool ContentGenerator::writeTo(const std::string& root, std::string& error) const {
    for (const GeneratedFile& file : m_files) {
        const fs::path target = fs::path(root) / file.path;
        std::error_code ec;
        // The error code is not looked at: if the folder could not be made, opening the file below
        // fails and is reported.
        fs::create_directories(target.parent_path(), ec);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.bytes.data()), static_cast<std::streamsize>(file.bytes.size()));
        // Closed before the test, because buffered bytes may reach the disk only now and a full
        // disk would show here. The one test then covers opening, writing and closing.
        out.close();
        if (!out) {
            error = target.string() + ": cannot be written";
            return false;
        }
    }
    return true;
}

// Writes everything to a temporary folder and compares the two sets of files byte by byte. An
// empty result means that they match. Only generated paths are looked at, so an extra file under
// the root is not reported.
std::vector<std::string> ContentGenerator::compareWith(const std::string& root) const {
    std::vector<std::string> problems;
    engine::ScratchFolder scratch("contentgen");
    if (scratch.path().empty()) return {"cannot make a temporary folder under " + fs::temp_directory_path().string()};
    const std::string folder = scratch.path();
    std::string error;
    if (!writeTo(folder, error)) problems.push_back(error);
    for (const GeneratedFile& file : m_files) {
        // After a failed write the temporary folder is incomplete, so only the write error is
        // returned and not a list of misleading differences.
        if (!error.empty()) break;
        std::string generated, committed;
        // Tried before the committed file, so a problem on the generating side is not reported as
        // a missing file under the root.
        if (!readFile(fs::path(folder) / file.path, generated)) {
            problems.push_back(file.path + ": was not written (" + file.description + ")");
        } else if (!readFile(fs::path(root) / file.path, committed)) {
            problems.push_back(file.path + ": is missing under " + root + " (" + file.description + ")");
        } else if (generated != committed) {
            problems.push_back(file.path + ": differs from what " + file.description + " generates");
        }
    }
    return problems;
}

}  // namespace contentgen
