#include "../KxBuildSettings.h"

// CorelDRAW X4 (major version 14).
int KxHostVersion() { return 14; }
