#pragma once
// The user's view of what a local store writer met (KxLocalConfig's notes):
// which file, why it was not saved, and what of the user's change was lost.

#include "KxLocalConfig.h"

#include <kxplatform/WinTypes.h>

#include <string>

// How one kind of change is named in its message.
struct KxStoreNoteWording {
  std::wstring failed;    // the message's start, "保存设置失败"
  std::wstring notSaved;  // what was lost, "选项和快捷尺寸未保存."
  // What the new file holds after a damaged one was set aside: the change
  // itself, "设置已保存到新的配置文件", or for a removal what became of it,
  // "新的配置文件不再记住此账号".
  std::wstring savedAnew;
};

// What the new file holds after an account was forgotten (a logout, or a
// login without "记住我") in place of a damaged store.
inline constexpr wchar_t kForgottenAnew[] = L"新的配置文件不再记住此账号";

// One line for one note.
std::wstring KxStoreNoteText(const KxLocalConfig::SettingsFileNote& note, const KxStoreNoteWording& wording);

// Takes the store's notes and tells them in one warning box on owner; says
// nothing when there are none.
void KxTellStoreNotes(KxLocalConfig* config, HWND owner, const KxStoreNoteWording& wording);
