#pragma once

#include <QString>

// Plays a WAV file asynchronously, by file name. The GUI implements it with the desktop's sound
// output; tests replace it.
class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    // Starts playing `file` and returns at once; a file that cannot be played plays nothing.
    virtual void play(const QString &file) = 0;
    // Ends what is playing now.
    virtual void stop() = 0;

    // Plays `file` once when it exists. Nothing is reported: a missing or broken sound must never
    // get in the way of an alarm.
    static void playIfPresent(SoundPlayer &player, const QString &file) noexcept;
};
