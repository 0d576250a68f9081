/*
 * Checks a web address against a narrow http/https form and starts the user's browser on it
 * without waiting. isOpenableUrl decides; openUrl then passes the argument vector to the launcher
 * in g_launcher, or to spawnDetached when none is set. spawnDetached leaves a detached thread
 * behind to collect the child's exit status. g_launcher is shared without a lock, so replacing it
 * must not overlap with a call to openUrl.
 */
#include "engine/platform/url.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>

#include "engine/core/log.h"

extern char** environ;

namespace fq {
namespace {

ProgramLauncher g_launcher;

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The characters RFC 3986 allows in a URL, '%' only as the start of an escape.
bool urlChar(char c) {
  if (isAlpha(c) || isDigit(c)) return true;
  // strchr also matches the terminating zero of its string, so a zero byte has to be excluded
  // separately.
  return std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr && c != '\0';
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

bool validHostName(std::string_view host) {
  if (host.empty() || host.front() == '.' || host.front() == '-') return false;
  for (char c : host)
    if (!isAlpha(c) && !isDigit(c) && c != '-' && c != '.') return false;
  return true;
}

bool validAuthority(std::string_view authority) {
  std::string_view host = authority;
  std::string_view port;
  if (!authority.empty() && authority.front() == '[') {
    size_t close = authority.find(']');
    // close == 1 is the empty pair "[]".
    if (close == std::string_view::npos || close == 1) return false;
    for (char c : authority.substr(1, close - 1))
      if (!isHex(c) && c != ':' && c != '.') return false;
    std::string_view rest = authority.substr(close + 1);
    // Only a port may follow the bracket: "[::1]:80" leaves ":80" and gives port "80", "[::1]"
    // gives no port, and "[::1]:" is refused.
    if (!rest.empty() && rest.front() != ':') return false;
    port = rest.empty() ? rest : rest.substr(1);
    if (!rest.empty() && port.empty()) return false;
  } else {
    // The first colon splits host from port, so in "a:b:80" the port is "b:80" and fails the digit
    // test below.
    size_t colon = authority.find(':');
    if (colon != std::string_view::npos) {
      host = authority.substr(0, colon);
      port = authority.substr(colon + 1);
      if (port.empty()) return false;
    }
    if (!validHostName(host)) return false;
  }
  if (port.size() > 5) return false;
  for (char c : port)
    if (!isDigit(c)) return false;
  return true;
}

// For the log: a refused URL may hold control bytes that would forge log lines.
std::string printable(std::string_view s) {
  std::string out;
  for (char c : s) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x7F) {
      // Room for a backslash, 'x', two hex digits and the final zero; a newline comes out as \x0A.
      char buf[5];
      std::snprintf(buf, sizeof buf, "\\x%02X", u);
      out += buf;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

bool isOpenableUrl(std::string_view url) {
  size_t schemeLen;
  if (startsWithNoCase(url, "https://"))
    schemeLen = 8;
  else if (startsWithNoCase(url, "http://"))
    schemeLen = 7;
  else
    return false;
  for (size_t i = 0; i < url.size(); ++i) {
    if (!urlChar(url[i])) return false;
    // The length test comes first so that the two digits are read only when they exist: a trailing
    // "%4" is refused.
    if (url[i] == '%' && (i + 2 >= url.size() || !isHex(url[i + 1]) || !isHex(url[i + 2]))) return false;
  }
  std::string_view rest = url.substr(schemeLen);
  // User names in the authority ("http://bank.example@evil.example") are refused with the rest.
  return validAuthority(rest.substr(0, rest.find_first_of("/?#")));
}

bool openUrl(std::string_view url) {
  if (!isOpenableUrl(url)) {
    log::warning("refused to open '{}': only http and https addresses with a plain host are opened", printable(url));
    return false;
  }
  std::vector<std::string> argv{"xdg-open", std::string(url)};
  bool started = g_launcher ? g_launcher(argv) : spawnDetached(argv);
  // The address is logged unescaped here because the check above admits only printable ASCII.
  if (!started) log::warning("could not start xdg-open for '{}'", url);
  return started;
}

void setUrlLauncher(ProgramLauncher launcher) { g_launcher = std::move(launcher); }

bool spawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return false;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The pointers borrow the strings of `argv`, which stay alive until posix_spawnp returns; the
  // list must end with a null pointer.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  // The child must not inherit signals the engine or SDL blocked on its thread.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  // Without this flag the empty mask set above would be ignored.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);

  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], nullptr, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  // posix_spawnp returns the error number itself, so rc, not errno, is turned into the message.
  if (rc != 0) {
    log::warning("cannot start '{}': {}", argv[0], std::generic_category().message(rc));
    return false;
  }
  // Reaping on a thread of its own keeps the caller from waiting for the browser and leaves no
  // zombie; ignoring SIGCHLD instead would change waitpid for every other part of the process.
  try {
    std::thread([pid] {
      int status = 0;
      // A signal can interrupt the wait, so only EINTR repeats it. The pid is captured by value
      // because this thread outlives the call.
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error& e) {
    // The child is already running at this point, so a missing reaper thread is only logged and
    // the result stays true.
    log::warning("'{}' started, but it cannot be reaped: {}", argv[0], e.what());
  }
  return true;
}

}  // namespace fq
