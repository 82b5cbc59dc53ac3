#include "host/record/PngFile.h"

#include <csetjmp>
#include <cstring>
#include <stdexcept>

#include "host/OutputFile.h"
#include "host/png/PngLibrary.h"

namespace vyn {
namespace {

struct PngError {
    char message[200] = "";
};

void appendToString(png_structp writer, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png::png_get_io_ptr(writer))->append(reinterpret_cast<const char*>(data), length);
}

void flushNothing(png_structp) {}

// libpng's own way out of an error is a long jump back to the setjmp below.
void keepErrorAndJump(png_structp writer, png_const_charp message) {
    PngError* error = static_cast<PngError*>(png::png_get_error_ptr(writer));
    std::strncpy(error->message, message, sizeof error->message - 1);
    png::png_longjmp(writer, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// Only plain C objects live in this frame, so the long jump skips no destructor.
bool encodeInto(std::string* file, const Raster& raster, PngError* error) {
    png_structp writer = png::png_create_write_struct(PNG_LIBPNG_VER_STRING, error, keepErrorAndJump, ignoreWarning);
    if (!writer) return false;
    png_infop info = png::png_create_info_struct(writer);
    if (!info || setjmp(*png::png_set_longjmp_fn(writer, std::longjmp, sizeof(std::jmp_buf)))) {
        png::png_destroy_write_struct(&writer, &info);
        return false;
    }
    png::png_set_write_fn(writer, file, appendToString, flushNothing);
    png::png_set_IHDR(writer, info, static_cast<png_uint_32>(raster.width), static_cast<png_uint_32>(raster.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png::png_write_info(writer, info);
    for (int y = 0; y < raster.height; ++y)
        png::png_write_row(writer, &raster.pixels[3u * static_cast<std::size_t>(y) * static_cast<std::size_t>(raster.width)]);
    png::png_write_end(writer, nullptr);
    png::png_destroy_write_struct(&writer, &info);
    return true;
}

}  // namespace

std::string encodePng(const Raster& raster) {
    std::string whyNot;
    if (!png::loadPng(&whyNot)) throw std::runtime_error(std::string("PNG pictures need libpng (") + png::kPackage + "): " + whyNot);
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
