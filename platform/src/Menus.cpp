// Popup menus: a QMenu, or the scripted responder's choice.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QThread>

#include <map>
#include <mutex>
#include <vector>

#include "Handles.h"
#include "Responder.h"
#include "Text.h"
#include "kxplatform/WinUser.h"

namespace {

// One appended entry; separators keep empty text.
struct MenuItem {
  UINT flags;
  UINT_PTR id;
  std::wstring text;
};

std::mutex menuMutex;
// Maps menu handle numbers to their items. Entries are created empty by CreatePopupMenu and
// removed by DestroyMenu; the map itself is never freed.
std::map<int32_t, std::vector<MenuItem>>& menus() {
  static auto* m = new std::map<int32_t, std::vector<MenuItem>>;
  return *m;
}

// Copies the items so that callers work unlocked. TrackPopupMenu can then run a modal menu while
// other code appends to or destroys menus without waiting on menuMutex.
bool ItemsOf(HMENU menu, std::vector<MenuItem>* items) {
  std::lock_guard<std::mutex> lock(menuMutex);
  auto it = menus().find(kx::detail::NumberFromHandle(menu));
  if (it == menus().end()) return false;
  *items = it->second;
  return true;
}

// Separators, grayed, disabled and submenu items cannot be chosen.
bool Selectable(const MenuItem& item) { return !(item.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED | MF_POPUP)); }

// The scripted answer: an item id or an item's text; 0 dismisses.
UINT_PTR ScriptedChoice(const std::wstring& answer, const std::vector<MenuItem>& items, bool* valid) {
  *valid = true;
  // An empty answer or "0" dismisses validly. Otherwise the first selectable item whose decimal id
  // or exact text matches wins, and no match marks the answer invalid.
  if (answer.empty() || answer == L"0") return 0;
  for (auto& item : items) {
    if (!Selectable(item)) continue;
    if (std::to_wstring(item.id) == answer || item.text == answer) return item.id;
  }
  *valid = false;
  return 0;
}

UINT_PTR RealChoice(const std::vector<MenuItem>& items, UINT flags, int x, int y) {
  // Without a QApplication, or off its thread, no menu can be shown and the menu counts as
  // dismissed.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()) ||
      QThread::currentThread() != QCoreApplication::instance()->thread())
    return 0;
  QMenu menu;
  for (auto& item : items) {
    if (item.flags & MF_SEPARATOR) {
      menu.addSeparator();
      continue;
    }
    QAction* action = menu.addAction(QString::fromStdWString(item.text));
    action->setData(QVariant::fromValue<qulonglong>(item.id));
    action->setEnabled(Selectable(item));
    action->setCheckable(item.flags & MF_CHECKED);
    action->setChecked(item.flags & MF_CHECKED);
  }
  QSize size = menu.sizeHint();
  // The given point is the menu's right edge or centre when asked. For example, a 120-pixel-wide
  // menu at x = 500 starts at 380 right-aligned and 440 centred; y works the same way.
  if (flags & TPM_RIGHTALIGN)
    x -= size.width();
  else if (flags & TPM_CENTERALIGN)
    x -= size.width() / 2;
  if (flags & TPM_BOTTOMALIGN)
    y -= size.height();
  else if (flags & TPM_VCENTERALIGN)
    y -= size.height() / 2;
  QAction* chosen = menu.exec(QPoint(x, y));
  // A dismissed menu yields no action and so 0.
  return chosen ? static_cast<UINT_PTR>(chosen->data().toULongLong()) : 0;
}

}  // namespace

extern "C" {

HMENU CreatePopupMenu() {
  std::lock_guard<std::mutex> lock(menuMutex);
  HMENU menu = kx::detail::HandleFromNumber<HMENU>(kx::detail::NextHandleNumber());
  menus()[kx::detail::NumberFromHandle(menu)];
  return menu;
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCWSTR text) {
  std::lock_guard<std::mutex> lock(menuMutex);
  auto it = menus().find(kx::detail::NumberFromHandle(menu));
  if (it == menus().end()) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  it->second.push_back(MenuItem{flags, idNewItem, (text && !(flags & MF_SEPARATOR)) ? text : L""});
  return TRUE;
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCSTR text) {
  std::wstring wide = kx::detail::Widen(text);
  // A null text stays null rather than becoming an empty string.
  return AppendMenuW(menu, flags, idNewItem, text ? wide.c_str() : nullptr);
}

BOOL DestroyMenu(HMENU menu) {
  std::lock_guard<std::mutex> lock(menuMutex);
  if (!menus().erase(kx::detail::NumberFromHandle(menu))) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  return TRUE;
}

BOOL IsMenu(HMENU menu) {
  std::lock_guard<std::mutex> lock(menuMutex);
  return menus().count(kx::detail::NumberFromHandle(menu)) ? TRUE : FALSE;
}

int GetMenuItemCount(HMENU menu) {
  std::vector<MenuItem> items;
  // -1 marks an unknown menu.
  return ItemsOf(menu, &items) ? static_cast<int>(items.size()) : -1;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  std::vector<MenuItem> items;
  if (!ItemsOf(menu, &items)) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  if (!IsWindow(owner)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  kx::test::DialogRequest request;
  request.kind = kx::test::DialogKind::Menu;
  request.flags = flags;
  // The request lists the selectable items' texts, one per line, in menu order.
  for (auto& item : items) {
    if (!Selectable(item)) continue;
    if (!request.text.empty()) request.text += L"\n";
    request.text += item.text;
  }
  std::optional<kx::detail::ScriptedAnswer> scripted = kx::detail::TakeScriptedAnswer(request);
  UINT_PTR chosen;
  if (scripted) {
    bool valid = false;
    // An answer the script did not expect chooses nothing. The request counts as expected only
    // when the answer also matched an item.
    chosen = scripted->expected ? ScriptedChoice(scripted->answer, items, &valid) : 0;
    request.expected = scripted->expected && valid;
  } else {
    request.expected = true;
    chosen = RealChoice(items, flags, x, y);
  }
  request.result = static_cast<int>(chosen);
  request.answer = std::to_wstring(chosen);
  kx::detail::RecordRequest(request, scripted.has_value());
  // With TPM_RETURNCMD the chosen id is the result, 0 on dismissal. Otherwise a choice is posted
  // to the owner as WM_COMMAND with the id in the low word, unless TPM_NONOTIFY is set.
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  if (chosen && !(flags & TPM_NONOTIFY)) PostMessageW(owner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
  return TRUE;
}

}  // extern "C"
