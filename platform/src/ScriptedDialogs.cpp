// The scripted responder: expectations, record, failures, environment form.
#include "kxplatform/ScriptedDialogs.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <mutex>

#include "Responder.h"
#include "Text.h"
#include "kxplatform/WinUser.h"

namespace kx::detail {
namespace {

// The one process-wide responder state, shared by a ScriptedDialogs object and the environment
// script; the object's constructor and destructor both replace it with a fresh one.
struct ResponderState {
  bool installed = false;  // a ScriptedDialogs object lives
  // Ensures the script file is read at most once for each fresh state.
  bool environmentLoaded = false;
  bool environmentScript = false;  // KX_MSGBOX_SCRIPT is in force
  std::deque<kx::test::DialogExpectation> expectations;
  std::vector<kx::test::DialogRequest> requests;
  std::vector<std::wstring> failures;
  std::function<void(const std::wstring&)> onFailure;
};

std::recursive_mutex& stateMutex() {
  // Allocated and never deleted, like the state it guards.
  static auto* m = new std::recursive_mutex;
  return *m;
}
ResponderState& state() {
  static auto* s = new ResponderState;
  return *s;
}

const wchar_t* KindName(kx::test::DialogKind kind) {
  switch (kind) {
    case kx::test::DialogKind::MessageBox: return L"MessageBox";
    case kx::test::DialogKind::FileDialog: return L"FileDialog";
    case kx::test::DialogKind::Menu: return L"Menu";
  }
  return L"?";
}

std::wstring Trim(const std::wstring& s) {
  // Trims spaces, tabs, CR and LF from both ends; a string of only these becomes empty.
  size_t b = s.find_first_not_of(L" \t\r\n"), e = s.find_last_not_of(L" \t\r\n");
  return b == std::wstring::npos ? std::wstring() : s.substr(b, e - b + 1);
}

// "answer|caption|text"; the kind follows from the answer's form when used.
void LoadEnvironmentScript() {
  // Reached only through Scripted() from TakeScriptedAnswer, which holds stateMutex.
  ResponderState& s = state();
  if (s.environmentLoaded) return;
  s.environmentLoaded = true;
  const char* path = std::getenv("KX_MSGBOX_SCRIPT");
  if (!path || !*path) return;
  // Scripted mode is set before the file is opened, so an unreadable file still gives scripted
  // mode with no expectations, and every request then comes back with expected false.
  s.environmentScript = true;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    std::wstring w = Widen(line);
    // Blank lines and lines starting with '#' are skipped.
    if (Trim(w).empty() || Trim(w)[0] == L'#') continue;
    kx::test::DialogExpectation e;
    // "yes|Save|Discard" gives answer "yes", caption "Save" and text "Discard"; a bare "no" leaves
    // caption and text empty, so it matches any request.
    size_t a = w.find(L'|');
    e.answer = Trim(w.substr(0, a));
    if (a != std::wstring::npos) {
      size_t b = w.find(L'|', a + 1);
      // Caption and text are not trimmed, so blanks around the bars become part of the substring
      // match.
      e.caption = w.substr(a + 1, b == std::wstring::npos ? std::wstring::npos : b - a - 1);
      if (b != std::wstring::npos) e.text = w.substr(b + 1);
      while (!e.text.empty() && (e.text.back() == L'\r' || e.text.back() == L'\n')) e.text.pop_back();
    }
    e.kind = kx::test::DialogKind::MessageBox;  // matched on any kind, see Matches
    s.expectations.push_back(e);
  }
}

bool Scripted() {
  ResponderState& s = state();
  // A live ScriptedDialogs object takes precedence over the environment script.
  if (s.installed) return true;
  LoadEnvironmentScript();
  return s.environmentScript;
}

// An empty caption or text matches anything; otherwise the expectation's text must appear in the
// request's as a substring, with case counting.
bool Matches(const kx::test::DialogExpectation& e, const kx::test::DialogRequest& r, bool anyKind) {
  if (!anyKind && e.kind != r.kind) return false;
  if (!e.caption.empty() && r.caption.find(e.caption) == std::wstring::npos) return false;
  if (!e.text.empty() && r.text.find(e.text) == std::wstring::npos) return false;
  return true;
}

void AddFailure(const std::wstring& failure) {
  // The handler is copied under the lock and called after the lock is released, so it runs without
  // holding the state lock.
  std::function<void(const std::wstring&)> handler;
  {
    std::lock_guard<std::recursive_mutex> lock(stateMutex());
    state().failures.push_back(failure);
    handler = state().onFailure;
  }
  if (handler)
    handler(failure);
  else
    std::fprintf(stderr, "kxplatform: %s\n", Narrow(failure).c_str());
}

}  // namespace

