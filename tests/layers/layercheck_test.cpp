// The layer check on small trees written into a temporary folder: the
// includes it refuses, with the file and line it names, and those it lets
// pass; folders and pictures that do not match each other; the pictures it
// cannot read; and the program itself, whose exit status is what the suite
// goes by.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "layercheck.h"
#include "testkit.h"

namespace fs = std::filesystem;

// Four layers: a and b joined, c and d side by side and not joined. The
// block under the second heading is no picture of layers.
static const std::string plain_doc = R"(# Architecture

Words first, "## Layers" among them.

## Layers

A folder may include what stands below it.

```text
top
a <-> b

c   d
low
```

## Other

```text
other
```
)";

static const char* const plain_folders[] = {"top", "a", "b", "c", "d", "low"};

// A temporary tree; plain() gives each folder of the plain picture one
// header, which the cases write their files over. A case's dropped folder
// ("" for all of src/) is taken away after.
struct layer_tree {
    std::string top = make_temp_folder("layers");
    ~layer_tree() { fs::remove_all(top); }
    void write(const std::string& path, const std::string& text)
    {
        fs::create_directories(fs::path(top + path).parent_path());
        ASSERT_TRUE(write_file(top + path, text)) << path;
    }
    void plain()
    {
        for (const char* f : plain_folders)
            write(std::string("src/") + f + "/" + f + ".h", "#pragma once\n");
    }
};

struct file_text {
    std::string path, text;
};

TEST(LayerCheck, IncludesAgainstThePicture)
{
    struct tree_case {
        const char* what;
        std::vector<file_text> files;
        std::vector<std::string> faults;
        const char* drop = nullptr;
    } cases[] = {
        {"includes of higher layers, by file and line",
         {{"src/low/low.cpp", "// the bottom\n#include \"low/low.h\"\n\n#include \"top/top.h\"\n"},
          {"src/c/c.cpp", "#include \"a/a.h\"\n#include \"low/low.h\"\n#include \"b/b.h\"\n"}},
         {"src/c/c.cpp:1: c includes a/a.h, a higher layer", "src/c/c.cpp:3: c includes b/b.h, a higher layer",
          "src/low/low.cpp:4: low includes top/top.h, a higher layer"}},
        {"own layer, not joined",
         {{"src/c/c.h", "#pragma once\n#include \"d/d.h\"\n"}, {"src/d/d.cpp", "#include \"c/c.h\"\n"}},
         {"src/c/c.h:2: c includes d/d.h, on its own layer but not joined to it",
          "src/d/d.cpp:1: d includes c/c.h, on its own layer but not joined to it"}},
        {"own layer, joined both ways",
         {{"src/a/a.cpp", "#include \"b/b.h\"\n"}, {"src/b/b.h", "#pragma once\n#include \"a/a.h\"\n"}},
         {}},
        {"lower layers and the own folder, with or without its name",
         {{"src/top/top.cpp",
           "#include \"top/top.h\"\n#include \"a/a.h\"\n#include \"b/b.h\"\n#include \"c/c.h\"\n"
           "#include \"d/d.h\"\n#include \"low/low.h\"\n"},
          {"src/a/a.cpp", "#include \"a.h\"\n#include \"c/c.h\"\n#include \"low/low.h\"\n"}},
         {}},
        {"spaced directives count; angle brackets, comments and other files do not",
         {{"src/low/low.cpp", "#include <top/top.h>\n// #include \"top/top.h\"\n  #  include   \"top/top.h\"\n"
                              "#include <vector> // not \"top/top.h\"\n"},
          {"src/low/notes.txt", "#include \"top/top.h\"\n"}},
         {"src/low/low.cpp:3: low includes top/top.h, a higher layer"}},
        {"every kind of C++ file is read",
         {{"src/low/a.c", "#include \"top/top.h\"\n"}, {"src/low/b.cc", "#include \"top/top.h\"\n"},
          {"src/low/c.hpp", "#include \"top/top.h\"\n"}, {"src/low/d.inl", "#include \"top/top.h\"\n"}},
         {"src/low/a.c:1: low includes top/top.h, a higher layer",
          "src/low/b.cc:1: low includes top/top.h, a higher layer",
          "src/low/c.hpp:1: low includes top/top.h, a higher layer",
          "src/low/d.inl:1: low includes top/top.h, a higher layer"}},
        {"a path through another folder counts where it ends",
         {{"src/low/low.cpp", "#include \"../top/top.h\"\n#include \"low/../c/c.h\"\n"}},
         {"src/low/low.cpp:1: low includes ../top/top.h, a higher layer",
          "src/low/low.cpp:2: low includes low/../c/c.h, a higher layer"}},
        {"headers that are not there",
         {{"src/top/top.cpp", "#include \"low/gone.h\"\n#include \"low.h\"\n#include \"low\"\n"}},
         {"src/top/top.cpp:1: top includes low/gone.h, which is not there",
          "src/top/top.cpp:2: top includes low.h, which is not there",
          "src/top/top.cpp:3: top includes low, which is not there"}},
        {"a folder the picture does not place",
         {{"src/extra/extra.h", "#pragma once\n"}, {"src/low/low.cpp", "#include \"extra/extra.h\"\n"}},
         {"src/extra/: a folder the layer picture does not place"}},
        {"a folder of the picture that is not there", {},
         {"docs/architecture.md:13: the picture names d, which is not a folder of src/"}, "d"},
        {"no src/ at all", {}, {"src/: not there"}, ""},
        {"files outside the folders",
         {{"src/loose.h", "#include \"top/top.h\"\n"}, {"outside.h", "#pragma once\n"},
          {"src/top/top.cpp", "#include \"../../outside.h\"\n"}},
         {"src/loose.h: a file outside the folders of src/, on no layer",
          "src/top/top.cpp:1: top includes ../../outside.h, which is in no folder of src/"}},
    };
    for (const tree_case& c : cases) {
        SCOPED_TRACE(c.what);
        layer_tree t;
        t.plain();
        for (const file_text& f : c.files)
            t.write(f.path, f.text);
        if (c.drop)
            fs::remove_all(t.top + "src/" + c.drop);
        EXPECT_EQ(check_layers(t.top, plain_doc), c.faults);
    }
}

