#pragma once
// The host's add-on page: creates the docker control from its library by its
// class key, shows it in the host's docker and drives its fields and buttons
// the way a user does.
#include "kxhost/KxHost.h"

#include <string>

class QWidget;
struct IAxServerObject;

namespace kxhost::app {

class AddonPage {
 public:
  // Loads the library, creates the control through its class object and shows
  // it; throws ScriptError when any step fails.
  explicit AddonPage(const std::string& libraryPath);
  ~AddonPage();
  AddonPage(const AddonPage&) = delete;
  AddonPage& operator=(const AddonPage&) = delete;

  // FrameWork.ShowDocker, then onHtmlLoad(hostWindow, version) through the meta-object.
  void Load(const kxhost::Application& application, int hostWindow, int hostVersion);

  // "NAME=VALUE": a number for a spin box, an index for a combo box.
  void Set(const std::string& assignment);
  void Click(const std::string& name);
  // The field's value as the panel shows it.
  std::string Show(const std::string& name) const;

  // Releases the control (its widget goes with the last reference).
  void Close();

 private:
  QWidget* Child(const std::string& name) const;

  IAxServerObject* control_ = nullptr;
  QWidget* widget_ = nullptr;
};

}  // namespace kxhost::app
