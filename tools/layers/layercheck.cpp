// The layer check's logic: the picture read from the document's text, the
// folders and files of src/ listed, and every quoted include of every file
// found as the compiler finds it and set against the picture.
#include "layercheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

const char* const layer_doc = "docs/architecture.md";

// Each folder's layer (0 the top) and the line of the document that names
// it, and the pairs joined by <->, both ways round.
struct layer_picture {
    std::map<std::string, int> layer;
    std::map<std::string, int> doc_line;
    std::set<std::pair<std::string, std::string>> joined;
};

int read_text(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return -1;
    text.assign(std::istreambuf_iterator<char>(in), {});
    return in.bad() ? -1 : 0;
}

static std::vector<std::string> split_lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

static std::string doc_at(int line)
{
    return std::string(layer_doc) + ":" + std::to_string(line) + ": ";
}

// The fenced block under the heading "## Layers", as (line number, text);
// a fault when the document has none.
static std::vector<std::pair<int, std::string>> picture_block(const std::vector<std::string>& doc,
                                                              std::vector<std::string>& faults)
{
    std::vector<std::pair<int, std::string>> block;
    size_t i = 0;
    while (i < doc.size() && !(doc[i].rfind("## Layers", 0) == 0 &&
                               doc[i].find_first_not_of(" \t", 9) == std::string::npos))
        i++;
    if (i == doc.size()) {
        faults.push_back(std::string(layer_doc) + ": no heading \"## Layers\"");
        return block;
    }
    int heading = (int)i + 1;
    // The first fence before the next heading opens the picture.
    for (i++; i < doc.size() && doc[i].rfind("```", 0) != 0; i++)
        if (doc[i].rfind("#", 0) == 0)
            break;
    if (i == doc.size() || doc[i].rfind("```", 0) != 0) {
        faults.push_back(doc_at(heading) + "no fenced picture under \"## Layers\"");
        return block;
    }
    for (i++; i < doc.size() && doc[i].rfind("```", 0) != 0; i++)
        block.push_back({(int)i + 1, doc[i]});
    if (i == doc.size()) {
        faults.push_back(doc_at(heading) + "the picture under \"## Layers\" has no closing fence");
        block.clear();
    }
    return block;
}

// One layer a line, top first, folders apart by spaces; "<->" joins the two
// folders beside it. Blank lines stand for nothing.
static layer_picture read_picture(const std::string& doc, std::vector<std::string>& faults)
{
    layer_picture pic;
    int layer = 0;
    for (auto& [line, text] : picture_block(split_lines(doc), faults)) {
        std::istringstream in(text);
        std::vector<std::string> words{std::istream_iterator<std::string>(in), {}};
        if (words.empty())
            continue;
        bool joins_well = true;
        for (size_t k = 0; k < words.size(); k++) {
            const std::string& w = words[k];
            if (w != "<->") {
                if (pic.layer.count(w))
                    faults.push_back(doc_at(line) + w + " stands twice in the picture");
                else {
                    pic.layer[w] = layer;
                    pic.doc_line[w] = line;
                }
            } else if (k == 0 || k + 1 == words.size() || words[k - 1] == "<->" || words[k + 1] == "<->")
                joins_well = false;
            else {
                pic.joined.insert({words[k - 1], words[k + 1]});
                pic.joined.insert({words[k + 1], words[k - 1]});
            }
        }
        if (!joins_well)
            faults.push_back(doc_at(line) + "<-> must stand between two folders");
        layer++;
    }
    return pic;
}

// What is wrong with folder from including a header of folder to, "" when
// the picture allows it or does not place one of them (a fault of its own).
static std::string layer_fault(const layer_picture& pic, const std::string& from, const std::string& to)
{
    auto f = pic.layer.find(from), t = pic.layer.find(to);
    if (from == to || f == pic.layer.end() || t == pic.layer.end())
        return "";
    if (t->second < f->second)
        return "a higher layer";
    if (t->second == f->second && !pic.joined.count({from, to}))
        return "on its own layer but not joined to it";
    return "";
}

