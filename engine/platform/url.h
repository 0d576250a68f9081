#pragma once
// Opening a web page in the user's browser.
//
// Only absolute http:// and https:// URLs with a plain host name (letters, digits, '-', '.',
// an optional :port, or a bracketed IPv6 address) are opened; the whole URL must consist of
// the characters a URL may contain (no spaces, quotes, control or non-ASCII bytes). Anything
// else is refused with a warning. An accepted URL is handed to `xdg-open` as a separate
// argument of an argument vector, never through a shell; the call does not wait for the
// browser, and the child is reaped so no zombie is left behind.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fq {

// Starts argv[0] (looked up on PATH) with the given arguments; true if it was started.
using ProgramLauncher = std::function<bool(const std::vector<std::string>& argv)>;

bool isOpenableUrl(std::string_view url);

// Refuses unsafe URLs, then runs {"xdg-open", url} through the current launcher.
bool openUrl(std::string_view url);

// Replaces the launcher (tests record the argument vector instead of starting a browser).
// An empty function restores the real one.
void setUrlLauncher(ProgramLauncher launcher);

// The real launcher: posix_spawnp without a shell, not waited for, reaped in the background.
bool spawnDetached(const std::vector<std::string>& argv);

}  // namespace fq
