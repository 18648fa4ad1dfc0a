// The layer check: reads the layer picture of docs/architecture.md and
// every #include "..." of src/, and names each include that reaches a
// folder the picture does not allow. The suite runs it over the real tree
// (ctest's "layers"), so the document and the code cannot drift apart.
#pragma once
#include <string>
#include <vector>

// Where the picture stands, relative to the top of the tree.
extern const char* const layer_doc;

// The faults of the tree under top (the folder that holds src/) against
// the picture in doc, the text of its docs/architecture.md: one message
// each, in the order of the files and their lines, such as
// "src/gfx/font.cpp:6: gfx includes shell/shell.h, a higher layer".
// Empty when the layers hold.
std::vector<std::string> check_layers(const std::string& top, const std::string& doc);

// A whole text file into text: 0, or -1 when it cannot be read.
int read_text(const std::string& path, std::string& text);
