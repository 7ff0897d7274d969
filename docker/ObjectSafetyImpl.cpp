/*
 * Answers IObjectSafety for the aggregated control, reporting fixed options and accepting any
 * change request.
 */
#include "ObjectSafetyImpl.h"

long ObjectSafetyImpl::queryInterface(const QUuid& iid, void** iface) {
  if (!iface) return E_POINTER;
  *iface = nullptr;
  // Only IID_IObjectSafety is answered, and a match is handed out with one added reference, as COM
  // requires of QueryInterface.
  if (iid != IID_IObjectSafety) return E_NOINTERFACE;
  *iface = static_cast<IObjectSafety*>(this);
  AddRef();
  return S_OK;
}

HRESULT ObjectSafetyImpl::GetInterfaceSafetyOptions(REFIID, DWORD* pdwSupportedOptions, DWORD* pdwEnabledOptions) {
  if (!pdwSupportedOptions || !pdwEnabledOptions) return E_POINTER;
  *pdwSupportedOptions = INTERFACESAFE_FOR_UNTRUSTED_CALLER | INTERFACESAFE_FOR_UNTRUSTED_DATA;
  *pdwEnabledOptions = INTERFACESAFE_FOR_UNTRUSTED_CALLER | INTERFACESAFE_FOR_UNTRUSTED_DATA;
  return S_OK;
}

HRESULT ObjectSafetyImpl::SetInterfaceSafetyOptions(REFIID, DWORD, DWORD) { return S_OK; }
