#pragma once

#include "platform/soundplayer.h"

// The sound module (pendrel-sound.so beside the program) holds the desktop sound player and with
// it Qt Multimedia, which the program loads only when a sound first plays
// (ModuleSoundPlayer), not at every start. Its one entry point makes a player that the caller
// owns; nullptr when it cannot (platform/pluginmodule.h).
extern "C" SoundPlayer *pendrel_sound_create_player();

inline constexpr char kSoundModuleFactory[] = "pendrel_sound_create_player";
