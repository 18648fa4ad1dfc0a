#include "assetgen.h"

int gen_sounds(const std::string&) { return 0; }
