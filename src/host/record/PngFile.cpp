#include "host/record/PngFile.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <stdexcept>

#include "host/OutputFile.h"

namespace vyn {
namespace {

struct PngError {
    char message[200] = "";
};

void appendToString(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void flushNothing(png_structp) {}

// libpng's own way out of an error is a long jump back to the setjmp below.
void keepErrorAndJump(png_structp png, png_const_charp message) {
    PngError* error = static_cast<PngError*>(png_get_error_ptr(png));
    std::strncpy(error->message, message, sizeof error->message - 1);
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// Only plain C objects live in this frame, so the long jump skips no destructor.
bool encodeInto(std::string* file, const Raster& raster, PngError* error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, error, keepErrorAndJump, ignoreWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, file, appendToString, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(raster.width), static_cast<png_uint_32>(raster.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < raster.height; ++y)
        png_write_row(png, &raster.pixels[3u * static_cast<std::size_t>(y) * static_cast<std::size_t>(raster.width)]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::string encodePng(const Raster& raster) {
    std::string file;
    PngError error;
    if (!encodeInto(&file, raster, &error))
        throw std::runtime_error(std::string("cannot encode the PNG: ") + (error.message[0] ? error.message : "out of memory"));
    return file;
}

void writeScreenPng(const std::string& path, const Machine& machine, const PictureSettings& settings) {
    writeOutputFile(path, encodePng(scaleRaster(renderRaster(machine, settings.raster), settings.scaling)));
}

}  // namespace vyn
