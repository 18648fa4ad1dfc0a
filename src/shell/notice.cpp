// The timed notice. Until the label widget exists, the notice goes to
// standard error, where whoever started the game from a terminal sees it.
#include "shell/shell.h"

#include <cstdio>

void show_notice(const char* text, float seconds)
{
    fprintf(stderr, "%s\n", text);
}
