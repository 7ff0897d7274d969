/*
 * Implements the class factory for one key. Reference counting deletes the object when the count
 * reaches zero, and QueryInterface answers only IUnknown and IClassFactory. CreateInstance builds
 * the control through the factory, wraps it in a server object and asks that object for the
 * requested interface. LockServer only moves the factory's count, which DllCanUnloadNow reads.
 */
#include "QAxClassObject.h"

#include "QAxServerBase.h"

#include <ActiveQt/qaxfactory.h>

QAxClassObject::QAxClassObject(QAxFactory* factory, const QString& key) : factory_(factory), key_(key) {}

HRESULT QAxClassObject::QueryInterface(REFIID riid, void** ppvObject) {
  if (!ppvObject) return E_POINTER;
  *ppvObject = nullptr;
  if (riid != IID_IUnknown && riid != IID_IClassFactory) return E_NOINTERFACE;
  *ppvObject = static_cast<IClassFactory*>(this);
  AddRef();
  return S_OK;
}

ULONG QAxClassObject::AddRef() { return ++refs_; }

ULONG QAxClassObject::Release() {
  ULONG left = --refs_;
  if (left == 0) delete this;
  return left;
}

HRESULT QAxClassObject::CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) {
  if (!ppvObject) return E_POINTER;
  *ppvObject = nullptr;
  // Aggregating the control into an outer object is refused before anything is created.
  if (pUnkOuter) return CLASS_E_NOAGGREGATION;
  QAxFactory::ensureApplication();
  QObject* object = factory_->createObject(key_);
  if (!object) return E_UNEXPECTED;
  auto* server = new QAxServerBase(factory_, object);
  // The temporary reference keeps the server alive during QueryInterface; after Release, only the
  // caller's reference remains, if one was granted.
  server->AddRef();
  HRESULT hr = server->QueryInterface(riid, ppvObject);
  server->Release();  // deletes the control again when the id was refused
  return hr;
}

HRESULT QAxClassObject::LockServer(BOOL fLock) {
  if (fLock)
    factory_->addServerReference();
  else
    factory_->releaseServerReference();
  return S_OK;
}
