// The error dialog runs a dialog program with the text as one argument.
// A stand-in "zenity" at the front of PATH records what it was given.
#include "core/fatal.h"
#include "platform/platform.h"
#include "testkit.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

struct path_with_fake_dialogs {
    std::string dir, old_path, old_display;
    path_with_fake_dialogs(const char* zenity_body)
    {
        dir = make_temp_folder("dialog");
        if (zenity_body) {
            // The body may name the folder as @DIR@.
            std::string body = zenity_body;
            for (size_t at; (at = body.find("@DIR@")) != std::string::npos;)
                body.replace(at, 5, dir);
            std::ofstream(dir + "zenity") << "#!/bin/sh\n" << body;
            chmod((dir + "zenity").c_str(), 0755);
        }
        old_path = getenv("PATH") ? getenv("PATH") : "";
        old_display = getenv("DISPLAY") ? getenv("DISPLAY") : "";
        // Only the stand-in: no real dialog may open and wait.
        setenv("PATH", dir.c_str(), 1);
        setenv("DISPLAY", ":99", 1);
        error_dialogs = true; // test programs keep them off
    }
    ~path_with_fake_dialogs()
    {
        error_dialogs = false;
        setenv("PATH", old_path.c_str(), 1);
        if (old_display.empty())
            unsetenv("DISPLAY");
        else
            setenv("DISPLAY", old_display.c_str(), 1);
    }
};

TEST(ErrorDialog, TextReachesTheProgramUntouched)
{
    path_with_fake_dialogs env("for a in \"$@\"; do printf '%s\\n' \"$a\"; done > @DIR@args\n");
    // Characters a shell would interpret must arrive as they are.
    const char* text = "Can't run; $HOME `id` \"x\" | y & z";
    EXPECT_EQ(show_error_dialog("Fatal Error", text), 0);
    std::ifstream f(env.dir + "args");
    std::stringstream got;
    got << f.rdbuf();
    EXPECT_EQ(got.str(), std::string("--error\n--no-markup\n--title=Fatal Error\n--text=") + text + "\n");
}

TEST(ErrorDialog, NoProgramOrNoDisplayMeansNoDialog)
{
    {
        path_with_fake_dialogs env(nullptr);
        EXPECT_EQ(show_error_dialog("Fatal Error", "text"), -1);
    }
    {
        path_with_fake_dialogs env("exit 0\n");
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        EXPECT_EQ(show_error_dialog("Fatal Error", "text"), -1);
    }
}

// In a test program a fatal error must fail the test at once, with all it
// wrote to standard error, and no dialog may open and wait for a player.
TEST(ErrorDialog, AFatalErrorInATestFailsItWithoutADialog)
{
    bool dialogs = error_dialogs;
    EXPECT_FALSE(dialogs);
    path_with_fake_dialogs env("touch @DIR@shown\n");
    error_dialogs = dialogs;
    std::string message = "returned";
    try {
        fatal_error("Internal error.", "img/x.png: cannot be opened");
    } catch (const std::exception& e) {
        message = e.what();
    }
    EXPECT_EQ(message, "Fatal Error: Internal error.\n  img/x.png: cannot be opened\n");
    EXPECT_NE(access((env.dir + "shown").c_str(), F_OK), 0);
}

// The game's own ending: the dialog shows the player's text alone, without
// the file and reason that standard error got.
TEST(ErrorDialog, AFatalErrorShowsThePlayersTextAlone)
{
    path_with_fake_dialogs env("for a in \"$@\"; do printf '%s\\n' \"$a\"; done > @DIR@args\n");
    EXPECT_EXIT(
        {
            real_fatal_errors();
            fatal_error("Essential game files are missing or corrupt.", "img/x.png: cannot be opened");
        },
        testing::ExitedWithCode(1), "  img/x\\.png: cannot be opened\n");
    EXPECT_EQ(read_file(env.dir + "args"),
              "--error\n--no-markup\n--title=Fatal Error\n--text=Essential game files are missing "
              "or corrupt.\n");
}
