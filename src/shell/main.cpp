// The game's entry point: the command line, then the game itself, whose
// code all lives in the quorrin_game library.
#include "platform/platform.h"
#include "shell/cmdline.h"

int quorrin_main();

int main(int argc, char** argv)
{
    join_parent_console();
    int r = read_command_line(argc, argv, stdout, stderr);
    if (r < 0)
        return 2;
    if (r > 0)
        return 0;
    return quorrin_main();
}
