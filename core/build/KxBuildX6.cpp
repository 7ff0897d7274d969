#include "../KxBuildSettings.h"

// CorelDRAW X6 (major version 16).
int KxHostVersion() { return 16; }
