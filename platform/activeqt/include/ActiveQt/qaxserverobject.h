#pragma once
// Interface of the server object that wraps a created control: it hands the
// Qt object out, so a container can call the control's slots by name through
// the meta-object (the part a dispatch interface plays on Windows).
#include "qaxglobal.h"

#include <unknwn.h>

class QObject;
class QWidget;

// {2D5E4DD2-0672-40CF-A532-F425B14A891B}
inline const IID IID_IAxServerObject = {0x2D5E4DD2, 0x0672, 0x40CF, {0xA5, 0x32, 0xF4, 0x25, 0xB1, 0x4A, 0x89, 0x1B}};

struct IAxServerObject : public IUnknown {
  virtual QObject* STDMETHODCALLTYPE qObject() const = 0;
  virtual QWidget* STDMETHODCALLTYPE widget() const = 0;

 protected:
  ~IAxServerObject() = default;
};
