#pragma once
// An extra COM interface a control adds to its server object. The server
// asks the aggregate for every interface id it does not serve itself; the
// aggregate forwards IUnknown to the server (its controlling unknown).
#include "qaxglobal.h"

#include <unknwn.h>

class QObject;
class QWidget;
class QAxServerBase;

class QAX_EXPORT QAxAggregated {
  friend class QAxServerBase;

 public:
  // Fills *iface and adds a reference for an id the aggregate serves;
  // E_NOINTERFACE otherwise.
  virtual long queryInterface(const QUuid& iid, void** iface) = 0;

 protected:
  QAxAggregated() = default;
  virtual ~QAxAggregated();

  IUnknown* controllingUnknown() const { return controlling_unknown; }
  QWidget* widget() const;
  QObject* object() const { return the_object; }

 private:
  IUnknown* controlling_unknown = nullptr;
  QObject* the_object = nullptr;
};

// IUnknown of an aggregate: everything goes to the controlling unknown.
#define QAXAGG_IUNKNOWN                                                                \
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** iface) override {        \
    return controllingUnknown()->QueryInterface(iid, iface);                           \
  }                                                                                    \
  ULONG STDMETHODCALLTYPE AddRef() override { return controllingUnknown()->AddRef(); } \
  ULONG STDMETHODCALLTYPE Release() override { return controllingUnknown()->Release(); }
