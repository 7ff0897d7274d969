#pragma once
// Finding CorelDRAW: its automation servers in the registry and what an
// executable says about itself.
#include <QString>
#include <QStringList>

// The ProgIDs of HKEY_CLASSES_ROOT that name a CorelDRAW X4 or X6 server, in
// enumeration order.
QStringList FindCorelDRAWProgIds();

// The executable registered for an automation ProgID, empty when none.
QString FindCorelDRAWExe(const QString& progId);

struct KxExeProbe {
  int majorVersion = -1;  // -1 when unknown
  bool is64Bit = false;
};
// The major version from the file's version resource and whether the
// image is 64-bit. Every read is checked: a short file is not 64-bit.
KxExeProbe ProbeCorelDRAWExe(const QString& path);
