#pragma once

namespace KxC::Quillmark::Communication {

// UTF-8 text to the ANSI code page, through UTF-16. Null in, null out;
// otherwise a new zero-terminated buffer the caller frees with delete[].
char* Utf8ToAnsi(const char* text);

}  // namespace KxC::Quillmark::Communication
