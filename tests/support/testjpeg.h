#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

// JPEG files for the photo tests, made and read back with libjpeg itself. Only for well-formed
// input: errors end the test program.
namespace TestJpeg {

enum class Colours { Rgb, Grey, AdobeCmyk };

struct Options
{
    Colours colours = Colours::Rgb;
    bool progressive = false;
    std::array<unsigned char, 3> rgb{200, 40, 90}; // the flat colour of the picture
    QRect redBlock; // painted pure red over the flat colour (RGB only)
    QByteArray app1; // written as an APP1 segment in place of the JFIF one, as cameras do
};

// An APP1 segment's data as a camera writes it: "Exif", the TIFF header in either byte order and
// IFD0 with an entry before the orientation tag (0x0112, SHORT, one value).
inline QByteArray exifApp1(int orientation, bool bigEndian = false)
{
    QByteArray tiff(bigEndian ? "MM" : "II");
    const auto put16 = [&](quint16 v) {
        char b[2];
        bigEndian ? qToBigEndian(v, b) : qToLittleEndian(v, b);
        tiff.append(b, 2);
    };
    const auto put32 = [&](quint32 v) {
        char b[4];
        bigEndian ? qToBigEndian(v, b) : qToLittleEndian(v, b);
        tiff.append(b, 4);
    };
    put16(42);
    put32(8); // IFD0 follows the header
    put16(2);
    put16(0x0128); // resolution unit: SHORT 2
    put16(3);
    put32(1);
    put16(2);
    put16(0);
    put16(0x0112);
    put16(3);
    put32(1);
    put16(quint16(orientation));
    put16(0);
    put32(0); // no next IFD
    return QByteArray("Exif\0\0", 6) + tiff;
}

inline QByteArray make(QSize size, const Options &options = {})
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char *buffer = nullptr;
    unsigned long length = 0;
    jpeg_mem_dest(&cinfo, &buffer, &length);
    cinfo.image_width = JDIMENSION(size.width());
    cinfo.image_height = JDIMENSION(size.height());
    std::vector<unsigned char> pixel;
    switch (options.colours) {
    case Colours::Rgb:
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_RGB;
        pixel = {options.rgb[0], options.rgb[1], options.rgb[2]};
        break;
    case Colours::Grey:
        cinfo.input_components = 1;
        cinfo.in_color_space = JCS_GRAYSCALE;
        pixel = {options.rgb[0]};
        break;
    case Colours::AdobeCmyk:
        // Adobe stores CMYK inverted: the ink-free white is 255 in every channel.
        cinfo.input_components = 4;
        cinfo.in_color_space = JCS_CMYK;
        pixel = {options.rgb[0], options.rgb[1], options.rgb[2], 255};
        break;
    }
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    if (options.progressive)
        jpeg_simple_progression(&cinfo);
    if (!options.app1.isEmpty())
        cinfo.write_JFIF_header = FALSE;
    jpeg_start_compress(&cinfo, TRUE);
    if (!options.app1.isEmpty())
        jpeg_write_marker(&cinfo, JPEG_APP0 + 1, reinterpret_cast<const JOCTET *>(options.app1.constData()),
                          unsigned(options.app1.size()));
    std::vector<unsigned char> row;
    for (int x = 0; x < size.width(); ++x)
        row.insert(row.end(), pixel.begin(), pixel.end());
    while (cinfo.next_scanline < cinfo.image_height) {
        std::vector<unsigned char> line = row;
        const int y = int(cinfo.next_scanline);
        for (int x = 0; x < size.width(); ++x) {
            if (options.redBlock.contains(x, y)) {
                line[size_t(x) * 3] = 255;
                line[size_t(x) * 3 + 1] = 0;
                line[size_t(x) * 3 + 2] = 0;
            }
        }
        JSAMPROW r = line.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    const QByteArray result(reinterpret_cast<const char *>(buffer), qsizetype(length));
    std::free(buffer);
    return result;
}

// What a JPEG file says about itself, and its middle pixel decoded as RGB.
struct ReadBack
{
    QSize size;
    int components = 0;
    bool progressive = false;
    bool baselineMarker = false; // SOF0
    QList<quint16> lumaTable;
    QList<quint16> chromaTable;
    std::array<int, 3> middle{};
    QImage image; // the decoded pixels
};

inline ReadBack read(const QByteArray &jpeg)
{
    ReadBack result;
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(jpeg.constData()), (unsigned long)jpeg.size());
    jpeg_read_header(&cinfo, TRUE);
    result.size = QSize(int(cinfo.image_width), int(cinfo.image_height));
    result.components = cinfo.num_components;
    result.progressive = cinfo.progressive_mode;
    for (int i = 0; i < DCTSIZE2; ++i) {
        if (cinfo.quant_tbl_ptrs[0])
            result.lumaTable << cinfo.quant_tbl_ptrs[0]->quantval[i];
        if (cinfo.quant_tbl_ptrs[1])
            result.chromaTable << cinfo.quant_tbl_ptrs[1]->quantval[i];
    }
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    std::vector<unsigned char> row(size_t(cinfo.output_width) * 3);
    const JDIMENSION middleRow = cinfo.output_height / 2;
    result.image = QImage(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB888);
    while (cinfo.output_scanline < cinfo.output_height) {
        const JDIMENSION y = cinfo.output_scanline;
        JSAMPROW r = row.data();
        jpeg_read_scanlines(&cinfo, &r, 1);
        std::copy(row.begin(), row.end(), result.image.scanLine(int(y)));
        if (y == middleRow) {
            const size_t x = cinfo.output_width / 2;
            result.middle = {row[x * 3], row[x * 3 + 1], row[x * 3 + 2]};
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    for (qsizetype i = 0; i + 1 < jpeg.size(); ++i) {
        if (uchar(jpeg[i]) == 0xFF && uchar(jpeg[i + 1]) == 0xC0)
            result.baselineMarker = true;
    }
    return result;
}

// libjpeg's own tables for quality 90: luminance, then chrominance.
inline std::pair<QList<quint16>, QList<quint16>> quality90Tables()
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    cinfo.in_color_space = JCS_RGB;
    cinfo.input_components = 3;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    QList<quint16> luma, chroma;
    for (int i = 0; i < DCTSIZE2; ++i) {
        luma << cinfo.quant_tbl_ptrs[0]->quantval[i];
        chroma << cinfo.quant_tbl_ptrs[1]->quantval[i];
    }
    jpeg_destroy_compress(&cinfo);
    return {luma, chroma};
}

} // namespace TestJpeg
