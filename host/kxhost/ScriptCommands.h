#pragma once
// The session script's commands as one table: what dispatch runs, what a
// wrong argument count says, and what `kxhost --help` lists all come from it.
#include <cstddef>
#include <string>
#include <vector>

namespace kxhost::app {

class Session;

// One line of the command's help: a synopsis and its text. Text lines after
// the first go on separate lines under the first; a synopsis without text
// stands alone.
struct ScriptHelpLine {
  const char* synopsis;
  const char* text;
};

// A heading of --help's commands, and a note printed after its commands.
struct ScriptSection {
  const char* heading;
  const char* note;  // may be null
};

struct ScriptCommand {
  const char* name;
  const ScriptSection* section;
  // Argument counts (words after the name); a count outside them fails with
  // the usage text. Commands whose forms differ by more than the count take
  // any count and check their own.
  std::size_t minArgs;
  std::size_t maxArgs;
  std::vector<ScriptHelpLine> help;
  void (*run)(Session& session, const std::vector<std::string>& words);
};

// The command of that name, or null.
const ScriptCommand* FindScriptCommand(const std::vector<ScriptCommand>& commands, const std::string& name);
// "usage: " and the command's help synopses, joined by " | ".
std::string ScriptCommandUsage(const ScriptCommand& command);
// The commands' part of --help: each section's heading and its commands'
// lines, in table order; a section's note follows its commands.
std::string ScriptCommandHelp(const std::vector<ScriptCommand>& commands);

}  // namespace kxhost::app
