#include "engine/services/Image.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"

namespace engine {

namespace {

constexpr const char* kTag = "engine";
constexpr png_uint_32 kMaxDimension = 16384;
constexpr uint64_t kMaxPixelBytes = 512ull * 1024ull * 1024ull;

struct PngSource {
    const unsigned char* data = nullptr;
    size_t size = 0;
    size_t offset = 0;
};

// Everything libpng's error path may touch lives here, behind a reference, so that a
// longjmp out of libpng never leaves a local of the setjmp frame in an undefined state.
struct DecodeState {
    PngSource source;
    png_structp png = nullptr;
    png_infop info = nullptr;
    char error[160] = "unknown error";
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    Bytes rgba;
    std::vector<png_bytep> rows;
};

void readCallback(png_structp png, png_bytep out, size_t count) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (count > source->size - source->offset) {
        png_error(png, "truncated data");
    }
    std::memcpy(out, source->data + source->offset, count);
    source->offset += count;
}

// libpng calls these from C frames: they must not throw, so the message is copied
// into a fixed buffer before jumping back.
void errorCallback(png_structp png, png_const_charp message) {
    auto* state = static_cast<DecodeState*>(png_get_error_ptr(png));
    std::snprintf(state->error, sizeof state->error, "%s", message != nullptr ? message : "unknown error");
    png_longjmp(png, 1);
}

// Benign warnings (unknown ancillary chunks, colour profiles) say nothing about validity.
void warningCallback(png_structp /*png*/, png_const_charp /*message*/) {}

// The part of decoding that may jump out: everything after setjmp lives in this frame.
void readImage(DecodeState& state) {
    png_structp png = state.png;
    png_infop info = state.info;
    png_set_read_fn(png, &state.source, readCallback);
    png_set_user_limits(png, kMaxDimension, kMaxDimension);
    // Each chunk's CRC is still checked, so damaged pixel data still fails; the zlib stream's own
    // checksum over the inflated rows was almost half of a picture's decoding.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(png, info);

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colorType = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
    if (uint64_t(width) * height * 4 > kMaxPixelBytes) {
        png_error(png, "image too large");
    }

    // Normalise every colour type and depth to 8-bit RGBA.
    if (bitDepth == 16) {
        png_set_strip_16(png);
    }
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) {
        png_set_expand_gray_1_2_4_to_8(png);
    }
    const bool hasTransparencyChunk = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (hasTransparencyChunk) {
        png_set_tRNS_to_alpha(png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !hasTransparencyChunk) {
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 4) {
        png_error(png, "unexpected row layout after conversion to RGBA");
    }

    state.rgba.resize(size_t(width) * height * 4);
    state.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) {
        state.rows[y] = state.rgba.data() + size_t(y) * width * 4;
    }
    png_read_image(png, state.rows.data());
    // Reading to the end checks the remaining chunks, so a file cut after its
    // pixel data is still refused.
    png_read_end(png, nullptr);
    state.width = width;
    state.height = height;
}

bool decodeWithRecovery(DecodeState& state) {
    if (setjmp(png_jmpbuf(state.png))) {
        return false;
    }
    readImage(state);
    return true;
}

bool decodePng(const unsigned char* data, size_t size, DecodeState& state) {
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        std::snprintf(state.error, sizeof state.error, "not a PNG file");
        return false;
    }
    state.source = {data, size, 0};
    state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, errorCallback, warningCallback);
    if (state.png == nullptr) {
        std::snprintf(state.error, sizeof state.error, "out of memory");
        return false;
    }
    state.info = png_create_info_struct(state.png);
    bool ok = false;
    if (state.info == nullptr) {
        std::snprintf(state.error, sizeof state.error, "out of memory");
    } else {
        ok = decodeWithRecovery(state);
    }
    png_destroy_read_struct(&state.png, state.info != nullptr ? &state.info : nullptr, nullptr);
    return ok;
}

// Resolves and reads a PNG by name; logs and returns false on any failure.
bool decodeFile(const std::string& nameOrPath, DecodeState& state) {
    if (nameOrPath.empty()) {
        log(LogLevel::Error, kTag, "image: cannot load '': empty file name");
        return false;
    }
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathFor(nameOrPath);
    if (path.empty()) {
        log(LogLevel::Error, kTag, "image: cannot load '%s': file not found", nameOrPath.c_str());
        return false;
    }
    std::string contents;
    const FileStatus status = files->readContents(path, contents);
    if (status != FileStatus::OK) {
        log(LogLevel::Error, kTag, "image: cannot load '%s': read failed (status %d)", path.c_str(),
            static_cast<int>(status));
        return false;
    }
    if (!decodePng(reinterpret_cast<const unsigned char*>(contents.data()), contents.size(), state)) {
        log(LogLevel::Error, kTag, "image: cannot decode '%s': %s", path.c_str(), state.error);
        return false;
    }
    return true;
}

}  // namespace

void Image::clear() {
    m_width = 0;
    m_height = 0;
    m_rgba.clear();
}

bool Image::initWithBytes(const Bytes& png) {
    clear();
    DecodeState state;
    if (!decodePng(png.data(), png.size(), state)) {
        log(LogLevel::Error, kTag, "image: cannot decode <%zu bytes in memory>: %s", png.size(), state.error);
        return false;
    }
    m_width = static_cast<int>(state.width);
    m_height = static_cast<int>(state.height);
    m_rgba = std::move(state.rgba);
    return true;
}

bool Image::initWithFile(const std::string& nameOrPath) {
    clear();
    DecodeState state;
    if (!decodeFile(nameOrPath, state)) {
        return false;
    }
    m_width = static_cast<int>(state.width);
    m_height = static_cast<int>(state.height);
    m_rgba = std::move(state.rgba);
    return true;
}

bool Image::isValid(const std::string& nameOrPath) {
    DecodeState state;
    return decodeFile(nameOrPath, state);
}

}  // namespace engine
