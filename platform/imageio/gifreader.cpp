// GIF through Qt's image reader (the first image of a file); the result is
// copied once into the platform's pixel layout.

#include "platform/imageio/imageerror.h"
#include "platform/imageio/readers.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <cstring>

namespace imageio {
namespace {

constexpr const char* kFormat = "GIF";
// LZW gives at most a few thousand pixels a byte.
constexpr std::uint64_t kPixelsPerByte = 4096;

} // namespace

PixelBuffer readGif(Bytes file) {
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(file.data()),
                                              static_cast<qsizetype>(file.size()));
    QBuffer device(&data);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device, "gif");
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(false);
    if (!reader.canRead())
        throwMalformed(kFormat, "not a file of this format");
    QSize size = reader.size();
    if (!size.isValid())
        throwMalformed(kFormat, "the image size cannot be read");
    // Checks the size before Qt allocates anything of it.
    PixelBuffer out =
        allocateImage(kFormat, size.width(), size.height(), file.size(), kPixelsPerByte);
    std::uint64_t megabytes = std::uint64_t(out.width()) * out.height() * 8 / (1 << 20) + 64;
    reader.setAllocationLimit(static_cast<int>(std::min<std::uint64_t>(megabytes, 1 << 30)));

    QImage image;
    if (!reader.read(&image))
        throwMalformed(kFormat, reader.errorString().toUtf8().constData());
    if (image.width() != out.width() || image.height() != out.height())
        throwMalformed(kFormat, "the image size changed while reading");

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

} // namespace imageio
