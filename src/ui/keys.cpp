// The modifier keys held, as the shell's input dispatch reports them.
#include "ui/keys.h"

int (*key_modifier_source)() = nullptr;

int key_modifiers()
{
    return key_modifier_source ? key_modifier_source() : 0;
}
