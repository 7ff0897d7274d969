/*
 * Backs the library's entry points. getClassObject matches the requested class id against each
 * key's classID and hands out a fresh class object. registerServer and unregisterServer keep an
 * in-process list of class registrations, guarded by one mutex. canUnloadNow answers from the
 * factory's count of live server objects and locks.
 */
#include "QAxClassObject.h"

#include <ActiveQt/qaxfactory.h>

#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>

namespace {

QMutex registryLock;
// The function-local static gives one list per process, built on first use.
QList<QAxClassRegistration>& registry() {
  static QList<QAxClassRegistration> classes;
  return classes;
}

// Walks backwards so that removeAt does not shift entries still to be checked; every entry with
// the id is removed, duplicates included.
void removeRegistration(const QUuid& classId) {
  auto& classes = registry();
  for (int i = classes.size() - 1; i >= 0; --i)
    if (classes[i].classId == classId) classes.removeAt(i);
}

}  // namespace

namespace QAxServer {

HRESULT getClassObject(QAxFactory* factory, REFCLSID clsid, REFIID iid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (!factory) return CLASS_E_CLASSNOTAVAILABLE;
  const QUuid wanted = qaxToQUuid(clsid);
  for (const QString& key : factory->featureList()) {
    // The first key whose class id matches wins; later keys with the same id are never reached.
    if (factory->classID(key) != wanted) continue;
    auto* classObject = new QAxClassObject(factory, key);
    classObject->AddRef();
    HRESULT hr = classObject->QueryInterface(iid, ppv);
    // Drops the temporary reference; if QueryInterface refused iid, this deletes the class object.
    classObject->Release();
    return hr;
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT registerServer(QAxFactory* factory) {
  if (!factory) return E_UNEXPECTED;
  QMutexLocker lock(&registryLock);
  for (const QString& key : factory->featureList()) {
    QAxClassRegistration entry{key,
                               factory->classID(key),
                               factory->interfaceID(key),
                               factory->eventsID(key),
                               factory->typeLibID(),
                               factory->appID()};
    // Removing any entry with the same class id first makes registration repeatable: registering
    // twice leaves a single entry.
    removeRegistration(entry.classId);
    registry().append(entry);
  }
  return S_OK;
}

HRESULT unregisterServer(QAxFactory* factory) {
  if (!factory) return E_UNEXPECTED;
  QMutexLocker lock(&registryLock);
  for (const QString& key : factory->featureList()) removeRegistration(factory->classID(key));
  return S_OK;
}

// A null factory reports S_OK, meaning the library may unload.
HRESULT canUnloadNow(QAxFactory* factory) { return factory && factory->serverReferences() > 0 ? S_FALSE : S_OK; }

QList<QAxClassRegistration> registeredClasses() {
  QMutexLocker lock(&registryLock);
  // Returns a copy, so callers read it without holding the lock.
  return registry();
}

}  // namespace QAxServer
