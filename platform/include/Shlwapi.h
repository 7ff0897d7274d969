#pragma once
#include "shlwapi.h"
