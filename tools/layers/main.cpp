// layercheck TOP: holds the includes of TOP/src to the layer picture of
// TOP/docs/architecture.md. Prints each fault and ends with 1 when there is
// one, 0 when the layers hold, 2 when it cannot run.
#include <cstdio>
#include <filesystem>

#include "layercheck.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: layercheck TOP (the folder holding src/ and %s)\n", layer_doc);
        return 2;
    }
    std::string top = argv[1], doc;
    std::string path = (std::filesystem::path(top) / layer_doc).string();
    if (read_text(path, doc) < 0) {
        fprintf(stderr, "%s: cannot be read\n", path.c_str());
        return 2;
    }
    std::vector<std::string> faults = check_layers(top, doc);
    for (const std::string& f : faults)
        printf("%s\n", f.c_str());
    if (faults.empty())
        return 0;
    printf("%zu %s against the layer picture of %s\n", faults.size(), faults.size() == 1 ? "fault" : "faults",
           layer_doc);
    return 1;
}
