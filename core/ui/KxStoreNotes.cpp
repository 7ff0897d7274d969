/*
 * Builds one warning line per store note, choosing its wording from the note's flags in a fixed
 * order, and joins all of a store's notes into one warning box.
 */
#include "KxStoreNotes.h"

#include "KxTextConvert.h"

#include <windows.h>

std::wstring KxStoreNoteText(const KxLocalConfig::SettingsFileNote& note, const KxStoreNoteWording& wording) {
  const std::wstring name = KxWideText(note.name), path = KxWideText(note.path), reason = KxWideText(note.reason);
  // An unread file is reported first; no other flag is looked at then.
  if (note.unread) return wording.failed + L": 无法读取配置文件“" + path + L"”: " + reason + L". " + wording.notSaved;
  const std::wstring aside = KxWideText(note.aside);
  // A damaged file that could not be set aside.
  if (!note.aside.empty() && !note.copied)
    return wording.failed + L": 配置文件“" + name + L"”已经损坏, 且无法另存为“" + path + L".damaged”: " + reason +
           L". " + wording.notSaved;
  if (!note.saved) {
    std::wstring text = wording.failed + L": 无法写入配置文件“" + path + L"”: " + reason + L". " + wording.notSaved;
    if (note.copied) text += L" 已经损坏的配置文件已另存为“" + aside + L"”.";
    return text;
  }
  // Reached only when the write succeeded; the line tells where the damaged file was set aside.
  return L"配置文件“" + name + L"”已经损坏, 已另存为“" + aside + L"”, " + wording.savedAnew + L".";
}

void KxTellStoreNotes(KxLocalConfig* config, HWND owner, const KxStoreNoteWording& wording) {
  if (!config) return;
  std::wstring text;
  for (const KxLocalConfig::SettingsFileNote& note : config->TakeSettingsNotes()) {
    if (!text.empty()) text += L"\n";
    text += KxStoreNoteText(note, wording);
  }
  if (!text.empty()) MessageBoxW(owner, text.c_str(), L"警告", MB_OK | MB_ICONWARNING);
}
