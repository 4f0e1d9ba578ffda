/*
 * Plays a sound only if its file exists, letting no exception out.
 */
#include "platform/soundplayer.h"

#include "platform/files.h"

void SoundPlayer::playIfPresent(SoundPlayer &player, const QString &file) noexcept
{
    try {
        if (Files::exists(file))
            player.play(file);
    } catch (...) {
    }
}
