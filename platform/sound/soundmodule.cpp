#include "platform/sound/soundmodule.h"

#include "platform/sound/desktopsoundplayer.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT SoundPlayer *pendrel_sound_create_player()
{
    // No exception crosses into the program: it gets no player and plays nothing.
    try {
        return new DesktopSoundPlayer();
    } catch (...) {
        return nullptr;
    }
}
