// The command line (described in cmdline.h).
//
//   display   the choice and its reading
//   options   texts, the reader
#include "shell/cmdline.h"

#include "core/state.h"

#include <cstring>

// ---- display -------------------------------------------------------------

int display_choice = display_saved;

bool run_fullscreen()
{
    if (display_choice == display_windowed)
        return false;
    if (display_choice == display_fullscreen)
        return true;
    // Reached for display_saved; the setting is read afresh at each call, so a later change to it
    // counts.
    return fullscreen_setting;
}

// ---- options -------------------------------------------------------------

const char usage_text[] =
    "Usage: quorrin [--windowed | --fullscreen]\n"
    "       quorrin --help | --version\n"
    "A puzzle game about toy railways: slide the rows and columns of a tile\n"
    "board to join the track between two stations.\n"
    "\n"
    "  --windowed     play in a window this time (the saved setting stays)\n"
    "  --fullscreen   play full screen this time (the saved setting stays)\n"
    "  --help         show this help and exit\n"
    "  --version      show the version and exit\n";

// The three literals are joined at compile time, so QUORRIN_VERSION must itself be a string
// literal.
const char version_text[] = "Quorrin " QUORRIN_VERSION "\n"; // the build's project version

// The first word that ends the reading decides the result: "--help --bogus" returns 1, "--bogus
// --help" returns -2.
int read_command_line(int argc, const char* const* argv, FILE* out, FILE* err)
{
    // Kept local until the whole line is read, so "--windowed --help" leaves display_choice
    // untouched.
    int choice = display_saved;
    for (int i = 1; i < argc; i++) {
        const char* a = argv[i];
        if (strcmp(a, "--help") == 0) {
            fputs(usage_text, out);
            return 1;
        }
        if (strcmp(a, "--version") == 0) {
            fputs(version_text, out);
            return 1;
        }
        if (strcmp(a, "--windowed") == 0) {
            choice = display_windowed;
        } else if (strcmp(a, "--fullscreen") == 0) {
            choice = display_fullscreen;
        } else {
            // A lone "-" counts as an unknown option; an empty argument starts with the
            // terminating null and is reported as unexpected.
            fprintf(err, "quorrin: %s '%s'\n", a[0] == '-' ? "unknown option" : "unexpected argument", a);
            fputs(usage_text, err);
            return -2;
        }
    }
    // With no options this stores display_saved, replacing whatever choice was set before.
    display_choice = choice;
    return 0;
}
