#include "assetgen.h"

int gen_font(const std::string&) { return 0; }
