// Window classes and windows: creation, destruction, look-up and properties.
#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "Handles.h"
#include "Text.h"
#include "WindowTable.h"
#include "kxplatform/WinBase.h"

namespace kx::detail {
namespace {

// A registered class, shared through std::shared_ptr by every Window made from it; name keeps the
// spelling given at registration, while look-ups go through the lower-case key in Table::classes.
struct WindowClass {
  std::wstring name;
  WNDPROC proc = nullptr;
  UINT style = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HICON smallIcon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  // Set from which registration entry was used (RegisterClassExW gives true, RegisterClassExA
  // false); CreateImpl uses it to choose between the wide and the narrow CREATESTRUCT sent with
  // WM_NCCREATE and WM_CREATE.
  bool unicode = true;
  ATOM atom = 0;
};

// One live window, stored by value in Table::windows under its handle number; pointers to it stay
// usable until DestroyWindow erases the entry, and are only used while the table lock is held.
struct Window {
  std::shared_ptr<WindowClass> windowClass;
  std::wstring title;
  WNDPROC proc = nullptr;
  HWND parent = nullptr;       // child windows only
  HWND owner = nullptr;        // top-level windows only
  std::vector<HWND> children;  // first = most recently created
  DWORD style = 0;
  DWORD exStyle = 0;
  LONG_PTR userData = 0;
  LONG_PTR id = 0;
  HINSTANCE instance = nullptr;
  // Child rectangles are offset by the parent's left and top at creation, so rect is not relative
  // to the parent.
  RECT rect{};
  DWORD thread = 0;
  // Set on entry to DestroyWindow; such a window is skipped by FindImpl and by owner scans, and a
  // second DestroyWindow on it returns TRUE at once.
  bool destroying = false;
};

// The single table behind every window function; the mutex is recursive so a thread already
// holding it can call Find or WithWindow again.
struct Table {
  std::recursive_mutex mutex;
  std::map<std::wstring, std::shared_ptr<WindowClass>> classes;  // by lower-case name
  std::unordered_map<int32_t, Window> windows;
  std::vector<HWND> topLevel;  // first = most recently created
  // Each successful registration takes the next atom; atoms of unregistered classes are not handed
  // out again.
  ATOM nextAtom = 0xC000;
};

Table& table() {
  static Table* t = new Table;  // lives until the process ends
  return *t;
}

// Looks a handle up by its number; null for a null or unknown handle, with no error set.
Window* Find(HWND hwnd) {
  if (!hwnd) return nullptr;
  auto it = table().windows.find(NumberFromHandle(hwnd));
  return it == table().windows.end() ? nullptr : &it->second;
}

// A child's sibling list is its parent's children and a top-level window's is topLevel; null only
// when a child's parent entry is already gone.
std::vector<HWND>* SiblingsOf(const Window& w) {
  if (w.parent) {
    Window* p = Find(w.parent);
    return p ? &p->children : nullptr;
  }
  return &table().topLevel;
}

ATOM RegisterClassImpl(const std::wstring& name, WNDPROC proc, UINT style, HINSTANCE instance, HICON icon,
                       HICON smallIcon, HCURSOR cursor, HBRUSH background, bool unicode) {
  // Rejected before the lock is taken: a class needs a name and a procedure.
  if (name.empty() || !proc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::lock_guard<std::recursive_mutex> lock(table().mutex);
  // Keying on the lower-case name makes "Edit" and "EDIT" the same class, so the second
  // registration fails.
  std::wstring key = Lower(name);
  if (table().classes.count(key)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  auto c = std::make_shared<WindowClass>();
  c->name = name;
  c->proc = proc;
  c->style = style;
  c->instance = instance;
  c->icon = icon;
  c->smallIcon = smallIcon;
  c->cursor = cursor;
  c->background = background;
  c->unicode = unicode;
  c->atom = table().nextAtom++;
  table().classes[key] = c;
  return c->atom;
}

BOOL UnregisterClassImpl(const std::wstring& name) {
  std::lock_guard<std::recursive_mutex> lock(table().mutex);
  auto it = table().classes.find(Lower(name));
  if (it == table().classes.end()) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  // A class stays while any window of it exists, even one being destroyed.
  for (const auto& entry : table().windows) {
    if (entry.second.windowClass == it->second) {
      SetLastError(ERROR_CLASS_HAS_WINDOWS);
      return FALSE;
    }
  }
  table().classes.erase(it);
  return TRUE;
}

// A null criterion matches any window; given ones compare without regard to case, so L"" matches
// only an empty name or title.
bool Matches(const Window& w, const std::wstring* className, const std::wstring* title) {
  if (className && !EqualsIgnoreCase(w.windowClass->name, *className)) return false;
  if (title && !EqualsIgnoreCase(w.title, *title)) return false;
  return true;
}

// Walks the sibling list from newest to oldest, since creation inserts at the front, and returns
// the first live match.
HWND FindImpl(HWND parent, HWND after, const std::wstring* className, const std::wstring* title) {
  std::lock_guard<std::recursive_mutex> lock(table().mutex);
  const std::vector<HWND>* list = &table().topLevel;
  if (parent) {
    Window* p = Find(parent);
    if (!p) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    list = &p->children;
  }
  auto it = list->begin();
  // An `after` handle that is not in the list ends the search with null and sets no error; a found
  // one makes the search start just past it.
  if (after) {
    it = std::find(list->begin(), list->end(), after);
    if (it == list->end()) return nullptr;
    ++it;
  }
  for (; it != list->end(); ++it) {
    Window* w = Find(*it);
    if (w && !w->destroying && Matches(*w, className, title)) return *it;
  }
  return nullptr;
}

HWND CreateImpl(DWORD exStyle, const std::wstring& className, const std::wstring& title, DWORD style, int x, int y,
                int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  HWND hwnd = nullptr;
  bool unicode = true;
  // Called before the lock so the creating thread's queue is known before any message is sent to
  // the new window.
  AttachCurrentThreadQueue();
  {
    std::lock_guard<std::recursive_mutex> lock(table().mutex);
    auto cit = table().classes.find(Lower(className));
    if (cit == table().classes.end()) {
      SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
      return nullptr;
    }
    Window* p = Find(parent);
    // A WS_CHILD window must name an existing parent; with no parent at all the error is
    // ERROR_TLW_WITH_WSCHILD, with an unknown one ERROR_INVALID_WINDOW_HANDLE.
    if ((style & WS_CHILD) && !p) {
      SetLastError(parent ? ERROR_INVALID_WINDOW_HANDLE : ERROR_TLW_WITH_WSCHILD);
      return nullptr;
    }
    if (parent && !p) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    Window w;
    w.windowClass = cit->second;
    w.title = title;
    w.proc = cit->second->proc;
    w.style = style;
    w.exStyle = exStyle;
    w.instance = instance;
    w.thread = GetCurrentThreadId();
    // CW_USEDEFAULT becomes 0 for each of position and size, so a window created with all four
    // defaults starts as the empty rectangle {0,0,0,0}.
    int left = x == CW_USEDEFAULT ? 0 : x;
    int top = y == CW_USEDEFAULT ? 0 : y;
    int cx = width == CW_USEDEFAULT ? 0 : width;
    int cy = height == CW_USEDEFAULT ? 0 : height;
    // For a child, menu carries the control id and the position is moved by the parent's corner:
    // parent left 100, top 50 and child x 10, y 20, size 30 by 40 give rect {110, 70, 140, 110}.
    if (style & WS_CHILD) {
      w.parent = parent;
      w.id = reinterpret_cast<LONG_PTR>(menu);
      left += p->rect.left;
      top += p->rect.top;
    } else {
      // Without WS_CHILD the given parent becomes the owner, which DestroyWindow uses to destroy
      // owned windows first.
      w.owner = parent;
    }
    w.rect = RECT{left, top, left + cx, top + cy};
    unicode = cit->second->unicode;
    hwnd = HandleFromNumber<HWND>(NextHandleNumber());
    std::vector<HWND>* siblings = (style & WS_CHILD) ? &p->children : &table().topLevel;
    // Inserting at the front keeps the newest window first, which is the order FindImpl searches.
    siblings->insert(siblings->begin(), hwnd);
    table().windows.emplace(NumberFromHandle(hwnd), std::move(w));
  }

  // Both structures are built before any message is sent, and the narrow copies live until
  // CreateImpl returns, so the pointers in ca stay valid while the procedure runs.
  std::string narrowTitle = Narrow(title), narrowClass = Narrow(className);
  CREATESTRUCTW cw{param,         instance,          menu,   parent, height, width, y, x, static_cast<LONG>(style),
                   title.c_str(), className.c_str(), exStyle};
  CREATESTRUCTA ca{param,
                   instance,
                   menu,
                   parent,
                   height,
                   width,
                   y,
                   x,
                   static_cast<LONG>(style),
                   narrowTitle.c_str(),
                   narrowClass.c_str(),
                   exStyle};
  LPARAM createParam = unicode ? reinterpret_cast<LPARAM>(&cw) : reinterpret_cast<LPARAM>(&ca);
  // The lock is released by now, so the window procedure may call back into these functions; a
  // zero reply to WM_NCCREATE or -1 to WM_CREATE destroys the window and fails the creation.
  if (!SendMessageW(hwnd, WM_NCCREATE, 0, createParam)) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  if (SendMessageW(hwnd, WM_CREATE, 0, createParam) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  // The procedure may itself have destroyed the window while handling creation, so liveness is
  // checked again before the handle is returned.
  return IsWindow(hwnd) ? hwnd : nullptr;
}

// Runs f on the window while holding the table lock; for an unknown handle it sets
// ERROR_INVALID_WINDOW_HANDLE and returns a value-initialised result, i.e. 0, FALSE, false or
// null.
template <class F>
auto WithWindow(HWND hwnd, F f) -> decltype(f(std::declval<Window&>())) {
  std::lock_guard<std::recursive_mutex> lock(table().mutex);
  Window* w = Find(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return decltype(f(*w))();
  }
  return f(*w);
}

LONG_PTR GetLong(HWND hwnd, int index) {
  return WithWindow(hwnd, [&](Window& w) -> LONG_PTR {
    switch (index) {
      case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w.proc);
      case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w.instance);
      // A child answers with its parent and a top-level window with its owner, null when it has
      // none.
      case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w.parent ? w.parent : w.owner);
      case GWLP_ID: return w.id;
      case GWL_STYLE: return static_cast<LONG>(w.style);
      case GWL_EXSTYLE: return static_cast<LONG>(w.exStyle);
      case GWLP_USERDATA: return w.userData;
      default: SetLastError(ERROR_INVALID_PARAMETER); return 0;
    }
  });
}

LONG_PTR SetLong(HWND hwnd, int index, LONG_PTR value) {
  return WithWindow(hwnd, [&](Window& w) -> LONG_PTR {
    LONG_PTR old = 0;
    switch (index) {
      case GWLP_WNDPROC:
        old = reinterpret_cast<LONG_PTR>(w.proc);
        // A zero procedure is not stored, yet the old procedure is still returned.
        if (value) w.proc = reinterpret_cast<WNDPROC>(value);
        break;
      case GWLP_HINSTANCE:
        old = reinterpret_cast<LONG_PTR>(w.instance);
        w.instance = reinterpret_cast<HINSTANCE>(value);
        break;
      case GWLP_HWNDPARENT:
        // Sets the owner of a top-level window.
        old = reinterpret_cast<LONG_PTR>(w.parent ? w.parent : w.owner);
        // On a child this leaves parent and owner unchanged but still returns the parent.
        if (!w.parent) w.owner = reinterpret_cast<HWND>(value);
        break;
      case GWLP_ID:
        old = w.id;
        w.id = value;
        break;
      case GWL_STYLE:
        old = static_cast<LONG>(w.style);
        w.style = static_cast<DWORD>(value);
        break;
      case GWL_EXSTYLE:
        old = static_cast<LONG>(w.exStyle);
        w.exStyle = static_cast<DWORD>(value);
        break;
      case GWLP_USERDATA:
        old = w.userData;
        w.userData = value;
        break;
      default: SetLastError(ERROR_INVALID_PARAMETER); return 0;
    }
    // Clearing the last error lets a caller tell a stored value of 0 apart from a failure, which
    // also returns 0.
    SetLastError(ERROR_SUCCESS);
    return old;
  });
}

}  // namespace

// Copies the procedure out under the lock so a caller can invoke it after the lock is released.
bool WindowProcOf(HWND hwnd, WNDPROC* proc) {
  std::lock_guard<std::recursive_mutex> lock(table().mutex);
  Window* w = Find(hwnd);
  if (!w) return false;
  *proc = w->proc;
  return true;
}

DWORD WindowThreadOf(HWND hwnd) {
  std::lock_guard<std::recursive_mutex> lock(table().mutex);
  Window* w = Find(hwnd);
  return w ? w->thread : 0;
}

bool SetWindowTitle(HWND hwnd, const std::wstring& title) {
  return WithWindow(hwnd, [&](Window& w) {
    w.title = title;
    return true;
  });
}

bool GetWindowTitle(HWND hwnd, std::wstring* title) {
  return WithWindow(hwnd, [&](Window& w) {
    *title = w.title;
    return true;
  });
}

}  // namespace kx::detail

