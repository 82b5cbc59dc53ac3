#pragma once
// Every libpng function the program calls, with its exact signature: PngLibrary.cpp binds each
// one when the library is loaded and checks each signature against libpng's own header. The
// program calls them as png::NAME; a call to libpng's own NAME would need the library at link
// time, and fails there.
//
// F(return type, name, (parameters), (arguments))
#include <png.h>

#define VYN_PNG_FUNCTIONS(F)                                                                                       \
    F(png_structp, png_create_write_struct,                                                                        \
      (png_const_charp user_png_ver, png_voidp error_ptr, png_error_ptr error_fn, png_error_ptr warn_fn),          \
      (user_png_ver, error_ptr, error_fn, warn_fn))                                                                \
    F(png_infop, png_create_info_struct, (png_const_structrp png_ptr), (png_ptr))                                  \
    F(void, png_destroy_write_struct, (png_structpp png_ptr_ptr, png_infopp info_ptr_ptr),                         \
      (png_ptr_ptr, info_ptr_ptr))                                                                                 \
    F(jmp_buf*, png_set_longjmp_fn, (png_structrp png_ptr, png_longjmp_ptr longjmp_fn, size_t jmp_buf_size),       \
      (png_ptr, longjmp_fn, jmp_buf_size))                                                                         \
    F(void, png_longjmp, (png_const_structrp png_ptr, int val), (png_ptr, val))                                    \
    F(png_voidp, png_get_error_ptr, (png_const_structrp png_ptr), (png_ptr))                                       \
    F(png_voidp, png_get_io_ptr, (png_const_structrp png_ptr), (png_ptr))                                          \
    F(void, png_set_write_fn,                                                                                      \
      (png_structrp png_ptr, png_voidp io_ptr, png_rw_ptr write_data_fn, png_flush_ptr output_flush_fn),           \
      (png_ptr, io_ptr, write_data_fn, output_flush_fn))                                                           \
    F(void, png_set_IHDR,                                                                                          \
      (png_const_structrp png_ptr, png_inforp info_ptr, png_uint_32 width, png_uint_32 height, int bit_depth,      \
       int color_type, int interlace_method, int compression_method, int filter_method),                           \
      (png_ptr, info_ptr, width, height, bit_depth, color_type, interlace_method, compression_method,              \
       filter_method))                                                                                             \
    F(void, png_write_info, (png_structrp png_ptr, png_const_inforp info_ptr), (png_ptr, info_ptr))                \
    F(void, png_write_row, (png_structrp png_ptr, png_const_bytep row), (png_ptr, row))                            \
    F(void, png_write_end, (png_structrp png_ptr, png_inforp info_ptr), (png_ptr, info_ptr))
