#pragma once
// What --help and the manual page say besides the options: the keys and the environment. Kept in
// one place so the two never disagree.
#include <CLI/CLI.hpp>
#include <string>

namespace fq {

inline constexpr const char* kHelpKeys =
    "Arrow keys: run, climb and aim; Space: jump (again in the air for the double jump); F: shoot;\n"
    "left mouse button: hammer; G: throw a grenade; N: jetpack; Left Ctrl: dash; Left Shift: slide;\n"
    "E: push and pull; Up: talk, use; Escape: pause; F11: fullscreen; F8: developer panel.\n"
    "A gamepad works too; on a touch screen (or with --touch) the on-screen buttons do.";

inline constexpr const char* kHelpEnvironment =
    "XDG_DATA_HOME: saves and preferences go to $XDG_DATA_HOME/flintquake (else ~/.local/share);\n"
    "XDG_CACHE_HOME: the rendered music is cached in $XDG_CACHE_HOME/flintquake (else ~/.cache);\n"
    "LC_ALL, LC_MESSAGES, LANG: the language when --lang is not given (Russian for ru, else English);\n"
    "SDL_VIDEODRIVER, SDL_AUDIODRIVER: SDL's own choice of video and audio drivers;\n"
    "FQ_FRAME_STATS: a file that receives frame-time statistics when the game quits.";

// The footer --help prints under the options.
std::string helpFooter();

// A manual page (section 6, roff) listing the same options the command line parses.
std::string manPage(const CLI::App& app, const std::string& version);

}  // namespace fq