using namespace kx::detail;

extern "C" {

ATOM RegisterClassExW(const WNDCLASSEXW* wc) {
  if (!wc || !wc->lpszClassName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The trailing true marks a wide registration, so this class's windows get CREATESTRUCTW at
  // creation.
  return RegisterClassImpl(wc->lpszClassName, wc->lpfnWndProc, wc->style, wc->hInstance, wc->hIcon, wc->hIconSm,
                           wc->hCursor, wc->hbrBackground, true);
}

ATOM RegisterClassExA(const WNDCLASSEXA* wc) {
  if (!wc || !wc->lpszClassName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return RegisterClassImpl(Widen(wc->lpszClassName), wc->lpfnWndProc, wc->style, wc->hInstance, wc->hIcon, wc->hIconSm,
                           wc->hCursor, wc->hbrBackground, false);
}

// Classes are found by name alone, so the instance argument is ignored.
BOOL UnregisterClassW(LPCWSTR className, HINSTANCE) { return className ? UnregisterClassImpl(className) : FALSE; }
BOOL UnregisterClassA(LPCSTR className, HINSTANCE) { return className ? UnregisterClassImpl(Widen(className)) : FALSE; }

ULONG_PTR GetClassLongPtrW(HWND hwnd, int index) {
  return WithWindow(hwnd, [&](Window& w) -> ULONG_PTR {
    const WindowClass& c = *w.windowClass;
    switch (index) {
      case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(c.icon);
      // Like Windows, a class without a small icon answers with its icon.
      case GCLP_HICONSM: return reinterpret_cast<ULONG_PTR>(c.smallIcon ? c.smallIcon : c.icon);
      case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(c.cursor);
      case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(c.background);
      case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(c.proc);
      default: SetLastError(ERROR_INVALID_PARAMETER); return 0;
    }
  });
}
// Class values hold no text, so the narrow form gives the same answers as the wide one.
ULONG_PTR GetClassLongPtrA(HWND hwnd, int index) { return GetClassLongPtrW(hwnd, index); }

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  if (!className) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  // A null window name becomes an empty title.
  return CreateImpl(exStyle, className, windowName ? windowName : L"", style, x, y, width, height, parent, menu,
                    instance, param);
}

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  if (!className) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  return CreateImpl(exStyle, Widen(className), Widen(windowName), style, x, y, width, height, parent, menu, instance,
                    param);
}

BOOL DestroyWindow(HWND hwnd) {
  // Order of teardown: owned windows, then WM_DESTROY, then children, then WM_NCDESTROY, then
  // removal from the table; the lock is released around each message and each recursive call.
  std::vector<HWND> owned, children;
  {
    std::lock_guard<std::recursive_mutex> lock(table().mutex);
    Window* w = Find(hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    // Returning TRUE here lets procedures that call DestroyWindow again while being destroyed end
    // quietly instead of repeating the teardown.
    if (w->destroying) return TRUE;
    w->destroying = true;
    // Ownership is only recorded on top-level windows, so the whole table is scanned; windows
    // already being destroyed are left to their own call.
    for (auto& [number, other] : table().windows)
      if (other.owner == hwnd && !other.destroying) owned.push_back(HandleFromNumber<HWND>(number));
  }
  for (HWND o : owned) DestroyWindow(o);
  SendMessageW(hwnd, WM_DESTROY, 0, 0);
  {
    std::lock_guard<std::recursive_mutex> lock(table().mutex);
    // Copied because each recursive DestroyWindow erases the child from this very list.
    if (Window* w = Find(hwnd)) children = w->children;
  }
  for (HWND c : children) DestroyWindow(c);
  SendMessageW(hwnd, WM_NCDESTROY, 0, 0);
  std::lock_guard<std::recursive_mutex> lock(table().mutex);
  // The entry may already be gone if a handler removed it, so removal is done only if it is still
  // found.
  if (Window* w = Find(hwnd)) {
    if (std::vector<HWND>* siblings = SiblingsOf(*w))
      siblings->erase(std::remove(siblings->begin(), siblings->end(), hwnd), siblings->end());
    table().windows.erase(NumberFromHandle(hwnd));
  }
  return TRUE;
}

BOOL IsWindow(HWND hwnd) {
  std::lock_guard<std::recursive_mutex> lock(table().mutex);
  return Find(hwnd) != nullptr;
}

// Gives the parent of a child and the owner of a top-level window.
HWND GetParent(HWND hwnd) {
  return WithWindow(hwnd, [](Window& w) { return w.parent ? w.parent : w.owner; });
}

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
  return FindWindowExW(nullptr, nullptr, className, windowName);
}

HWND FindWindowA(LPCSTR className, LPCSTR windowName) { return FindWindowExA(nullptr, nullptr, className, windowName); }

HWND FindWindowExW(HWND parent, HWND childAfter, LPCWSTR className, LPCWSTR windowName) {
  // A null class or name is passed on as a null pointer, meaning "any", rather than as an empty
  // string, which would match only empty values.
  std::wstring c = className ? className : L"", t = windowName ? windowName : L"";
  return FindImpl(parent, childAfter, className ? &c : nullptr, windowName ? &t : nullptr);
}

HWND FindWindowExA(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName) {
  std::wstring c = Widen(className), t = Widen(windowName);
  return FindImpl(parent, childAfter, className ? &c : nullptr, windowName ? &t : nullptr);
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int maxCount) {
  std::wstring title;
  // An invalid handle still sends an empty string through CopyOut, so the buffer is handled as for
  // an empty title, and 0 is returned.
  if (!GetWindowTitle(hwnd, &title)) {
    CopyOut(std::wstring(), buffer, maxCount);
    return 0;
  }
  return CopyOut(title, buffer, maxCount);
}

int GetWindowTextA(HWND hwnd, LPSTR buffer, int maxCount) {
  std::wstring title;
  GetWindowTitle(hwnd, &title);
  return CopyOut(Narrow(title), buffer, maxCount);
}

// The length counts wide characters; 0 also for an invalid handle.
int GetWindowTextLengthW(HWND hwnd) {
  std::wstring title;
  return GetWindowTitle(hwnd, &title) ? static_cast<int>(title.size()) : 0;
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) { return SetWindowTitle(hwnd, text ? text : L"") ? TRUE : FALSE; }
BOOL SetWindowTextA(HWND hwnd, LPCSTR text) { return SetWindowTitle(hwnd, Widen(text)) ? TRUE : FALSE; }

int GetClassNameW(HWND hwnd, LPWSTR buffer, int maxCount) {
  return WithWindow(hwnd, [&](Window& w) { return CopyOut(w.windowClass->name, buffer, maxCount); });
}

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) { return GetLong(hwnd, index); }
LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) { return GetLong(hwnd, index); }
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) { return SetLong(hwnd, index, value); }
LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) { return SetLong(hwnd, index, value); }
LONG GetWindowLongW(HWND hwnd, int index) { return static_cast<LONG>(GetLong(hwnd, index)); }
LONG SetWindowLongW(HWND hwnd, int index, LONG value) { return static_cast<LONG>(SetLong(hwnd, index, value)); }

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  if (!rect) return FALSE;
  return WithWindow(hwnd, [&](Window& w) {
    *rect = w.rect;
    return TRUE;
  });
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  if (!rect) return FALSE;
  return WithWindow(hwnd, [&](Window& w) {
    *rect = RECT{0, 0, w.rect.right - w.rect.left, w.rect.bottom - w.rect.top};
    return TRUE;
  });
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL) {
  // The repaint flag is ignored, and SWP_NOZORDER makes the null insertAfter have no effect.
  return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER);
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  // Only the stored rectangle and style bits change; no message is sent and no sibling list is
  // reordered.
  return WithWindow(hwnd, [&](Window& w) {
    // Width and height are taken first so a move alone keeps the size: rect {10, 10, 110, 60} with
    // SWP_NOSIZE and x 50, y 0 becomes {50, 0, 150, 50}.
    LONG width = w.rect.right - w.rect.left, height = w.rect.bottom - w.rect.top;
    if (!(flags & SWP_NOMOVE)) w.rect.left = x, w.rect.top = y;
    if (!(flags & SWP_NOSIZE)) width = cx, height = cy;
    w.rect.right = w.rect.left + width;
    w.rect.bottom = w.rect.top + height;
    // Z-order here only sets or clears WS_EX_TOPMOST; other insertAfter handles change nothing.
    if (!(flags & SWP_NOZORDER)) {
      if (insertAfter == HWND_TOPMOST) w.exStyle |= WS_EX_TOPMOST;
      if (insertAfter == HWND_NOTOPMOST) w.exStyle &= ~static_cast<DWORD>(WS_EX_TOPMOST);
    }
    if (flags & SWP_SHOWWINDOW) w.style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW) w.style &= ~static_cast<DWORD>(WS_VISIBLE);
    return TRUE;
  });
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  bool wasDisabled = false, changed = false;
  bool valid = WithWindow(hwnd, [&](Window& w) {
    wasDisabled = (w.style & WS_DISABLED) != 0;
    // changed is true when the request flips the state: disabled and enabling, or enabled and
    // disabling.
    changed = wasDisabled == static_cast<bool>(enable);
    if (enable)
      w.style &= ~static_cast<DWORD>(WS_DISABLED);
    else
      w.style |= WS_DISABLED;
    return true;
  });
  if (!valid) return FALSE;
  // WM_ENABLE goes out only on a real change and after the lock is released; the return value is
  // the previous disabled state.
  if (changed) SendMessageW(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
  return WithWindow(hwnd, [](Window& w) { return (w.style & WS_DISABLED) ? FALSE : TRUE; });
}

