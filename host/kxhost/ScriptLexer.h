#pragma once
// Splits one session-script line into words: blanks separate, double quotes
// group (for paths with blanks), a word starting with '#' begins a comment.
#include <string>
#include <vector>

namespace kxhost::app {

// Throws ScriptError on an unterminated quote.
std::vector<std::string> SplitScriptLine(const std::string& line);

}  // namespace kxhost::app
