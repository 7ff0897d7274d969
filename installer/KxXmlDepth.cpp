#include "KxXmlDepth.h"

#include <cctype>
#include <cstring>

namespace {

// After '<', an element starts the way TinyXML tells one: a letter, '_' or
// any byte of a multi-byte character.
bool StartsElement(int c) { return c == '_' || c >= 0x80 || std::isalpha(c); }

}  // namespace

bool XmlNestsDeeperThan(std::FILE* file, int limit) {
  enum class State { Text, Open, StartTag, Quoted, EndTag, Bang, Markup, Section };
  State state = State::Text;
  int depth = 0;
  int quote = 0;
  bool slash = false;  // the start tag's last character so far was '/'
  char bang[8] = "";   // what follows "<!", until it is told apart
  size_t bangLength = 0;
  const char* end = "";  // the end of the comment or CDATA section
  size_t matched = 0;    // how much of `end` has been seen
  for (int c; (c = getc_unlocked(file)) != EOF;) {
    switch (state) {
      case State::Text:
        if (c == '<') state = State::Open;
        break;
      case State::Open:
        if (c == '/') {
          state = State::EndTag;
        } else if (c == '!') {
          bangLength = 0;
          state = State::Bang;
        } else if (StartsElement(c)) {
          if (++depth > limit) return true;
          slash = false;
          state = State::StartTag;
        } else {
          state = c == '>' ? State::Text : State::Markup;
        }
        break;
      case State::StartTag:
        if (c == '"' || c == '\'') {
          quote = c;
          slash = false;
          state = State::Quoted;
        } else if (c == '>') {
          if (slash) --depth;
          state = State::Text;
        } else {
          slash = c == '/';
        }
        break;
      case State::Quoted:
        if (c == quote) state = State::StartTag;
        break;
      case State::EndTag:
        if (c == '>') {
          if (depth > 0) --depth;
          state = State::Text;
        }
        break;
      case State::Bang:
        // "<!--" opens a comment, "<![CDATA[" a section; any other "<!"
        // markup ends at the first '>'.
        bang[bangLength++] = static_cast<char>(c);
        if (bangLength == 2 && std::memcmp(bang, "--", 2) == 0) {
          end = "-->";
          matched = 0;
          state = State::Section;
        } else if (bangLength == 7 && std::memcmp(bang, "[CDATA[", 7) == 0) {
          end = "]]>";
          matched = 0;
          state = State::Section;
        } else if (c == '>') {
          state = State::Text;
        } else if (std::memcmp(bang, "--", bangLength < 2 ? bangLength : 2) != 0 &&
                   std::memcmp(bang, "[CDATA[", bangLength) != 0) {
          state = State::Markup;
        }
        break;
      case State::Markup:
        if (c == '>') state = State::Text;
        break;
      case State::Section:
        if (c == end[matched]) {
          if (end[++matched] == 0) state = State::Text;
        } else if (c != end[0]) {
          matched = 0;
        }  // a run of the end's doubled first character keeps two of it matched
        break;
    }
  }
  return false;
}
