/*
 * Looks commands up in the script command table, builds usage text from their synopses and lays
 * out the --help part for commands: each synopsis indented by two, its text aligned at column 24,
 * a heading whenever the section changes and the section's note after its commands.
 */
#include "ScriptCommands.h"

namespace kxhost::app {
namespace {

constexpr std::size_t kIndent = 2;
constexpr std::size_t kTextColumn = 24;

// Each line of text on its own line, starting at the column.
void AppendLines(std::string& out, const std::string& text, std::size_t column) {
  // Empty text appends nothing and a trailing newline adds no blank line; an empty inner line
  // becomes a line of column spaces alone.
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    out.append(column, ' ').append(text, start, end - start).append("\n");
    start = end + 1;
  }
}

void AppendHelpLine(std::string& out, const ScriptHelpLine& line) {
  const std::string synopsis = line.synopsis;
  const std::string text = line.text ? line.text : "";
  out.append(kIndent, ' ').append(synopsis);
  if (text.empty()) {
    out.append("\n");
    return;
  }
  // A synopsis that leaves room for a space before the column shares its line with the text.
  const std::size_t firstEnd = text.find('\n');
  std::string rest;
  // A 10-character synopsis gives 2 + 10 < 24, so 12 spaces pad the text to column 24; a
  // 22-character one (2 + 22 = 24) puts its text on the next line.
  if (kIndent + synopsis.size() < kTextColumn) {
    out.append(kTextColumn - kIndent - synopsis.size(), ' ').append(text, 0, firstEnd).append("\n");
    if (firstEnd != std::string::npos) rest = text.substr(firstEnd + 1);
  } else {
    out.append("\n");
    rest = text;
  }
  // rest is empty when the text has one line and shared the synopsis line, so nothing more is
  // appended.
  AppendLines(out, rest, kTextColumn);
}

}  // namespace

const ScriptCommand* FindScriptCommand(const std::vector<ScriptCommand>& commands, const std::string& name) {
  // The first match in table order; names compare exactly.
  for (const ScriptCommand& command : commands)
    if (name == command.name) return &command;
  return nullptr;
}

std::string ScriptCommandUsage(const ScriptCommand& command) {
  std::string usage = "usage: ";
  // Synopses "a" and "b" give "usage: a | b".
  for (std::size_t i = 0; i < command.help.size(); ++i) usage.append(i ? " | " : "").append(command.help[i].synopsis);
  return usage;
}

std::string ScriptCommandHelp(const std::vector<ScriptCommand>& commands) {
  std::string out;
  const ScriptSection* section = nullptr;
  auto closeSection = [&] {
    if (section && section->note) {
      out.append("\n");
      AppendLines(out, section->note, kIndent);
    }
  };
  for (const ScriptCommand& command : commands) {
    // A heading is printed whenever the section pointer changes, so a section's commands must be
    // adjacent in the table or its heading repeats.
    if (command.section != section) {
      closeSection();
      section = command.section;
      out.append("\n").append(section->heading).append("\n");
    }
    for (const ScriptHelpLine& line : command.help) AppendHelpLine(out, line);
  }
  closeSection();
  return out;
}

}  // namespace kxhost::app
