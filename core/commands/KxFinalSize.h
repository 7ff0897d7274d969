#pragma once
// The finished size of the artwork on the active page: the size of the
// largest shape by area whose area exceeds the start values' product,
// converted to millimetres. Without a document both values stay as given.
class KxCommandContext;

void ComputeFinalSize(const KxCommandContext& context, double& width, double& height);
