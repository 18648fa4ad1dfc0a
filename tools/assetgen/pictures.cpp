#include "assetgen.h"

int gen_pictures(const std::string&) { return 0; }
