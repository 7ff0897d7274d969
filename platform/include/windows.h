#pragma once
// Our <windows.h>: only what the system uses. On Windows the real header is
// found instead (this folder is on the include path of other builds only).
#include "kxplatform/WinTypes.h"
#include "kxplatform/WinError.h"
#include "kxplatform/WinBase.h"
#include "kxplatform/WinNls.h"
#include "kxplatform/WinUser.h"
#include "kxplatform/WinConsole.h"
#include "kxplatform/WinProcess.h"
#include "kxplatform/WinReg.h"
#include "kxplatform/WinSysInfo.h"
#include "kxplatform/WinVer.h"
#include "kxplatform/WinFile.h"
#include "commdlg.h"
