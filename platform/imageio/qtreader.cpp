// GIF and TIFF through Qt's image readers, which read them exactly; the
// result is copied once into the platform's pixel layout.

#include "platform/imageio/imageerror.h"
#include "platform/imageio/readers.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <cstring>

namespace imageio {
namespace {

// GIF's and TIFF's LZW and Deflate give at most a few thousand pixels a byte.
constexpr std::uint64_t kPixelsPerByte = 4096;

PixelBuffer readWithQt(Bytes file, const char* format, const char* qtFormat) {
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(file.data()),
                                              static_cast<qsizetype>(file.size()));
    QBuffer device(&data);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device, qtFormat);
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(false);
    if (!reader.canRead())
        throwMalformed(format, "not a file of this format");
    QSize size = reader.size();
    if (!size.isValid())
        throwMalformed(format, "the image size cannot be read");
    // Checks the size before Qt allocates anything of it.
    PixelBuffer out =
        allocateImage(format, size.width(), size.height(), file.size(), kPixelsPerByte);
    std::uint64_t megabytes = std::uint64_t(out.width()) * out.height() * 8 / (1 << 20) + 64;
    reader.setAllocationLimit(static_cast<int>(std::min<std::uint64_t>(megabytes, 1 << 30)));

    QImage image;
    if (!reader.read(&image))
        throwMalformed(format, reader.errorString().toUtf8().constData());
    if (image.width() != out.width() || image.height() != out.height())
        throwMalformed(format, "the image size changed while reading");

    if (image.format() == QImage::Format_Indexed8) {
        // A transparent index keeps its colour: the bitmap has no alpha.
        QList<QRgb> table = image.colorTable();
        table.resize(256, 0);
        for (int y = 0; y < out.height(); ++y) {
            const uchar* s = image.constScanLine(y);
            std::uint32_t* d = out.row(y);
            for (int x = 0; x < out.width(); ++x)
                d[x] = 0xFF000000u | table[s[x]];
        }
        return out;
    }
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image.convertTo(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        const auto* s = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        std::uint32_t* d = out.row(y);
        for (int x = 0; x < out.width(); ++x)
            d[x] = 0xFF000000u | s[x];
    }
    return out;
}

} // namespace

PixelBuffer readGif(Bytes file) {
    return readWithQt(file, "GIF", "gif");
}

PixelBuffer readTiff(Bytes file) {
    return readWithQt(file, "TIFF", "tiff");
}

} // namespace imageio
