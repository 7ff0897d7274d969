/*
 * Splits one script line into words, tokenising by hand so that blanks separate words, quoted runs
 * may hold blanks, and a word that starts with '#' ends the line.
 */
#include "ScriptLexer.h"

#include "ScriptError.h"

namespace kxhost::app {
namespace {
// Blank characters include '\r' and '\n', so a CRLF script line leaves no stray word at its end.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

std::vector<std::string> SplitScriptLine(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    // A '#' counts only at the start of a word: "a#b" stays one word, while "a #b" keeps just "a".
    if (i >= line.size() || line[i] == '#') break;
    std::string word;
    while (i < line.size() && !IsBlank(line[i])) {
      // Quoted runs join with their neighbours, so a"b c"d gives the one word ab cd, and "" gives
      // an empty word.
      if (line[i] == '"') {
        const size_t close = line.find('"', i + 1);
        if (close == std::string::npos) throw ScriptError("unterminated quote");
        word.append(line, i + 1, close - i - 1);
        i = close + 1;
      } else {
        word += line[i++];
      }
    }
    words.push_back(word);
  }
  return words;
}

}  // namespace kxhost::app
