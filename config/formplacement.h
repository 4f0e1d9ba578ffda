#pragma once

#include <QString>

#include <optional>

// The main window's position and size, kept in conf-formplacement.ini, section "FormPlacement".
namespace FormPlacement {

struct Rect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The stored rectangle; empty when the file, a key or a positive size is missing.
std::optional<Rect> read(const QString &path);
// Raises OsError when the file cannot be written.
void write(const QString &path, const Rect &rect);

} // namespace FormPlacement
