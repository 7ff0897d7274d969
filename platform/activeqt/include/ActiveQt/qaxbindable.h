#pragma once
// Base of a widget that is served as a COM control. The server calls
// createAggregate() once when it wraps a new control; the object it returns
// answers the interface ids the server itself does not know.
#include "qaxaggregated.h"

class QAX_EXPORT QAxBindable {
  friend class QAxServerBase;

 public:
  QAxBindable();
  virtual ~QAxBindable();

  virtual QAxAggregated* createAggregate();

 protected:
  // The server object wrapping this control; null while not served.
  IUnknown* serverObject() const { return server_object; }

 private:
  IUnknown* server_object = nullptr;
};
