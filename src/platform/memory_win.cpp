// The heap on Windows, where these need no help: the system heap gives the
// pages of big blocks back when they are freed.
#include "platform/platform.h"

void heap_give_back_big_blocks()
{
}

void heap_trim()
{
}
