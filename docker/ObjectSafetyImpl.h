#pragma once
// Tells the add-on page's script host that the control is safe to drive
// from the page and with the page's data.
#include <ActiveQt/QAxAggregated>

#include <objsafe.h>

class ObjectSafetyImpl : public QAxAggregated, public IObjectSafety {
 public:
  long queryInterface(const QUuid& iid, void** iface) override;

  QAXAGG_IUNKNOWN

  HRESULT STDMETHODCALLTYPE GetInterfaceSafetyOptions(REFIID riid, DWORD* pdwSupportedOptions,
                                                      DWORD* pdwEnabledOptions) override;
  HRESULT STDMETHODCALLTYPE SetInterfaceSafetyOptions(REFIID riid, DWORD dwOptionSetMask,
                                                      DWORD dwEnabledOptions) override;
};
