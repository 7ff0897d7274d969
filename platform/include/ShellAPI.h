#pragma once
#include "shellapi.h"
