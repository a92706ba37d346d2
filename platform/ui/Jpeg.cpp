#include "Jpeg.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf escape;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg must not end the process on bad data: jump back to decodeInto instead.
void leaveDecoder(j_common_ptr info)
{
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    errors->base.format_message(info, errors->message);
    std::longjmp(errors->escape, 1);
}

// Warnings (a picture cut short, a stray byte) are not written anywhere: a window program
// has no console for libjpeg's standard error output.
void keepWarningsQuiet(j_common_ptr) {}

// The part of the decoding libjpeg may jump out of. Nothing here with a destructor or a
// value read after the jump lives in this frame: the picture is the caller's, so every
// change to it is in memory that the jump leaves alone. False when libjpeg gave up.
bool decodeInto(jpeg_decompress_struct& info, ErrorManager& errors, const unsigned char* data, std::size_t size,
                DecodedPicture& picture)
{
    if (setjmp(errors.escape)) return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&info);

    picture.width = static_cast<int>(info.output_width);
    picture.height = static_cast<int>(info.output_height);
    std::size_t stride = (static_cast<std::size_t>(picture.width) * 3 + 3) & ~std::size_t{3};
    picture.dibRows.assign(stride * static_cast<std::size_t>(picture.height), 0);
    while (info.output_scanline < info.output_height) {
        // DIB rows run from the bottom up.
        std::size_t row = info.output_height - 1 - info.output_scanline;
        JSAMPROW target = picture.dibRows.data() + row * stride;
        jpeg_read_scanlines(&info, &target, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

DecodedPicture decodeJpeg(const unsigned char* data, std::size_t size)
{
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = leaveDecoder;
    errors.base.output_message = keepWarningsQuiet;
    DecodedPicture picture;
    bool decoded = decodeInto(info, errors, data, size, picture);
    jpeg_destroy_decompress(&info);
    if (!decoded) throw Error(Text("JPEG error: ") + errors.message);
    return picture;
}
