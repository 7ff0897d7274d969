/*
 * Implements dockers, workspaces, command bars and their controls on lists held in the host core
 * rather than in any document. Reads go through query and writes through setting, each with an
 * operation name, an interface id and argument text. Workspace, CommandBar, Controls and Control
 * handles keep a bar or workspace name in their node's key, and a Control also keeps its 1-based
 * position in sub. Every call looks that name up again in c.core(), so it works on the current
 * contents of the lists. Docker ids are matched after GUID normalisation, while stored entries
 * keep the text they were added with.
 */
#include "kxhost/Frame.h"

#include "Call.h"
#include "kxhost/Iids.h"

#include <algorithm>

namespace kxhost {

using namespace detail;

namespace {

// Docker ids compare as GUIDs: case and braces do not matter.
std::wstring normalGuid(const std::wstring& text) {
  // Each wchar_t is narrowed to a char, which keeps the ASCII characters a GUID uses. Text that
  // does not parse is returned unchanged and so only matches exactly.
  std::string narrow(text.begin(), text.end());
  if (auto g = kx::ParseGuid(narrow)) return kx::GuidToWString(*g);
  return text;
}

standin::BarState& barOf(Ctx& c) {
  // Finds the bar named by the node's key. A missing bar is reported through c.fail with E_FAIL.
  for (auto& b : c.core().bars)
    if (b.name == c.node().key) return b;
  c.fail(E_FAIL);
}

}  // namespace

void FrameWork::ShowDocker(const std::wstring& guid) const {
  setting(node_, "FrameWork.ShowDocker", iid::FrameWork, guid, [&](Ctx& c) {
    auto& shown = c.core().dockersShown;
    std::wstring g = normalGuid(guid);
    // Adding an id already present in any spelling does nothing, so no two entries normalise
    // alike. The spelling passed in is what gets stored.
    for (const auto& s : shown)
      if (normalGuid(s) == g) return;
    shown.push_back(guid);
  });
}

void FrameWork::HideDocker(const std::wstring& guid) const {
  setting(node_, "FrameWork.HideDocker", iid::FrameWork, guid, [&](Ctx& c) {
    auto& shown = c.core().dockersShown;
    std::wstring g = normalGuid(guid);
    // Removes every entry that normalises to the same id, so a braced upper-case id also removes
    // the same id written in lower case without braces.
    shown.erase(std::remove_if(shown.begin(), shown.end(), [&](const std::wstring& s) { return normalGuid(s) == g; }),
                shown.end());
  });
}

VARIANT_BOOL FrameWork::IsDockerVisible(const std::wstring& guid) const {
  return query(node_, "FrameWork.IsDockerVisible", iid::FrameWork, guid, [&](Ctx& c) {
    std::wstring g = normalGuid(guid);
    for (const auto& s : c.core().dockersShown)
      if (normalGuid(s) == g) return VARIANT_TRUE;
    return VARIANT_FALSE;
  });
}

Workspace Workspaces::Item(const std::wstring& name) const {
  return query(node_, "Workspaces.Item", iid::Workspaces, quoted(name), [&](Ctx& c) {
    for (const auto& w : c.core().workspaces)
      if (w.name == name) {
        // The handle records only the name; Active and Activate search the list by it on each
        // call.
        auto n = makeNode(c.node().core, Role::Workspace);
        n->key = name;
        return Workspace(n);
      }
    // An unknown name gives an empty handle, not an error.
    return Workspace();
  });
}

std::wstring Workspace::Name() const {
  return query(node_, "Workspace.Name", iid::Workspace, L"", [&](Ctx& c) { return c.node().key; });
}

VARIANT_BOOL Workspace::Active() const {
  return query(node_, "Workspace.Active", iid::Workspace, L"", [&](Ctx& c) {
    for (const auto& w : c.core().workspaces)
      if (w.name == c.node().key) return toVB(w.active);
    // A name no longer in the list reads as inactive.
    return VARIANT_FALSE;
  });
}

void Workspace::Activate() const {
  setting(node_, "Workspace.Activate", iid::Workspace, L"", [&](Ctx& c) {
    ++c.core().counters.workspaceActivations;
    // Leaves the named workspace as the only active one. The activation is counted even when no
    // workspace has that name, and in that case none is left active.
    for (auto& w : c.core().workspaces) w.active = w.name == c.node().key;
  });
}

CommandBar CommandBars::Item(const std::wstring& name) const {
  return query(node_, "CommandBars.Item", iid::CommandBars, quoted(name), [&](Ctx& c) {
    for (const auto& b : c.core().bars)
      if (b.name == name) {
        auto n = makeNode(c.node().core, Role::CommandBar);
        n->key = name;
        return CommandBar(n);
      }
    // An unknown bar name gives an empty handle, not an error.
    return CommandBar();
  });
}

std::wstring CommandBar::Name() const {
  return query(node_, "CommandBar.Name", iid::CommandBar, L"", [&](Ctx& c) { return c.node().key; });
}

VARIANT_BOOL CommandBar::Visible() const {
  return query(node_, "CommandBar.Visible", iid::CommandBar, L"", [&](Ctx& c) { return toVB(barOf(c).visible); });
}

void CommandBar::SetVisible(VARIANT_BOOL visible) const {
  // Any nonzero VARIANT_BOOL counts as visible, not just VARIANT_TRUE.
  setting(node_, "CommandBar.Visible=", iid::CommandBar, vb(visible), [&](Ctx& c) { barOf(c).visible = visible != 0; });
}

void CommandBar::NoArgCall() const {
  setting(node_, "CommandBar.NoArgCall", iid::CommandBar, L"", [&](Ctx& c) {
    // Records the quoted bar name through note, then counts the call both in the total and per bar
    // name.
    c.note(L"\"" + c.node().key + L"\"");
    ++c.core().counters.commandBarCalls;
    ++c.core().counters.commandBarCallsByBar[c.node().key];
  });
}

kxhost::Controls CommandBar::Controls() const {
  return query(node_, "CommandBar.Controls", iid::CommandBar, L"", [&](Ctx& c) {
    auto n = makeNode(c.node().core, Role::Controls);
    // Controls carries the bar's name so its own calls find the same bar.
    n->key = c.node().key;
    return kxhost::Controls(n);
  });
}

LONG Controls::Count() const {
  return query(node_, "Controls.Count", iid::Controls, L"",
               [&](Ctx& c) { return static_cast<LONG>(barOf(c).controls.size()); });
}

Control Controls::Item(LONG index) const {
  return query(node_, "Controls.Item", iid::Controls, num(index), [&](Ctx& c) {
    // Positions are 1-based: with 3 controls, 1 to 3 are accepted.
    c.require(index >= 1 && index <= static_cast<LONG>(barOf(c).controls.size()), DISP_E_BADINDEX);
    // No document is attached; the position goes into sub and the bar name into key.
    auto n = makeNode(c.node().core, Role::Control, nullptr, 0, index);
    n->key = c.node().key;
    return Control(n);
  });
}

Control Controls::AddCustomButton(const std::wstring& categoryGuid, const std::wstring& commandId, LONG pos) const {
  return setting(node_, "Controls.AddCustomButton", iid::Controls,
                 joinArgs({categoryGuid, quoted(commandId), num(pos)}), [&](Ctx& c) {
                   auto& controls = barOf(c).controls;
                   // pos may be one past the end to append: with 3 controls, 1 to 4 are valid and
                   // 4 inserts last. The new control has an empty caption and second text.
                   c.require(pos >= 1 && pos <= static_cast<LONG>(controls.size()) + 1, DISP_E_BADINDEX);
                   controls.insert(controls.begin() + (pos - 1), standin::ControlConfig{commandId, L"", L""});
                   // The handle names a position, not the control itself, so a later insert before
                   // it shifts which control it reaches.
                   auto n = makeNode(c.node().core, Role::Control, nullptr, 0, pos);
                   n->key = c.node().key;
                   return Control(n);
                 });
}

namespace {
// Converts the 1-based position in sub into a vector index.
standin::ControlConfig& controlOf(Ctx& c) { return barOf(c).controls[static_cast<size_t>(c.node().sub - 1)]; }
}  // namespace

std::wstring Control::CommandID() const {
  return query(node_, "Control.CommandID", iid::Control, L"", [&](Ctx& c) { return controlOf(c).commandId; });
}

std::wstring Control::Caption() const {
  return query(node_, "Control.Caption", iid::Control, L"", [&](Ctx& c) { return controlOf(c).caption; });
}

void Control::SetCaption(const std::wstring& caption) const {
  setting(node_, "Control.Caption=", iid::Control, quoted(caption), [&](Ctx& c) { controlOf(c).caption = caption; });
}

std::wstring Control::SecondText() const {
  return query(node_, "Control.SecondText", iid::Control, L"", [&](Ctx& c) { return controlOf(c).secondText; });
}

void Control::SetSecondText(const std::wstring& text) const {
  setting(node_, "Control.SecondText=", iid::Control, quoted(text), [&](Ctx& c) { controlOf(c).secondText = text; });
}

}  // namespace kxhost
