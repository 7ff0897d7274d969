/*
 * Implements the Application, MainWindow, Window and View calls. Each call goes through query,
 * which returns a value, or setting, which does not, given the node, the call's name, the
 * interface id, the argument text and a lambda run with a Ctx that reaches the core state. Objects
 * handed out are new nodes from makeNode, carrying a role and, for document objects, the document.
 * isAlive later judges whether they still hold. Refresh and ZoomToSelection only count their calls
 * in the core's counters.
 */
#include "kxhost/Application.h"

#include "Alive.h"
#include "Call.h"
#include "kxhost/KxHost.h"

namespace kxhost {

using namespace detail;

namespace {

// Null when no document is active; the callers then return empty objects, not errors.
std::shared_ptr<DocState> activeDoc(Ctx& c) { return c.core().active; }

// While a container is being edited (editStack not empty), the innermost one, the last entry,
// supplies the active layer. Otherwise the active layer of the active page is used.
Layer activeLayerOf(Ctx& c, const std::shared_ptr<DocState>& doc) {
  Content& content = doc->content;
  if (!content.editStack.empty())
    return Layer(makeNode(c.node().core, Role::ContentsLayer, doc, content.editStack.back()));
  PageData& page = activePage(content);
  return Layer(makeNode(c.node().core, Role::Layer, doc, page.activeLayer));
}

}  // namespace

Document Application::ActiveDocument() const {
  return query(node_, "Application.ActiveDocument", iid::Application, L"", [&](Ctx& c) {
    auto doc = activeDoc(c);
    return doc ? Document(makeNode(c.node().core, Role::Document, doc)) : Document();
  });
}

Page Application::ActivePage() const {
  return query(node_, "Application.ActivePage", iid::Application, L"", [&](Ctx& c) {
    auto doc = activeDoc(c);
    if (!doc) return Page();
    // The node keeps this page's id, so it goes on naming the same page after another page becomes
    // active.
    return Page(makeNode(c.node().core, Role::Page, doc, activePage(doc->content).id));
  });
}

Layer Application::ActiveLayer() const {
  return query(node_, "Application.ActiveLayer", iid::Application, L"", [&](Ctx& c) {
    auto doc = activeDoc(c);
    return doc ? activeLayerOf(c, doc) : Layer();
  });
}

Window Application::ActiveWindow() const {
  return query(node_, "Application.ActiveWindow", iid::Application, L"", [&](Ctx& c) {
    auto doc = activeDoc(c);
    return doc ? Window(makeNode(c.node().core, Role::Window, doc)) : Window();
  });
}

Shape Application::ActiveSelection() const {
  return query(node_, "Application.ActiveSelection", iid::Application, L"", [&](Ctx& c) {
    auto doc = activeDoc(c);
    // The selection node carries only the document, no list of shapes.
    return doc ? Shape(makeNode(c.node().core, Role::SelectionShape, doc)) : Shape();
  });
}

void Application::Refresh() const {
  // Only counts the call; nothing is redrawn.
  setting(node_, "Application.Refresh", iid::Application, L"",
          [&](Ctx& c) { ++c.core().counters.applicationRefreshes; });
}

VARIANT_BOOL Application::Optimization() const {
  return query(node_, "Application.Optimization", iid::Application, L"",
               [&](Ctx& c) { return toVB(c.core().optimization); });
}

void Application::SetOptimization(VARIANT_BOOL on) const {
  setting(node_, "Application.Optimization=", iid::Application, vb(on), [&](Ctx& c) {
    auto& k = c.core().counters;
    ++k.optimizationSets;
    // Any nonzero value counts as on, so VARIANT_TRUE (-1) and 1 both land here.
    ++(on ? k.optimizationOnSets : k.optimizationOffSets);
    c.core().optimization = on != 0;
  });
}

kxhost::MainWindow Application::MainWindow() const {
  return query(node_, "Application.MainWindow", iid::Application, L"",
               [&](Ctx& c) { return kxhost::MainWindow(makeNode(c.node().core, Role::MainWindow)); });
}

LONG Application::VersionMajor() const {
  return query(node_, "Application.VersionMajor", iid::Application, L"",
               [&](Ctx& c) { return c.core().config.versionMajor; });
}

LONG Application::VersionMinor() const {
  return query(node_, "Application.VersionMinor", iid::Application, L"",
               [&](Ctx& c) { return c.core().config.versionMinor; });
}

ShapeRange Application::CreateShapeRange() const {
  return query(node_, "Application.CreateShapeRange", iid::Application, L"", [&](Ctx& c) {
    auto n = makeNode(c.node().core, Role::ShapeRange);
    // Each range starts empty and is held by its own node.
    n->range = std::make_shared<std::vector<ShapeRef>>();
    return ShapeRange(n);
  });
}

kxhost::Curve Application::CreateCurve(const Document& document) const {
  return query(node_, "Application.CreateCurve", iid::Application, L"", [&](Ctx& c) {
    // A null document gives E_POINTER and a closed one E_FAIL; the null test must come first,
    // because isAlive dereferences the node.
    c.require(static_cast<bool>(document), E_POINTER);
    c.require(isAlive(*document.node()), E_FAIL);
    auto n = makeNode(c.node().core, Role::Curve, document.node()->doc);
    // The node holds its paths, so isAlive treats this Curve as alive without any shape.
    n->curve = std::make_shared<std::vector<model::Path>>();
    return kxhost::Curve(n);
  });
}

Color Application::CreateColor(const std::wstring& name) const {
  return query(node_, "Application.CreateColor", iid::Application, quoted(name), [&](Ctx& c) {
    auto n = makeNode(c.node().core, Role::Color);
    // Only the name is set; every other field keeps its default.
    n->colour = std::make_shared<model::Colour>();
    n->colour->name = name;
    return Color(n);
  });
}

Color Application::CreateCMYKColor(LONG cy, LONG m, LONG y, LONG k) const {
  return query(
      node_, "Application.CreateCMYKColor", iid::Application, joinArgs({num(cy), num(m), num(y), num(k)}), [&](Ctx& c) {
        // Each component must lie in 0..100; a value of 101 gives E_INVALIDARG before any node is
        // made.
        for (LONG v : {cy, m, y, k}) c.require(v >= 0 && v <= 100, E_INVALIDARG);
        auto n = makeNode(c.node().core, Role::Color);
        n->colour = std::make_shared<model::Colour>();
        // Only cmyk is set; the colour's model keeps its default value.
        n->colour->cmyk = {static_cast<int>(cy), static_cast<int>(m), static_cast<int>(y), static_cast<int>(k)};
        return Color(n);
      });
}

SaveOptions Application::CreateSaveOptions() const {
  return query(node_, "Application.CreateSaveOptions", iid::Application, L"", [&](Ctx& c) {
    auto n = makeNode(c.node().core, Role::SaveOptions);
    n->options = std::make_shared<OptionsData>();
    return SaveOptions(n);
  });
}

ImportOptions Application::CreateImportOptions() const {
  return query(node_, "Application.CreateImportOptions", iid::Application, L"", [&](Ctx& c) {
    auto n = makeNode(c.node().core, Role::ImportOptions);
    n->options = std::make_shared<OptionsData>();
    return ImportOptions(n);
  });
}

void Application::AddPluginCommand(const std::wstring& id, const std::wstring& caption,
                                   const std::wstring& secondText) const {
  setting(node_, "Application.AddPluginCommand", iid::Application,
          joinArgs({quoted(id), quoted(caption), quoted(secondText)}), [&](Ctx& c) {
            auto& cmds = c.core().pluginCommands;
            // Counts every call, replacements included.
            ++c.core().counters.pluginCommandsRegistered;
            // An existing id is replaced in place and keeps its position in the list.
            for (auto& cmd : cmds)
              if (cmd.id == id) {
                cmd = standin::PluginCommand{id, caption, secondText};
                return;
              }
            cmds.push_back(standin::PluginCommand{id, caption, secondText});
          });
}

void Application::RemovePluginCommand(const std::wstring& id) const {
  setting(node_, "Application.RemovePluginCommand", iid::Application, quoted(id), [&](Ctx& c) {
    auto& cmds = c.core().pluginCommands;
    // Removes the first match; an unknown id is ignored without error.
    for (auto it = cmds.begin(); it != cmds.end(); ++it)
      if (it->id == id) {
        cmds.erase(it);
        return;
      }
  });
}

kxhost::FrameWork Application::FrameWork() const {
  return query(node_, "Application.FrameWork", iid::Application, L"",
               [&](Ctx& c) { return kxhost::FrameWork(makeNode(c.node().core, Role::FrameWork)); });
}

kxhost::Workspaces Application::Workspaces() const {
  return query(node_, "Application.Workspaces", iid::Application, L"",
               [&](Ctx& c) { return kxhost::Workspaces(makeNode(c.node().core, Role::Workspaces)); });
}

kxhost::CommandBars Application::CommandBars() const {
  return query(node_, "Application.CommandBars", iid::Application, L"",
               [&](Ctx& c) { return kxhost::CommandBars(makeNode(c.node().core, Role::CommandBars)); });
}

LONG MainWindow::Handle() const {
  return query(node_, "MainWindow.Handle", iid::MainWindow, L"",
               [&](Ctx& c) { return c.core().config.mainWindowHandle; });
}

View Window::ActiveView() const {
  // The view node carries the window's document.
  return query(node_, "Window.ActiveView", iid::Window, L"",
               [&](Ctx& c) { return View(makeNode(c.node().core, Role::View, c.docPtr())); });
}

void Window::Refresh() const {
  setting(node_, "Window.Refresh", iid::Window, L"", [&](Ctx& c) { ++c.core().counters.windowRefreshes; });
}

void View::ZoomToSelection() const {
  setting(node_, "View.ZoomToSelection", iid::View, L"", [&](Ctx& c) { ++c.core().counters.zoomToSelection; });
}

}  // namespace kxhost
