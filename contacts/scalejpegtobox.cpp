#include "contacts/scalejpegtobox.h"

#include "contacts/exiforientation.h"
#include "platform/errors.h"
#include "platform/files.h"

#include <QByteArrayView>
#include <QFile>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

namespace {

// libjpeg's default error handler ends the process; ours jumps back to the routine that started
// the work. Those routines hold only plain locals, so no destructor is skipped by the jump.
struct ErrorTrap
{
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

[[noreturn]] void jumpBack(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorTrap *>(cinfo->err)->jump, 1);
}

// A file ending early, or its image data ending at a marker before the image is whole, is only
// a warning to libjpeg, which then fills the rest with grey; we store nothing rather than such a
// picture. It also keeps a few bytes that declare a huge image from costing a full decode.
void failOnEarlyEnd(j_common_ptr cinfo, int level)
{
    if (level < 0 && (cinfo->err->msg_code == JWRN_JPEG_EOF || cinfo->err->msg_code == JWRN_HIT_MARKER))
        jumpBack(cinfo);
}

void silent(j_common_ptr)
{
}

jpeg_error_mgr *installTrap(ErrorTrap &trap)
{
    jpeg_error_mgr *mgr = jpeg_std_error(&trap.mgr);
    mgr->error_exit = jumpBack;
    mgr->emit_message = failOnEarlyEnd;
    mgr->output_message = silent;
    return mgr;
}

struct Pixels
{
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb; // width * height * 3
};

struct Decoded
{
    QSize stored; // the pixel size in the file, before any scaling
    int orientation = ExifOrientation::Upright;
    QSize upright; // `stored` as the picture stands once turned
    QSize fitted; // `upright` fitted into the box
    Pixels pixels; // decoded at a reduced scale that still covers `fitted` turned back
    std::vector<unsigned char> row; // one scan line as libjpeg gives it
};

QSize turnedFor(int orientation, QSize size)
{
    return ExifOrientation::swapsSides(orientation) ? size.transposed() : size;
}

// The first EXIF block's orientation among the APP1 segments libjpeg kept.
int orientationOf(const jpeg_decompress_struct &cinfo)
{
    for (jpeg_saved_marker_ptr marker = cinfo.marker_list; marker; marker = marker->next) {
        const QByteArrayView data(reinterpret_cast<const char *>(marker->data), qsizetype(marker->data_length));
        if (marker->marker == JPEG_APP0 + 1 && data.startsWith(ExifOrientation::kApp1Name))
            return ExifOrientation::fromApp1(data);
    }
    return ExifOrientation::Upright;
}

// The largest DCT scale-down whose output still covers `fitted`.
int scaleDenominator(QSize stored, QSize fitted)
{
    for (const int denom : {8, 4, 2}) {
        const int w = (stored.width() + denom - 1) / denom;
        const int h = (stored.height() + denom - 1) / denom;
        if (w >= fitted.width() && h >= fitted.height())
            return denom;
    }
    return 1;
}

// CMYK as Adobe writes it is stored inverted.
void cmykToRgb(const unsigned char *cmyk, unsigned char *rgb, int width, bool inverted)
{
    for (int x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
        const int k = inverted ? cmyk[3] : 255 - cmyk[3];
        for (int c = 0; c < 3; ++c) {
            const int v = inverted ? cmyk[c] : 255 - cmyk[c];
            rgb[c] = static_cast<unsigned char>((v * k + 127) / 255);
        }
    }
}

// Room for a progressive camera picture of some 40 megapixels.
constexpr long kDecoderMemoryLimit = 512L << 20;

// Decodes `data` whole, scaled down as far as its fitted size in `box` allows. False when it
// cannot be read whole.
bool decode(const QByteArray &data, QSize box, Decoded *out)
{
    ErrorTrap trap;
    jpeg_decompress_struct cinfo;
    cinfo.err = installTrap(trap);
    if (setjmp(trap.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    // A progressive file buffers the whole image's coefficients, however far it is scaled: a
    // few hundred bytes can declare an image of gigabytes. Beyond this the read fails instead.
    cinfo.mem->max_memory_to_use = kDecoderMemoryLimit;
    jpeg_save_markers(&cinfo, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&cinfo, TRUE);
    out->stored = QSize(int(cinfo.image_width), int(cinfo.image_height));
    out->orientation = orientationOf(cinfo);
    out->upright = turnedFor(out->orientation, out->stored);
    out->fitted = JpegBox::fittedSize(out->upright, box);
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    cinfo.scale_num = 1;
    cinfo.scale_denom = scaleDenominator(out->stored, turnedFor(out->orientation, out->fitted));
    jpeg_start_decompress(&cinfo);
    out->pixels.width = int(cinfo.output_width);
    out->pixels.height = int(cinfo.output_height);
    out->pixels.rgb.resize(size_t(cinfo.output_width) * cinfo.output_height * 3);
    out->row.resize(size_t(cinfo.output_width) * cinfo.output_components);
    while (cinfo.output_scanline < cinfo.output_height) {
        unsigned char *target = out->pixels.rgb.data() + size_t(cinfo.output_scanline) * cinfo.output_width * 3;
        JSAMPROW row = cmyk ? out->row.data() : target;
        jpeg_read_scanlines(&cinfo, &row, 1);
        if (cmyk)
            cmykToRgb(out->row.data(), target, int(cinfo.output_width), cinfo.saw_Adobe_marker);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

struct Encoded
{
    unsigned char *buffer = nullptr; // malloc'ed by libjpeg
    unsigned long size = 0;
};

bool encode(const Pixels &pixels, Encoded *out)
{
    ErrorTrap trap;
    jpeg_compress_struct cinfo;
    cinfo.err = installTrap(trap);
    if (setjmp(trap.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &out->buffer, &out->size);
    cinfo.image_width = JDIMENSION(pixels.width);
    cinfo.image_height = JDIMENSION(pixels.height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<unsigned char *>(pixels.rgb.data()) + size_t(cinfo.next_scanline) * pixels.width * 3;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

// Source index ranges [begin, end) of each target column or row: each target pixel averages the
// source pixels its area covers.
std::vector<int> areaBounds(int source, int target)
{
    std::vector<int> bounds(size_t(target) + 1);
    for (int i = 0; i <= target; ++i)
        bounds[size_t(i)] = int(qint64(i) * source / target);
    for (int i = 1; i <= target; ++i)
        bounds[size_t(i)] = std::max(bounds[size_t(i)], bounds[size_t(i) - 1] + 1);
    return bounds;
}

Pixels areaAverage(const Pixels &source, QSize size)
{
    Pixels result;
    result.width = size.width();
    result.height = size.height();
    result.rgb.resize(size_t(result.width) * result.height * 3);
    const std::vector<int> xs = areaBounds(source.width, result.width);
    const std::vector<int> ys = areaBounds(source.height, result.height);
    std::vector<quint32> sums(size_t(result.width) * 3);
    unsigned char *out = result.rgb.data();
    for (int y = 0; y < result.height; ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        for (int sy = ys[size_t(y)]; sy < ys[size_t(y) + 1]; ++sy) {
            const unsigned char *line = source.rgb.data() + size_t(sy) * source.width * 3;
            for (int x = 0; x < result.width; ++x) {
                quint32 *sum = &sums[size_t(x) * 3];
                for (int sx = xs[size_t(x)]; sx < xs[size_t(x) + 1]; ++sx) {
                    sum[0] += line[sx * 3];
                    sum[1] += line[sx * 3 + 1];
                    sum[2] += line[sx * 3 + 2];
                }
            }
        }
        const int rows = ys[size_t(y) + 1] - ys[size_t(y)];
        for (int x = 0; x < result.width; ++x) {
            const quint32 count = quint32(rows * (xs[size_t(x) + 1] - xs[size_t(x)]));
            for (int c = 0; c < 3; ++c)
                *out++ = static_cast<unsigned char>((sums[size_t(x) * 3 + c] + count / 2) / count);
        }
    }
    return result;
}

// Where the upright picture's pixel (x, y) lies in the stored `width` x `height` pixels.
std::pair<int, int> storedPosition(int orientation, int x, int y, int width, int height)
{
    switch (orientation) {
    case 2: return {width - 1 - x, y};
    case 3: return {width - 1 - x, height - 1 - y};
    case 4: return {x, height - 1 - y};
    case 5: return {y, x};
    case 6: return {y, height - 1 - x};
    case 7: return {width - 1 - y, height - 1 - x};
    case 8: return {width - 1 - y, x};
    default: return {x, y};
    }
}

// The stored pixels turned and mirrored as the EXIF orientation says, so that they stand upright.
Pixels turnedUpright(Pixels stored, int orientation)
{
    if (orientation == ExifOrientation::Upright)
        return stored;
    Pixels result;
    const QSize upright = turnedFor(orientation, QSize(stored.width, stored.height));
    result.width = upright.width();
    result.height = upright.height();
    result.rgb.resize(stored.rgb.size());
    unsigned char *out = result.rgb.data();
    for (int y = 0; y < result.height; ++y) {
        for (int x = 0; x < result.width; ++x, out += 3) {
            const auto [sx, sy] = storedPosition(orientation, x, y, stored.width, stored.height);
            const unsigned char *in = stored.rgb.data() + (size_t(sy) * stored.width + sx) * 3;
            std::copy(in, in + 3, out);
        }
    }
    return result;
}

} // namespace

namespace JpegBox {

QSize fittedSize(QSize source, QSize box)
{
    const qint64 w = source.width();
    const qint64 h = source.height();
    if (w <= box.width() && h <= box.height())
        return source;
    // W / w > H / h, compared without rounding.
    if (box.width() * h > box.height() * w)
        return QSize(int(std::max<qint64>(1, w * box.height() / h)), box.height());
    return QSize(box.width(), int(std::max<qint64>(1, h * box.width() / w)));
}

std::optional<QByteArray> shrink(const QByteArray &jpeg, QSize box)
{
    // A picture that fits is decoded whole too, so that a broken one is refused.
    Decoded decoded;
    if (!decode(jpeg, box, &decoded))
        return std::nullopt;
    // A picture that fits keeps its EXIF block too, and with it its orientation; a shrunk one has
    // none, so its pixels are stored upright.
    if (decoded.fitted == decoded.upright)
        return jpeg;
    const Pixels pixels =
        turnedUpright(areaAverage(decoded.pixels, turnedFor(decoded.orientation, decoded.fitted)), decoded.orientation);
    Encoded encoded;
    const bool written = encode(pixels, &encoded);
    std::optional<QByteArray> result;
    if (written)
        result = QByteArray(reinterpret_cast<const char *>(encoded.buffer), qsizetype(encoded.size));
    std::free(encoded.buffer);
    return result;
}

} // namespace JpegBox

bool ScaleJpegToBox(const QString &source, const QString &target, int width, int height)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Read whole before anything is written: the source may be the target itself.
    const QByteArray data = file.readAll();
    file.close();
    const std::optional<QByteArray> photo = JpegBox::shrink(data, QSize(width, height));
    if (!photo)
        return false;
    try {
        Files::writeAtomically(target, *photo);
    } catch (const PendrelError &) {
        return false;
    }
    return true;
}
