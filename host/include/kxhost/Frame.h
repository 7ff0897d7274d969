#pragma once
// The host's frame: dockers, workspaces and command bars. Records only.
#include "Fwd.h"

namespace kxhost {

class FrameWork : public Object {
 public:
  using Object::Object;
  void ShowDocker(const std::wstring& guid) const;
  void HideDocker(const std::wstring& guid) const;
  VARIANT_BOOL IsDockerVisible(const std::wstring& guid) const;
};

class Workspaces : public Object {
 public:
  using Object::Object;
  kxhost::Workspace Item(const std::wstring& name) const;  // null for an unknown name
};

class Workspace : public Object {
 public:
  using Object::Object;
  std::wstring Name() const;
  VARIANT_BOOL Active() const;
  void Activate() const;
};

class CommandBars : public Object {
 public:
  using Object::Object;
  kxhost::CommandBar Item(const std::wstring& name) const;  // null for an unknown name
};

class CommandBar : public Object {
 public:
  using Object::Object;
  std::wstring Name() const;
  VARIANT_BOOL Visible() const;
  void SetVisible(VARIANT_BOOL visible) const;
  void NoArgCall() const;  // the bar's no-argument operation; counted only
  kxhost::Controls Controls() const;
};

class Controls : public Object {
 public:
  using Object::Object;
  LONG Count() const;
  kxhost::Control Item(LONG index) const;  // 1-based
  // Inserts at pos (1..Count+1) a button bound to the command; its texts are empty.
  kxhost::Control AddCustomButton(const std::wstring& categoryGuid, const std::wstring& commandId, LONG pos) const;
};

class Control : public Object {
 public:
  using Object::Object;
  std::wstring CommandID() const;
  std::wstring Caption() const;
  void SetCaption(const std::wstring& caption) const;
  std::wstring SecondText() const;  // the button's hint
  void SetSecondText(const std::wstring& text) const;
};

}  // namespace kxhost
