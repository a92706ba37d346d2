/*
 * Decodes an in-memory JPEG into 24-bit BGR pixels laid out as bottom-up DIB rows. Any libjpeg
 * error becomes an Error by a longjmp from leaveDecoder back to decodeJpeg's setjmp.
 */
#include "Jpeg.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

// base must be the first member, because leaveDecoder casts libjpeg's pointer to it back to the
// whole struct.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf escape;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg must not end the process on bad data: jump back to decodeJpeg instead.
void leaveDecoder(j_common_ptr info)
{
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    errors->base.format_message(info, errors->message);
    std::longjmp(errors->escape, 1);
}

}  // namespace

DecodedPicture decodeJpeg(const unsigned char* data, std::size_t size)
{
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = leaveDecoder;
    DecodedPicture picture;
    // setjmp returns nonzero only when leaveDecoder jumps back. The decompressor is then destroyed
    // before the error is raised.
    if (setjmp(errors.escape)) {
        jpeg_destroy_decompress(&info);
        throw Error(Text("JPEG error: ") + errors.message);
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // JCS_EXT_BGR gives bytes in the blue-green-red order that DIBs use.
    info.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&info);

    picture.width = static_cast<int>(info.output_width);
    picture.height = static_cast<int>(info.output_height);
    // Each row is padded to a multiple of 4 bytes. A width of 5 needs 15 bytes, which rounds up to
    // 16.
    std::size_t stride = (static_cast<std::size_t>(picture.width) * 3 + 3) & ~std::size_t{3};
    picture.dibRows.assign(stride * static_cast<std::size_t>(picture.height), 0);
    while (info.output_scanline < info.output_height) {
        // DIB rows run from the bottom up.
        std::size_t row = info.output_height - 1 - info.output_scanline;
        // With a height of 4, scanline 0 lands in row 3 and the last scanline in row 0.
        JSAMPROW target = picture.dibRows.data() + row * stride;
        jpeg_read_scanlines(&info, &target, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return picture;
}
