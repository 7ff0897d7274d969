#pragma once
// The service's texts that are shown to the user as they came (a refusal's
// "Message", the update's notes and version) are cut to a readable length:
// a box or label laying out a megabyte of text blocks the interface.
#include "KxIText.h"

#include <json/value.h>

#include <string>

namespace KxI {

// Real messages are a line or two, the update's notes a few lines; this
// many characters is far above them and still quick to lay out.
constexpr size_t kMaxShownChars = 2000;

// text (ANSI code page) cut after kMaxShownChars whole characters, "…"
// marking the cut; a shorter text as it is.
std::string KxShownText(const std::string& text);

// The text member name of in, read as every text member is (absent, null or
// compound: null), then cut as above.
void ReadShownText(KxIText& target, const Json::Value* in, const char* name);

}  // namespace KxI
