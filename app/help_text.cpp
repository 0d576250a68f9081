/*
 * Builds the --help footer and the manual page from the same key and environment texts. The option
 * list is read from the CLI11 app itself, so the page follows whatever the parser accepts. Text
 * from outside the templates is escaped before it is placed among the roff requests.
 */
#include "help_text.h"

#include <sstream>

namespace fq {

namespace {

// Roff treats a leading dot or quote as a request and a backslash as an escape.
std::string roff(const std::string& text) {
  std::string out;
  // A line starting with .tmj comes out as \&.tmj: the zero-width \& keeps roff from taking the
  // dot as a request.
  bool lineStart = true;
  for (char c : text) {
    if (lineStart && (c == '.' || c == '\'')) out += "\\&";
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
    lineStart = c == '\n';
  }
  return out;
}

// Roff would otherwise fill the lines into one paragraph; .br keeps each on its own.
void roffLines(std::ostringstream& m, const char* text) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) m << roff(line) << "\n.br\n";
}

}  // namespace

std::string helpFooter() {
  return std::string("\nKeys:\n") + kHelpKeys + "\n\nEnvironment:\n" + kHelpEnvironment + "\n";
}

std::string manPage(const CLI::App& app, const std::string& version) {
  std::ostringstream m;
  m << ".TH FLINTQUAKE 6 \"\" \"" << roff(version) << "\" \"Games\"\n";
  // Expects a description of the form "name: summary" and keeps what follows the colon and space.
  m << ".SH NAME\nflintquake \\- " << roff(app.get_description().substr(app.get_description().find(':') + 2)) << "\n";
  m << ".SH SYNOPSIS\n.B flintquake\n[\\fIOPTIONS\\fR]\n";
  m << ".SH DESCRIPTION\nStarts the game in a window, with the start-up scene and then the main menu. "
       "Saves and preferences are kept between runs. Headless runs, replays and levels opened by file "
       "use a temporary data folder unless \\fB\\-\\-data\\-dir\\fR names one.\n";
  m << ".SH OPTIONS\n";
  for (const CLI::Option* o : app.get_options()) {
    std::string names = o->get_name(false, true);
    if (names.empty()) continue;
    m << ".TP\n.B " << roff(names);
    // Flags take no value and print the name alone; other options add their type name as a
    // placeholder.
    if (o->get_items_expected_max() > 0)
      m << " \\fI" << roff(o->get_type_name().empty() ? "VALUE" : o->get_type_name()) << "\\fR";
    m << "\n" << roff(o->get_description()) << "\n";
  }
  m << ".SH KEYS\n";
  roffLines(m, kHelpKeys);
  m << ".SH ENVIRONMENT\n";
  roffLines(m, kHelpEnvironment);
  m << ".SH FILES\n.TP\n.I ~/.local/share/flintquake\nsaves and preferences\n"
       ".TP\n.I /usr/share/games/flintquake\nthe game's content\n";
  m << ".SH EXIT STATUS\n0 when the run ends normally, 1 when it fails, 2 on a mistake on the command line.\n";
  return m.str();
}

}  // namespace fq
