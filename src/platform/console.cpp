// The console on POSIX systems: a program's standard streams are always
// the ones it was started with, so there is nothing to join.
#include "platform/platform.h"

void join_parent_console()
{
}
