// The key-code table. The game's codes come from GLFW 2's numbering of the
// special keys (256 + 1 for Escape onwards, in that version's order); GLFW 3
// numbers keys differently, so each of its special keys is mapped back.
// Print Screen and the keys GLFW 2 did not know have no code.
#include "shell/input.h"

#include <GLFW/glfw3.h>

int special_key_code(int k)
{
    int old;    // GLFW 2's key code
    if (k == GLFW_KEY_ESCAPE)
        old = 257;
    else if (k >= GLFW_KEY_F1 && k <= GLFW_KEY_F25)
        old = 258 + (k - GLFW_KEY_F1);
    else if (k >= GLFW_KEY_KP_0 && k <= GLFW_KEY_KP_9)
        old = 302 + (k - GLFW_KEY_KP_0);
    else {
        switch (k) {
        case GLFW_KEY_UP: old = 283; break;
        case GLFW_KEY_DOWN: old = 284; break;
        case GLFW_KEY_LEFT: old = 285; break;
        case GLFW_KEY_RIGHT: old = 286; break;
        case GLFW_KEY_LEFT_SHIFT: old = 287; break;
        case GLFW_KEY_RIGHT_SHIFT: old = 288; break;
        case GLFW_KEY_LEFT_CONTROL: old = 289; break;
        case GLFW_KEY_RIGHT_CONTROL: old = 290; break;
        case GLFW_KEY_LEFT_ALT: old = 291; break;
        case GLFW_KEY_RIGHT_ALT: old = 292; break;
        case GLFW_KEY_TAB: old = 293; break;
        case GLFW_KEY_ENTER: old = 294; break;
        case GLFW_KEY_BACKSPACE: old = 295; break;
        case GLFW_KEY_INSERT: old = 296; break;
        case GLFW_KEY_DELETE: old = 297; break;
        case GLFW_KEY_PAGE_UP: old = 298; break;
        case GLFW_KEY_PAGE_DOWN: old = 299; break;
        case GLFW_KEY_HOME: old = 300; break;
        case GLFW_KEY_END: old = 301; break;
        case GLFW_KEY_KP_DIVIDE: old = 312; break;
        case GLFW_KEY_KP_MULTIPLY: old = 313; break;
        case GLFW_KEY_KP_SUBTRACT: old = 314; break;
        case GLFW_KEY_KP_ADD: old = 315; break;
        case GLFW_KEY_KP_DECIMAL: old = 316; break;
        case GLFW_KEY_KP_EQUAL: old = 317; break;
        case GLFW_KEY_KP_ENTER: old = 318; break;
        case GLFW_KEY_NUM_LOCK: old = 319; break;
        case GLFW_KEY_CAPS_LOCK: old = 320; break;
        case GLFW_KEY_SCROLL_LOCK: old = 321; break;
        case GLFW_KEY_PAUSE: old = 322; break;
        case GLFW_KEY_LEFT_SUPER: old = 323; break;
        case GLFW_KEY_RIGHT_SUPER: old = 324; break;
        case GLFW_KEY_MENU: old = 325; break;
        default: return 0;
        }
    }
    return 256 - old;
}
