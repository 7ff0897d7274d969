// Code-page conversions through iconv.
#include <errno.h>
#include <iconv.h>

#include <cstring>
#include <string>
#include <vector>

#include "kxplatform/WinNls.h"

namespace {

// The ANSI, OEM, thread and UTF-8 pages all become UTF-8, and a few pages get iconv's own names;
// any other number becomes "CP" plus its digits (437 gives "CP437"), which iconv_open may reject,
// making the conversion fail.
std::string IconvName(UINT codePage) {
  switch (codePage) {
    case CP_ACP:
    case CP_OEMCP:
    case CP_THREAD_ACP:
    case CP_UTF8: return "UTF-8";
    case 936: return "GBK";
    case 54936: return "GB18030";
    case 950: return "BIG5";
    case 20127: return "ASCII";
    case 28591: return "ISO-8859-1";
    default: return "CP" + std::to_string(codePage);
  }
}

// Owns one iconv descriptor for its lifetime; copying is deleted so the descriptor is closed
// exactly once.
class Converter {
 public:
  Converter(const std::string& to, const std::string& from) : cd_(iconv_open(to.c_str(), from.c_str())) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  // iconv_open reports failure as (iconv_t)-1, so the destructor closes only a descriptor that
  // opened.
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  // Converts one step; returns false on an invalid or unmappable input unit.
  bool Step(char** in, size_t* inLeft, char** out, size_t* outLeft) {
    return iconv(cd_, in, inLeft, out, outLeft) != static_cast<size_t>(-1);
  }

 private:
  iconv_t cd_;
};

// Returns the converted characters, or false when the code page is unknown.
bool Decode(UINT codePage, const char* input, size_t length, std::wstring* out, bool* invalid) {
  Converter cv("WCHAR_T", IconvName(codePage));
  if (!cv.ok()) return false;
  char* in = const_cast<char*>(input);
  size_t inLeft = length;
  // Room for one wide character per input byte plus one; if iconv still runs out of room it
  // reports E2BIG, and the loop appends what it produced and goes on with the remaining input.
  std::vector<wchar_t> buffer(length + 1);
  while (inLeft > 0) {
    char* outp = reinterpret_cast<char*>(buffer.data());
    size_t outLeft = buffer.size() * sizeof(wchar_t);
    bool done = cv.Step(&in, &inLeft, &outp, &outLeft);
    // Output is appended before the error is checked, so the text converted before a bad byte is
    // kept.
    out->append(buffer.data(), reinterpret_cast<wchar_t*>(outp) - buffer.data());
    if (!done) {
      if (errno == E2BIG) continue;
      // An undecodable byte, or a sequence cut off at the end.
      *invalid = true;
      out->push_back(L'\uFFFD');
      // Skips exactly one byte and goes on: UTF-8 input "a", 0xFF, "b" gives "a", U+FFFD, "b" and
      // sets invalid.
      ++in;
      --inLeft;
    }
  }
  // Still true when bytes were replaced; the caller decides from invalid whether that is an error.
  return true;
}

bool Encode(UINT codePage, const wchar_t* input, size_t length, std::string* out, bool* usedDefault, char defaultChar) {
  Converter cv(IconvName(codePage), "WCHAR_T");
  if (!cv.ok()) return false;
  char* in = reinterpret_cast<char*>(const_cast<wchar_t*>(input));
  size_t inLeft = length * sizeof(wchar_t);
  // Up to four output bytes per wide character plus slack; any overflow is handled by the E2BIG
  // retry.
  std::vector<char> buffer(length * 4 + 8);
  while (inLeft > 0) {
    char* outp = buffer.data();
    size_t outLeft = buffer.size();
    bool done = cv.Step(&in, &inLeft, &outp, &outLeft);
    out->append(buffer.data(), outp - buffer.data());
    if (!done) {
      if (errno == E2BIG) continue;
      *usedDefault = true;
      out->push_back(defaultChar);
      in += sizeof(wchar_t);
      inLeft -= sizeof(wchar_t);
    }
  }
  return true;
}

}  // namespace

extern "C" {

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByte, int multiByteLength, LPWSTR wide,
                        int wideLength) {
  if (!multiByte || multiByteLength == 0 || wideLength < 0 || (wideLength > 0 && !wide)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // A negative length means a null-terminated string, and the +1 counts the terminator, so "ab"
  // with -1 converts and returns 3.
  size_t length = multiByteLength < 0 ? std::strlen(multiByte) + 1 : static_cast<size_t>(multiByteLength);
  std::wstring text;
  bool invalid = false;
  if (!Decode(codePage, multiByte, length, &text, &invalid)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // With MB_ERR_INVALID_CHARS, any replaced byte makes the whole call fail instead of returning
  // U+FFFD.
  if (invalid && (flags & MB_ERR_INVALID_CHARS)) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return 0;
  }
  // A zero wideLength asks only for the needed size; nothing is written to wide.
  if (wideLength == 0) return static_cast<int>(text.size());
  if (text.size() > static_cast<size_t>(wideLength)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(wide, text.data(), text.size() * sizeof(wchar_t));
  return static_cast<int>(text.size());
}

int WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR wide, int wideLength, LPSTR multiByte, int multiByteLength,
                        LPCSTR defaultChar, LPBOOL usedDefaultChar) {
  if (!wide || wideLength == 0 || multiByteLength < 0 || (multiByteLength > 0 && !multiByte)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  size_t length = wideLength < 0 ? std::wcslen(wide) + 1 : static_cast<size_t>(wideLength);
  std::string text;
  bool usedDefault = false;
  // The replacement is the first character of defaultChar, or '?' when defaultChar is null or
  // empty.
  if (!Encode(codePage, wide, length, &text, &usedDefault, defaultChar && *defaultChar ? *defaultChar : '?')) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (usedDefaultChar) *usedDefaultChar = usedDefault ? TRUE : FALSE;
  if (multiByteLength == 0) return static_cast<int>(text.size());
  if (text.size() > static_cast<size_t>(multiByteLength)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(multiByte, text.data(), text.size());
  return static_cast<int>(text.size());
}

// Matches IconvName, which maps CP_ACP to UTF-8.
UINT GetACP() { return CP_UTF8; }

}  // extern "C"
