#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <optional>

// Contact photos are shrunk into their frame when chosen. The pixel work runs on libjpeg; a photo
// that already fits keeps its bytes.
namespace JpegBox {

// The size a picture of `source` pixels gets in a `box`: unchanged when it fits, else limited by
// the side whose ratio is smaller (equal ratios go by the width), each side at least 1.
QSize fittedSize(QSize source, QSize box);

// The JPEG to store for `jpeg` in a `box`, going by the picture's size as it stands upright
// after its EXIF orientation: the same bytes when it fits, else a baseline colour JPEG of quality
// 90 at fittedSize(), its pixels turned upright and without EXIF. Nothing when `jpeg` cannot be
// read whole.
std::optional<QByteArray> shrink(const QByteArray &jpeg, QSize box);

} // namespace JpegBox

// Writes the photo `source` shrunk into a `width` x `height` box to `target`, replacing it only
// once the new file is written whole. False when the source cannot be read or the target written;
// the target is then as it was.
bool ScaleJpegToBox(const QString &source, const QString &target, int width, int height);
