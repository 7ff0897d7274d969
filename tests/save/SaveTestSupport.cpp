/*
 * Helpers for the save tests. They point the barcode font directory at the build's fonts or clear
 * it, run external tools through a shell pipe and keep their standard output, quote paths for that
 * shell, pick single fields from pdfinfo's output, and read or write whole files in binary.
 */
#include "SaveTestSupport.h"

#include <QFontDatabase>
#include <QString>

#include <fstream>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

void UseBarcodeFont(bool installed) {
  if (installed) {
    // KX_FONT_DIR here is a macro supplied by the build, and it overwrites any value already set.
    setenv("KX_FONT_DIR", KX_FONT_DIR, 1);
  } else {
    // Fonts loaded before stay in Qt's database until they are removed.
    unsetenv("KX_FONT_DIR");
    QFontDatabase::removeAllApplicationFonts();
  }
}

std::string RunTool(const std::string& commandLine) {
  std::string output;
  // Standard error is discarded and pclose closes the pipe when the pointer goes out of scope. If
  // popen fails, the output is empty.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((commandLine + " 2>/dev/null").c_str(), "r"), pclose);
  if (!pipe) return output;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) output.append(buffer.data(), n);
  return output;
}

std::string Quoted(const std::string& path) {
  std::string quoted = "'";
  // Each single quote closes the quoting, adds an escaped quote and reopens it: it's becomes
  // 'it'\''s'.
  for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string ReadBarcodes(const std::string& png) { return RunTool("zbarimg --quiet " + Quoted(png)); }

std::string PdfInfo(const std::string& pdf, const std::string& key) {
  std::istringstream lines(RunTool("pdfinfo " + Quoted(pdf)));
  std::string line;
  while (std::getline(lines, line)) {
    // The key must be followed by a colon, so "Page" does not match "Pages:". "Pages:          1"
    // gives "1".
    if (line.compare(0, key.size() + 1, key + ":") != 0) continue;
    std::string value = line.substr(key.size() + 1);
    const size_t start = value.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : value.substr(start);
  }
  return std::string();
}

std::string Utf8(const std::wstring& text) { return QString::fromStdWString(text).toStdString(); }

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing or unreadable file yields an empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A temporary stream writes and closes at once. If the file cannot be opened, nothing is written
// and nothing is reported.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
