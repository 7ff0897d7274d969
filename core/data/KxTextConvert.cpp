/*
 * Converts text between code pages with iconv, always going through wchar_t. Decode turns narrow
 * text into wide characters and Encode does the reverse; both feed ConvertChunk repeatedly into a
 * growing byte buffer and step past input it rejects. The public functions copy each result into a
 * new[] buffer, and Recode chains the two conversions for ANSI and UTF-8.
 */
#include "KxTextConvert.h"

#include <cerrno>
#include <cstring>
#include <cwchar>
#include <iconv.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// The system's ANSI code page; narrow text is UTF-8 on this platform.
const char kAnsiCharset[] = "UTF-8";
const wchar_t kReplacementChar = 0xFFFD;

// Maps Windows code-page numbers to iconv names: 28595 gives "ISO-8859-5", 1252 gives "CP1252",
// and CP_ACP gives UTF-8.
std::string CharsetOf(unsigned int codePage)
{
    switch (codePage) {
    case CP_ACP: return kAnsiCharset;
    case CP_UTF8: return "UTF-8";
    case 936: return "GBK";
    case 54936: return "GB18030";
    case 20127: return "ASCII";
    default: break;
    }
    if (codePage >= 28591 && codePage <= 28599)
        return "ISO-8859-" + std::to_string(codePage - 28590);
    return "CP" + std::to_string(codePage);
}

class IconvHandle
{
public:
    IconvHandle(const std::string& to, const std::string& from)
        : handle_(iconv_open(to.c_str(), from.c_str()))
    {
    }
    ~IconvHandle()
    {
        if (valid())
            iconv_close(handle_);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;

    // iconv_open reports failure as (iconv_t)-1, so the destructor closes only a handle that
    // actually opened.
    bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return handle_; }

private:
    iconv_t handle_;
};

// Runs one conversion step; returns false on an error other than a full
// output buffer, leaving errno set.
bool ConvertChunk(iconv_t cd, char*& in, size_t& inLeft, std::vector<char>& out, size_t& outUsed)
{
    for (;;) {
        // Keeps at least 16 free bytes before each call; an empty buffer grows to 64 bytes, then
        // to 192.
        if (out.size() - outUsed < 16)
            out.resize(out.size() * 2 + 64);
        char* outPtr = out.data() + outUsed;
        size_t outLeft = out.size() - outUsed;
        // A null input asks iconv only to write the bytes that return the encoding to its initial
        // shift state.
        const size_t rc = iconv(cd, in ? &in : nullptr, in ? &inLeft : nullptr, &outPtr, &outLeft);
        // outPtr is rebuilt from outUsed on every pass because resize may move the buffer.
        outUsed = out.size() - outLeft;
        if (rc != static_cast<size_t>(-1))
            return true;
        // E2BIG only means the output is full, so the buffer grows and the step repeats; EILSEQ
        // and EINVAL end the step.
        if (errno != E2BIG)
            return false;
    }
}

void AppendBytes(std::vector<char>& out, size_t& outUsed, const void* bytes, size_t count)
{
    if (out.size() - outUsed < count)
        out.resize(outUsed + count + 64);
    std::memcpy(out.data() + outUsed, bytes, count);
    outUsed += count;
}

std::vector<wchar_t> Decode(const char* text, unsigned int codePage)
{
    std::vector<wchar_t> result;
    IconvHandle cd("WCHAR_T", CharsetOf(codePage));
    if (!cd.valid())
        return result;
    std::vector<char> out;
    size_t outUsed = 0;
    char* in = const_cast<char*>(text);
    size_t inLeft = std::strlen(text);
    while (inLeft > 0) {
        if (ConvertChunk(cd.get(), in, inLeft, out, outUsed))
            break;
        // An invalid or cut-off sequence: one replacement character per byte
        // skipped, then go on with the rest.
        AppendBytes(out, outUsed, &kReplacementChar, sizeof kReplacementChar);
        // Skips one byte per failure, so a UTF-8 sequence cut off after two of its three bytes
        // yields two U+FFFD.
        ++in;
        --inLeft;
        // Resets the converter's state before it resumes after the skipped byte.
        iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
    }
    result.assign(reinterpret_cast<const wchar_t*>(out.data()),
                  reinterpret_cast<const wchar_t*>(out.data() + outUsed));
    return result;
}

std::string Encode(const wchar_t* text, unsigned int codePage)
{
    IconvHandle cd(CharsetOf(codePage), "WCHAR_T");
    if (!cd.valid())
        return std::string();
    std::vector<char> out;
    size_t outUsed = 0;
    char* in = reinterpret_cast<char*>(const_cast<wchar_t*>(text));
    size_t inLeft = std::wcslen(text) * sizeof(wchar_t);
    while (inLeft > 0) {
        if (ConvertChunk(cd.get(), in, inLeft, out, outUsed))
            break;
        // A character the code page lacks (or no character at all).
        AppendBytes(out, outUsed, "?", 1);
        in += sizeof(wchar_t);
        // Skips one whole wide character for each '?' written.
        inLeft -= sizeof(wchar_t);
        iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
    }
    // Let stateful encodings return to their initial shift state.
    char* none = nullptr;
    size_t noneLeft = 0;
    ConvertChunk(cd.get(), none, noneLeft, out, outUsed);
    return std::string(out.data(), outUsed);
}

}  // namespace

wchar_t* MultiByteToWide(const char* text, unsigned int codePage)
{
    if (!text)
        return nullptr;
    const std::vector<wchar_t> wide = Decode(text, codePage);
    // A code page iconv cannot open gives an empty, zero-terminated string rather than null.
    wchar_t* result = new wchar_t[wide.size() + 1];
    std::copy(wide.begin(), wide.end(), result);
    result[wide.size()] = L'\0';
    return result;
}

char* WideToMultiByte(const wchar_t* text, unsigned int codePage)
{
    if (!text)
        return nullptr;
    const std::string narrow = Encode(text, codePage);
    char* result = new char[narrow.size() + 1];
    std::memcpy(result, narrow.data(), narrow.size());
    result[narrow.size()] = '\0';
    return result;
}

namespace {

char* Recode(const char* text, unsigned int from, unsigned int to)
{
    if (!text)
        return nullptr;
    // unique_ptr<wchar_t[]> releases the intermediate wide buffer with delete[], matching its
    // new[].
    std::unique_ptr<wchar_t[]> wide(MultiByteToWide(text, from));
    return WideToMultiByte(wide.get(), to);
}

}  // namespace

char* AnsiToUtf8(const char* text)
{
    return Recode(text, CP_ACP, CP_UTF8);
}

char* Utf8ToAnsi(const char* text)
{
    return Recode(text, CP_UTF8, CP_ACP);
}
