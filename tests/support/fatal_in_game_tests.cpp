// In the test programs that link the whole game: a fatal error ends as the
// game's own does (the sound device closed before the test fails), but its
// dialog never opens. fatal_in_tests.cpp makes it fail the test.
#include "platform/platform.h"
#include "shell/fatal_ending.h"

// Set before main, as fatal_in_tests.cpp's part is; the test programs link
// the whole support library, so this file is always in.
static const bool installed = [] {
    install_fatal_ending();
    error_dialogs = false;
    return true;
}();