std::optional<ScriptedAnswer> TakeScriptedAnswer(const kx::test::DialogRequest& request) {
  std::lock_guard<std::recursive_mutex> lock(stateMutex());
  if (!Scripted()) return std::nullopt;
  ResponderState& s = state();
  ScriptedAnswer answer;
  // Only the front expectation is tried, so order matters: a request that misses it leaves it
  // queued and is answered as unexpected; the kind is ignored for the environment script.
  if (!s.expectations.empty() && Matches(s.expectations.front(), request, !s.installed)) {
    answer.expected = true;
    answer.answer = s.expectations.front().answer;
    s.expectations.pop_front();
  }
  // In scripted mode a value is always returned; an unexpected request gets an empty answer.
  return answer;
}

void RecordRequest(const kx::test::DialogRequest& request, bool scripted) {
  {
    std::lock_guard<std::recursive_mutex> lock(stateMutex());
    // Requests are kept in memory only while a ScriptedDialogs object lives; under the environment
    // script they reach only the log.
    if (state().installed) state().requests.push_back(request);
    if (const char* log = std::getenv("KX_MSGBOX_LOG"); log && *log) {
      // One line appended to the log the test run names; lines from several
      // processes must all land, so it grows in place and is never replaced.
      std::ofstream out(log, std::ios::app | std::ios::binary);
      // Tabs and line breaks become spaces, so each request stays one tab-separated line.
      auto oneLine = [](std::wstring t) {
        for (wchar_t& c : t)
          if (c == L'\n' || c == L'\r' || c == L'\t') c = L' ';
        return Narrow(t);
      };
      out << Narrow(KindName(request.kind)) << '\t' << oneLine(request.caption) << '\t' << oneLine(request.text) << '\t'
          << oneLine(request.answer) << (scripted && !request.expected ? "\tUNEXPECTED" : "") << '\n';
    }
  }
  // The failure is added after the lock block ends; AddFailure takes the lock itself.
  if (scripted && !request.expected)
    AddFailure(std::wstring(L"unexpected ") + KindName(request.kind) + L" \"" + request.caption + L"\": \"" +
               request.text + L"\" answered " + request.answer);
}

void ReportFailure(const std::wstring& failure) { AddFailure(failure); }

int ParseMessageBoxAnswer(const std::wstring& answer) {
  std::wstring a = Lower(Trim(answer));
  static const std::pair<const wchar_t*, int> names[] = {
      {L"ok", IDOK},         {L"cancel", IDCANCEL}, {L"abort", IDABORT}, {L"retry", IDRETRY},
      {L"ignore", IDIGNORE}, {L"yes", IDYES},       {L"no", IDNO}};
  for (auto& [name, id] : names)
    if (a == name) return id;
  // The digits 1 to 7 stand for the IDOK to IDNO values directly, so "6" gives IDYES.
  if (a.size() == 1 && a[0] >= L'1' && a[0] <= L'7') return a[0] - L'0';
  return 0;
}

