#pragma once
// The application object: the plug-in's entry into the host.
#include "Fwd.h"

namespace kxhost {

class Application : public Object {
 public:
  using Object::Object;

  kxhost::Document ActiveDocument() const;  // null without a document
  kxhost::Page ActivePage() const;
  kxhost::Layer ActiveLayer() const;  // the innermost edited container's contents, if any
  kxhost::Window ActiveWindow() const;
  kxhost::Shape ActiveSelection() const;
  void Refresh() const;
  VARIANT_BOOL Optimization() const;  // the batch-update switch
  void SetOptimization(VARIANT_BOOL on) const;
  kxhost::MainWindow MainWindow() const;
  LONG VersionMajor() const;
  LONG VersionMinor() const;

  kxhost::ShapeRange CreateShapeRange() const;
  kxhost::Curve CreateCurve(const kxhost::Document& document) const;
  kxhost::Color CreateColor(const std::wstring& name) const;
  kxhost::Color CreateCMYKColor(LONG c, LONG m, LONG y, LONG k) const;
  kxhost::SaveOptions CreateSaveOptions() const;
  kxhost::ImportOptions CreateImportOptions() const;

  void AddPluginCommand(const std::wstring& id, const std::wstring& caption, const std::wstring& secondText) const;
  void RemovePluginCommand(const std::wstring& id) const;

  kxhost::FrameWork FrameWork() const;
  kxhost::Workspaces Workspaces() const;
  kxhost::CommandBars CommandBars() const;
};

class MainWindow : public Object {
 public:
  using Object::Object;
  LONG Handle() const;  // 32-bit; may be negative, callers sign-extend
};

class Window : public Object {
 public:
  using Object::Object;
  kxhost::View ActiveView() const;
  void Refresh() const;
};

class View : public Object {
 public:
  using Object::Object;
  void ZoomToSelection() const;
};

}  // namespace kxhost
