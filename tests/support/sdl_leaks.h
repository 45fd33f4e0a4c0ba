// SPDX-License-Identifier: GPL-3.0-or-later
// SDL 2 under the dummy video driver keeps a few hundred bytes from every
// video start that SDL_Quit never frees. Tests that start the display the
// way the game does hold this while doing so, so the leak checker of the
// sanitizer build reports only leaks of our own.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
struct SdlStartLeaksIgnored {
    __lsan::ScopedDisabler disabled;
};
#else
struct [[maybe_unused]] SdlStartLeaksIgnored {};
#endif
