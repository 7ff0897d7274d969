#include "RenderSupport.h"

#include "kxhost/Iids.h"

#include <QGuiApplication>

namespace kxhost::render {

void RequireGuiApplication() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) throw kx::HostError(E_FAIL, iid::Document);
}

}  // namespace kxhost::render
