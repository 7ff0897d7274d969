#pragma once
// Helpers of the save, PDF and bill tests: the barcode font, files, and
// running the poppler and zbar tools.
#include <string>

// Points KX_FONT_DIR at the build's fonts (the Code 39 font), or at nothing.
void UseBarcodeFont(bool installed = true);

// Runs a command line; its standard output (empty when it failed).
std::string RunTool(const std::string& commandLine);
// The tool's input or output path, quoted for the shell.
std::string Quoted(const std::string& path);
// What zbarimg reads from a PNG ("CODE-39:..." lines).
std::string ReadBarcodes(const std::string& png);
// One "Key: value" field of pdfinfo's output (trimmed), or "".
std::string PdfInfo(const std::string& pdf, const std::string& key);

std::string Utf8(const std::wstring& text);
// Whole file content; empty when missing.
std::string Slurp(const std::string& path);
void WriteText(const std::string& path, const std::string& text);
