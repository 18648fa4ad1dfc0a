// Live heap blocks of the test program (operator new minus delete).
#pragma once

extern long live_allocs;