BOOL ShowWindow(HWND hwnd, int cmdShow) {
  return WithWindow(hwnd, [&](Window& w) {
    BOOL wasVisible = (w.style & WS_VISIBLE) ? TRUE : FALSE;
    // Minimising and maximising clear the other size bit first, so a window is never both; restore
    // and normal commands clear both.
    const DWORD sizeBits = WS_MINIMIZE | WS_MAXIMIZE;
    switch (cmdShow) {
      case SW_HIDE: w.style &= ~static_cast<DWORD>(WS_VISIBLE); break;
      case SW_SHOWMINIMIZED:
      case SW_MINIMIZE:
      case SW_SHOWMINNOACTIVE: w.style = (w.style & ~sizeBits) | WS_MINIMIZE | WS_VISIBLE; break;
      case SW_SHOWMAXIMIZED: w.style = (w.style & ~sizeBits) | WS_MAXIMIZE | WS_VISIBLE; break;
      case SW_SHOWNORMAL:
      case SW_RESTORE:
      case SW_SHOWDEFAULT: w.style = (w.style & ~sizeBits) | WS_VISIBLE; break;
      // Any other command only makes the window visible, leaving its size state unchanged.
      default: w.style |= WS_VISIBLE; break;
    }
    // Gives the visibility before the change, not whether the command did anything.
    return wasVisible;
  });
}

BOOL IsWindowVisible(HWND hwnd) {
  return WithWindow(hwnd, [](Window& w) { return (w.style & WS_VISIBLE) ? TRUE : FALSE; });
}

BOOL IsIconic(HWND hwnd) {
  return WithWindow(hwnd, [](Window& w) { return (w.style & WS_MINIMIZE) ? TRUE : FALSE; });
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
  // A thread id of 0 marks an invalid handle, and then the process id is 0 as well; every live
  // window belongs to the current process.
  DWORD thread = WindowThreadOf(hwnd);
  if (processId) *processId = thread ? GetCurrentProcessId() : 0;
  return thread;
}

}  // extern "C"