// The pictures the check cannot take, each found on the plain tree; what
// it then says of the tree's folders is left aside.
TEST(LayerCheck, PicturesItCannotTake)
{
    struct doc_case {
        const char* what;
        std::string doc;
        std::vector<std::string> faults;
    } cases[] = {
        {"no heading", "# Architecture\n\n```text\ntop\n```\n", {"docs/architecture.md: no heading \"## Layers\""}},
        {"a heading with more words", "## Layers of old\n\n```text\ntop\n```\n",
         {"docs/architecture.md: no heading \"## Layers\""}},
        {"no block before the next heading", "# A\n## Layers\ntop\n## B\n```text\ntop\n```\n",
         {"docs/architecture.md:2: no fenced picture under \"## Layers\""}},
        {"a block not closed", "## Layers\n```text\ntop\nlow\n",
         {"docs/architecture.md:1: the picture under \"## Layers\" has no closing fence"}},
        {"a folder twice", "## Layers\n```\ntop\na <-> b\nc d top\nlow\n```\n",
         {"docs/architecture.md:5: top stands twice in the picture"}},
        {"<-> without a folder on each side", "## Layers\n```\ntop <->\na <-> <-> b\n<-> c d\nlow\n```\n",
         {"docs/architecture.md:3: <-> must stand between two folders",
          "docs/architecture.md:4: <-> must stand between two folders",
          "docs/architecture.md:5: <-> must stand between two folders"}},
    };
    for (const doc_case& c : cases) {
        SCOPED_TRACE(c.what);
        layer_tree t;
        t.plain();
        std::vector<std::string> doc_faults;
        for (const std::string& f : check_layers(t.top, c.doc))
            if (f.rfind(layer_doc, 0) == 0)
                doc_faults.push_back(f);
        EXPECT_EQ(doc_faults, c.faults);
    }
}

// Pictures it reads as the plain one: written with Windows line ends, or
// with the joined pair the other way round; <-> joins the two folders
// beside it and no other on the line.
TEST(LayerCheck, PicturesItReads)
{
    layer_tree t;
    t.plain();
    t.write("src/b/b.cpp", "#include \"a/a.h\"\n");
    std::string crlf;
    for (char ch : plain_doc)
        crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    EXPECT_EQ(check_layers(t.top, crlf), std::vector<std::string>{});

    std::string doc = "## Layers\n```text\ntop\nb <-> a c\nd\nlow\n```\n";
    EXPECT_EQ(check_layers(t.top, doc), std::vector<std::string>{});
    t.write("src/c/c.cpp", "#include \"b/b.h\"\n");
    t.write("src/b/b.h", "#include \"c/c.h\"\n");
    EXPECT_EQ(check_layers(t.top, doc),
              (std::vector<std::string>{"src/b/b.h:1: b includes c/c.h, on its own layer but not joined to it",
                                        "src/c/c.cpp:1: c includes b/b.h, on its own layer but not joined to it"}));
}

// The program the suite runs: its output and its exit status.
TEST(LayerCheck, ProgramFailsOnAFault)
{
    layer_tree t;
    t.plain();
    std::string command = std::string(binary_dir()) + "/layercheck " + t.top + " 2>&1";
    auto run = [&](std::string& out) {
        out.clear();
        FILE* p = popen(command.c_str(), "r");
        if (!p)
            return -1;
        char buf[256];
        while (fgets(buf, sizeof buf, p))
            out += buf;
        int status = pclose(p);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    std::string out;
    EXPECT_EQ(run(out), 2) << "without its document";
    EXPECT_EQ(out, t.top + "docs/architecture.md: cannot be read\n");

    t.write("docs/architecture.md", plain_doc);
    EXPECT_EQ(run(out), 0);
    EXPECT_EQ(out, "");

    t.write("src/low/low.cpp", "#include \"top/top.h\"\n");
    EXPECT_EQ(run(out), 1);
    EXPECT_EQ(out, "src/low/low.cpp:1: low includes top/top.h, a higher layer\n"
                   "1 fault against the layer picture of docs/architecture.md\n");
}
