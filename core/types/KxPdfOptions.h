#pragma once
// The user's PDF preset, with the values it has until the options file says
// otherwise: the settings dialog, the UI facade and the export start from these.

struct KxPdfOptions {
  int pdfVersion = 4;
  int bitmapCompression = 3;
  int jpegQuality = 100;
  int colorResolution = 400;
  int grayResolution = 600;
  int monoResolution = 1200;
  int colorMode = 1;  // read, never applied to a PDF
  bool isEmbedIccFile = true;
  bool isOutputPDF = true;
  bool isCloseBySave = true;
};
