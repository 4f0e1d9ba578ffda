#pragma once

#include <QString>

// The photo files of the contacts: `imgNNNN.jpg` in the folder `images` of the data folder, the
// contact's field Photo holding the bare name.
namespace ContactPhotos {

constexpr int kFrameWidth = 140;
constexpr int kFrameHeight = 175;
constexpr int kLastNumber = 9999;

// A name the program made and so may reuse or delete: 11 characters holding "img" and ".jpg".
// A value naming another folder is never one.
bool isProgramMade(const QString &photo);

// The file the panel shows for `photo` in `imagesFolder` (with its trailing separator); empty for
// no photo or a value naming another folder.
QString shownPath(const QString &imagesFolder, const QString &photo);

// The name a newly chosen photo is stored under: `photo` itself when program-made, else the
// first number whose file is missing; empty when all are taken.
QString targetName(const QString &imagesFolder, const QString &photo);

// Stores `source` shrunk into the frame for a contact whose Photo is `photo`. Returns the new
// Photo value, or an empty text when nothing was stored (unreadable source, no free name, failed
// write); the folder is then as it was.
QString choose(const QString &imagesFolder, const QString &photo, const QString &source);

// Deletes the file of a program-made `photo`; a failure is ignored. True when the field is to be
// cleared (it was not empty).
bool remove(const QString &imagesFolder, const QString &photo);

} // namespace ContactPhotos
