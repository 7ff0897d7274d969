#pragma once
// Texts of the quick-size plug-in commands: identifier "Size%d" and caption
// "%gx%g" (width x height in millimetres, shortest form).
#include "KxFormatG.h"

#include <string>

std::wstring KxQuickSizeCaption(double width, double height);
std::wstring KxQuickSizeCommandId(int number);
// The number n of "Size<n>", or 0 when the identifier is no such command.
int KxQuickSizeNumber(const std::wstring& commandId, int count);
