// GIF through giflib, line by line: the first image of a file, placed on its
// logical screen. giflib reports a file cut inside its image as an error,
// where Qt's reader reports success and leaves the rest black.

#include "platform/base/iexception.h"
#include "platform/imageio/imageerror.h"
#include "platform/imageio/palette.h"
#include "platform/imageio/readers.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace platform::imageio {
namespace {

constexpr const char* kFormat = "GIF";
// LZW gives at most a few thousand pixels a byte.
constexpr std::uint64_t kPixelsPerByte = 4096;

struct Source {
    Bytes data;
    std::size_t pos = 0;
};

int readBytes(GifFileType* gif, GifByteType* buffer, int length) {
    auto* s = static_cast<Source*>(gif->UserData);
    const std::size_t n =
        std::min(static_cast<std::size_t>(std::max(length, 0)), s->data.size() - s->pos);
    if (n == 0)
        return 0; // the data of an empty file may be null
    std::memcpy(buffer, s->data.data() + s->pos, n);
    s->pos += n;
    return static_cast<int>(n);
}

struct CloseGif {
    void operator()(GifFileType* gif) const {
        int ignored = 0;
        DGifCloseFile(gif, &ignored);
    }
};
using Gif = std::unique_ptr<GifFileType, CloseGif>;

[[noreturn]] void refuse(int error) {
    switch (error) {
    // giflib tells a descriptor it could not read in full by its name.
    case D_GIF_ERR_READ_FAILED:
    case D_GIF_ERR_EOF_TOO_SOON:
    case D_GIF_ERR_NO_SCRN_DSCR:
    case D_GIF_ERR_NO_IMAG_DSCR:
        throwTruncated(kFormat);
    case D_GIF_ERR_NOT_GIF_FILE:
        throwMalformed(kFormat, "not a file of this format");
    case D_GIF_ERR_WRONG_RECORD:
        throwMalformed(kFormat, "a block of an unknown kind");
    case D_GIF_ERR_DATA_TOO_BIG:
        throwMalformed(kFormat, "more pixels than the image has");
    case D_GIF_ERR_NOT_ENOUGH_MEM:
        throw IOutOfMemory("Not enough memory for the image.", 0, IException::recoverable);
    default:
        throwMalformed(kFormat, "the image data is defective");
    }
}

// Skips extensions (comments, the graphic control's transparency, which a
// bitmap without alpha has no use for) up to the first image.
void seekFirstImage(GifFileType* gif) {
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR)
            refuse(gif->Error);
        if (type == IMAGE_DESC_RECORD_TYPE)
            break;
        if (type == TERMINATE_RECORD_TYPE)
            throwMalformed(kFormat, "it holds no image");
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
            refuse(gif->Error);
        while (block)
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
                refuse(gif->Error);
    }
    if (DGifGetImageDesc(gif) == GIF_ERROR)
        refuse(gif->Error);
}

} // namespace

PixelBuffer readGif(Bytes file) {
    Source source{file};
    int error = 0;
    Gif gif(DGifOpen(&source, readBytes, &error));
    if (!gif)
        refuse(error);
    seekFirstImage(gif.get());

    const GifImageDesc& image = gif->Image;
    const ColorMapObject* map = image.ColorMap ? image.ColorMap : gif->SColorMap;
    if (!map)
        throwMalformed(kFormat, "it has no colour table");
    Palette palette;
    for (int i = 0; i < std::min(map->ColorCount, 256); ++i)
        palette[static_cast<std::uint8_t>(i)] =
            PixelBuffer::rgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);

    // The screen, widened to hold the image should it reach beyond; the
    // rest of the screen is black.
    const std::int64_t width = std::max<std::int64_t>(gif->SWidth, image.Left + image.Width);
    const std::int64_t height = std::max<std::int64_t>(gif->SHeight, image.Top + image.Height);
    if (image.Width <= 0 || image.Height <= 0)
        throwMalformed(kFormat, "the image has no pixels");
    PixelBuffer out = allocateImage(kFormat, width, height, file.size(), kPixelsPerByte);
    // Filled only where the image leaves room: memory is touched as the
    // rows arrive, so a file cut early costs little.
    if (image.Width != width || image.Height != height)
        std::fill_n(out.pixels(), std::size_t(out.width()) * out.height(),
                    PixelBuffer::rgb(0, 0, 0));

    // Interlaced rows come in four passes.
    const int starts[] = {0, 4, 2, 1};
    const int steps[] = {8, 8, 4, 2};
    const int passes = image.Interlace ? 4 : 1;
    std::vector<GifPixelType> line(static_cast<std::size_t>(image.Width));
    for (int pass = 0; pass < passes; ++pass) {
        const int start = image.Interlace ? starts[pass] : 0;
        const int step = image.Interlace ? steps[pass] : 1;
        for (int y = start; y < image.Height; y += step) {
            if (DGifGetLine(gif.get(), line.data(), image.Width) == GIF_ERROR)
                refuse(gif->Error);
            std::uint32_t* row = out.row(image.Top + y) + image.Left;
            for (int x = 0; x < image.Width; ++x)
                row[x] = palette[line[std::size_t(x)]];
        }
    }
    return out;
}

} // namespace platform::imageio