// The folder of src/ that a path relative to src/ stands in: "" for a file
// at the top of src/ or outside it.
static std::string folder_of(const fs::path& rel)
{
    auto first = rel.begin();
    if (first == rel.end() || std::next(first) == rel.end() || *first == "..")
        return "";
    return first->string();
}

// The name of the quoted include on a line, "" when the line is none.
static std::string quoted_include(const std::string& line)
{
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#')
        return "";
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0)
        return "";
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || line[i] != '"')
        return "";
    size_t end = line.find('"', i + 1);
    return end == std::string::npos ? "" : line.substr(i + 1, end - i - 1);
}

// Where the compiler finds a quoted include: beside the including file,
// else under src/, the one include folder. Empty when neither has it.
static fs::path find_include(const fs::path& src, const fs::path& file, const std::string& name)
{
    for (const fs::path& base : {file.parent_path(), src}) {
        fs::path p = (base / name).lexically_normal();
        std::error_code failed;
        if (fs::is_regular_file(p, failed))
            return p;
    }
    return {};
}

static bool source_file(const fs::path& p)
{
    static const std::set<std::string> kinds = {".cpp", ".cc", ".c", ".h", ".hpp", ".inl"};
    return kinds.count(p.extension().string()) > 0;
}

// The faults of one file's includes.
static void check_file(const layer_picture& pic, const fs::path& src, const fs::path& file,
                       std::vector<std::string>& faults)
{
    fs::path rel = file.lexically_relative(src);
    std::string shown = "src/" + rel.generic_string();
    std::string from = folder_of(rel), text;
    if (from.empty()) {
        faults.push_back(shown + ": a file outside the folders of src/, on no layer");
        return;
    }
    if (read_text(file.string(), text) < 0) {
        faults.push_back(shown + ": cannot be read");
        return;
    }
    std::vector<std::string> lines = split_lines(text);
    for (size_t n = 0; n < lines.size(); n++) {
        std::string name = quoted_include(lines[n]);
        if (name.empty())
            continue;
        std::string at = shown + ":" + std::to_string(n + 1) + ": " + from + " includes " + name;
        fs::path found = find_include(src, file, name);
        std::string to = folder_of(found.lexically_relative(src));
        if (found.empty())
            faults.push_back(at + ", which is not there");
        else if (to.empty())
            faults.push_back(at + ", which is in no folder of src/");
        else if (std::string why = layer_fault(pic, from, to); !why.empty())
            faults.push_back(at + ", " + why);
    }
}

std::vector<std::string> check_layers(const std::string& top, const std::string& doc)
{
    std::vector<std::string> faults;
    layer_picture pic = read_picture(doc, faults);
    fs::path src = (fs::path(top) / "src").lexically_normal();
    std::error_code failed;
    if (!fs::is_directory(src, failed)) {
        faults.push_back("src/: not there");
        return faults;
    }

    std::set<std::string> folders;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(src, failed), end; !failed && it != end; it.increment(failed)) {
        if (it->is_directory(failed) && it.depth() == 0)
            folders.insert(it->path().filename().string());
        else if (it->is_regular_file(failed) && source_file(it->path()))
            files.push_back(it->path());
    }
    if (failed)
        faults.push_back("src/: cannot be listed: " + failed.message());

    for (const std::string& f : folders)
        if (!pic.layer.count(f))
            faults.push_back("src/" + f + "/: a folder the layer picture does not place");
    for (auto& [f, line] : pic.doc_line)
        if (!folders.count(f))
            faults.push_back(doc_at(line) + "the picture names " + f + ", which is not a folder of src/");

    std::sort(files.begin(), files.end());
    for (const fs::path& file : files)
        check_file(pic, src, file, faults);
    return faults;
}
