/*
 * Names, stores and deletes the contacts' photo files. choose() gets a name from targetName() and
 * has the scaled picture written there; the caller keeps the returned name in the contact's Photo
 * field. isProgramMade() decides for both targetName() and remove() whether a file may be
 * overwritten or deleted.
 */
#include "contacts/contactphotos.h"

#include "contacts/scalejpegtobox.h"

#include <QFile>
#include <QFileInfo>

namespace ContactPhotos {

bool isProgramMade(const QString &photo)
{
    return photo.size() == 11 && photo.contains(QLatin1String("img")) && photo.contains(QLatin1String(".jpg"))
        && !photo.contains(QLatin1Char('/')) && !photo.contains(QLatin1Char('\\'));
}

QString shownPath(const QString &imagesFolder, const QString &photo)
{
    if (photo.isEmpty() || photo.contains(QLatin1Char('/')) || photo.contains(QLatin1Char('\\')))
        return QString();
    return imagesFolder + photo;
}

QString targetName(const QString &imagesFolder, const QString &photo)
{
    if (isProgramMade(photo))
        return photo;
    for (int number = 1; number <= kLastNumber; ++number) {
        // Padded to four digits, 7 gives img0007.jpg: 3 + 4 + 4 = 11 characters, the length
        // isProgramMade() asks for.
        const QString name = QStringLiteral("img%1.jpg").arg(number, 4, 10, QLatin1Char('0'));
        if (!QFileInfo::exists(imagesFolder + name))
            return name;
    }
    return QString();
}

QString choose(const QString &imagesFolder, const QString &photo, const QString &source)
{
    const QString name = targetName(imagesFolder, photo);
    // The name is tested first, as an empty one would make the folder itself the target.
    if (name.isEmpty() || !ScaleJpegToBox(source, imagesFolder + name, kFrameWidth, kFrameHeight))
        return QString();
    return name;
}

bool remove(const QString &imagesFolder, const QString &photo)
{
    // Any other file stays on disk, and only the field is cleared.
    if (isProgramMade(photo))
        QFile::remove(imagesFolder + photo);
    return !photo.isEmpty();
}

} // namespace ContactPhotos
