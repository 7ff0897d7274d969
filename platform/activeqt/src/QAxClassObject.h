/*
 * Declares the IClassFactory that getClassObject creates per request. It holds the library's
 * factory and one class key, and counts its own references atomically. The destructor is private,
 * so the object ends only when Release reaches zero.
 */
#pragma once
// The class object DllGetClassObject hands out for one class key.
#include <QtCore/QString>

#include <atomic>
#include <unknwn.h>

class QAxFactory;

class QAxClassObject final : public IClassFactory {
 public:
  QAxClassObject(QAxFactory* factory, const QString& key);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) override;
  HRESULT STDMETHODCALLTYPE LockServer(BOOL fLock) override;

 private:
  ~QAxClassObject() = default;

  QAxFactory* factory_;
  QString key_;
  std::atomic<ULONG> refs_{0};
};
