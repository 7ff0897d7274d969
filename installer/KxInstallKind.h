#pragma once
// The kinds of CorelDRAW installation the installer serves; the window keeps
// the kinds it found as a bit set of these values.
enum KxInstallKind : int {
  kKindX4 = 1,     // CorelDRAW X4 (32-bit)
  kKindX6 = 2,     // CorelDRAW X6 32-bit
  kKindX6_64 = 4,  // CorelDRAW X6 64-bit
};
