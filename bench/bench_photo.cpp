// Shrinking a 6000 x 4000 camera photo into the contact photo frame, file to file: under 0.5 s.
#include "benchdata.h"

#include "contacts/contactphotos.h"
#include "contacts/scalejpegtobox.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr int kRuns = 7;

// A picture with detail everywhere, as from a camera, so that decoding does real work.
QByteArray cameraPhoto()
{
    // The error manager is attached before jpeg_create_compress, since libjpeg already reports
    // through it there. The standard one ends the process on a fatal error, so no call below needs
    // a result check.
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates this buffer with malloc and replaces it as the data grows. Pointer and
    // size are final only after jpeg_finish_compress, and the caller frees the buffer.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = kWidth;
    cinfo.image_height = kHeight;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, which must be set first; they also reset the quality,
    // so jpeg_set_quality follows.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 92, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(size_t(kWidth) * 3);
    // A fixed seed gives the same picture each time; the unsigned arithmetic wraps by definition.
    unsigned noise = 12345;
    while (cinfo.next_scanline < cinfo.image_height) {
        const unsigned y = cinfo.next_scanline;
        for (int x = 0; x < kWidth; ++x) {
            noise = noise * 1103515245u + 12345u;
            // The noise adds 0 to 31 to a left-to-right ramp. At x = 5999 the ramp is 254, so the
            // largest noise makes 285, which the mask wraps to 29.
            row[size_t(x) * 3] = static_cast<unsigned char>((x * 255 / kWidth + (noise >> 24) / 8) & 0xff);
            row[size_t(x) * 3 + 1] = static_cast<unsigned char>((y * 255 / kHeight) & 0xff);
            row[size_t(x) * 3 + 2] = static_cast<unsigned char>(((x ^ y) & 0xff));
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // QByteArray copies the bytes, so the buffer can be freed before returning.
    const QByteArray result(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return result;
}

} // namespace

int main()
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("DSC00001.JPG"));
    QFile file(source);
    if (!file.open(QIODevice::WriteOnly) || file.write(cameraPhoto()) < 0)
        return 2;
    // Closing flushes the file, which ScaleJpegToBox then opens by its path.
    file.close();
    std::printf("source: %d x %d, %lld bytes\n", kWidth, kHeight, static_cast<long long>(QFile(source).size()));

    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const bool stored = ScaleJpegToBox(source, dir.filePath(QStringLiteral("img0001.jpg")),
                                           ContactPhotos::kFrameWidth, ContactPhotos::kFrameHeight);
        times.push_back(BenchData::msSince(start));
        if (!stored)
            return 2;
    }
    std::sort(times.begin(), times.end());
    // With seven sorted times, index 3 is the true median, so one slow run cannot decide the
    // result.
    const double median = times[times.size() / 2];
    std::printf("shrink to the photo frame (%d runs): median %.1f ms, min %.1f ms, max %.1f ms\n", kRuns, median,
                times.front(), times.back());
    return median < 500.0 ? 0 : 1;
}
