// In every test program: a fatal error fails the test that met it, at once
// and with its text, and no error dialog ever opens to wait for a player
// (a test that reached one used to hang until ctest's time limit).
//
// The error arrives as an exception, which the test framework reports as
// the test's failure with its message and then goes on to the next test.
// Death tests that check the game's own ending call real_fatal_errors()
// in the child first.
//
// This part needs nothing but the fatal error itself, so the board's logic
// tests, which link no window, sound or shell, have it too; the programs
// that link the whole game add the shell's part (fatal_in_game_tests.cpp).
#include "testkit.h"

#include "core/fatal.h"

#include <stdexcept>

static void fail_the_test(const std::string& message)
{
    throw std::runtime_error(message);
}

// Set before main, so that no test can meet a fatal error without it. The
// test programs link the whole support library, so this file is always in.
static const bool installed = [] {
    fatal_error_hook = fail_the_test;
    return true;
}();

void real_fatal_errors()
{
    fatal_error_hook = nullptr;
}