std::wstring MessageBoxAnswerName(int id) {
  switch (id) {
    case IDOK: return L"OK";
    case IDCANCEL: return L"CANCEL";
    case IDABORT: return L"ABORT";
    case IDRETRY: return L"RETRY";
    case IDIGNORE: return L"IGNORE";
    case IDYES: return L"YES";
    case IDNO: return L"NO";
    // An unknown id is written as its number, e.g. 11 gives "11".
    default: return std::to_wstring(id);
  }
}

bool MessageBoxOffers(unsigned type, int id) {
  // Only the button-set bits count; icon and default-button flags are masked off.
  switch (type & MB_TYPEMASK) {
    case MB_OK: return id == IDOK;
    case MB_OKCANCEL: return id == IDOK || id == IDCANCEL;
    case MB_ABORTRETRYIGNORE: return id == IDABORT || id == IDRETRY || id == IDIGNORE;
    case MB_YESNOCANCEL: return id == IDYES || id == IDNO || id == IDCANCEL;
    case MB_YESNO: return id == IDYES || id == IDNO;
    case MB_RETRYCANCEL: return id == IDRETRY || id == IDCANCEL;
    default: return false;
  }
}

int SafeMessageBoxAnswer(unsigned type) {
  switch (type & MB_TYPEMASK) {
    // Picks the answer that declines: No, Cancel or Abort; MB_OK and unknown sets give OK.
    case MB_YESNO: return IDNO;
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL: return IDCANCEL;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    default: return IDOK;
  }
}

}  // namespace kx::detail

namespace kx::test {

using detail::state;
using detail::stateMutex;

ScriptedDialogs::ScriptedDialogs() {
  std::lock_guard<std::recursive_mutex> lock(stateMutex());
  // Expectations, requests and failures left by an earlier object or by the environment script are
  // dropped.
  state() = detail::ResponderState{};
  state().installed = true;
  state().environmentLoaded = true;  // a test's script replaces the environment's
}

ScriptedDialogs::~ScriptedDialogs() {
  std::lock_guard<std::recursive_mutex> lock(stateMutex());
  // The fresh state has environmentLoaded false, so a later request reads KX_MSGBOX_SCRIPT again.
  state() = detail::ResponderState{};
}

void ScriptedDialogs::ExpectMessageBox(const std::wstring& caption, const std::wstring& text, int answer) {
  // The answer is stored by its name, e.g. IDYES as "YES", which ParseMessageBoxAnswer reads back.
  Expect({DialogKind::MessageBox, caption, text, detail::MessageBoxAnswerName(answer)});
}

void ScriptedDialogs::ExpectFileDialog(const std::wstring& caption, const std::wstring& chosenPath) {
  Expect({DialogKind::FileDialog, caption, L"", chosenPath});
}

void ScriptedDialogs::ExpectMenu(int itemId) { Expect({DialogKind::Menu, L"", L"", std::to_wstring(itemId)}); }

void ScriptedDialogs::Expect(const DialogExpectation& expectation) {
  std::lock_guard<std::recursive_mutex> lock(stateMutex());
  // Queued behind earlier expectations; they are taken strictly in order.
  state().expectations.push_back(expectation);
}

std::vector<DialogRequest> ScriptedDialogs::Requests() const {
  std::lock_guard<std::recursive_mutex> lock(stateMutex());
  return state().requests;
}

std::vector<std::wstring> ScriptedDialogs::Failures() const {
  std::lock_guard<std::recursive_mutex> lock(stateMutex());
  return state().failures;
}

// A nonzero count means some expected dialogs never appeared.
size_t ScriptedDialogs::PendingExpectations() const {
  std::lock_guard<std::recursive_mutex> lock(stateMutex());
  return state().expectations.size();
}

// While set, the handler receives failures in place of the stderr line; failures are still
// recorded in the list.
void ScriptedDialogs::OnFailure(std::function<void(const std::wstring&)> handler) {
  std::lock_guard<std::recursive_mutex> lock(stateMutex());
  state().onFailure = std::move(handler);
}

}  // namespace kx::test
