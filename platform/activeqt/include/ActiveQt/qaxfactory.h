#pragma once
// The class factory of a COM control library and the library's server entry
// points.
//
// A control library names its one class with QAXFACTORY_DEFAULT in one of its
// sources:
//
//   QAXFACTORY_DEFAULT(MyControl, "{class id}", "{interface id}",
//                      "{events id}", "{type library id}", "{application id}")
//
// which defines, exported with C linkage: qax_instantiate() (the library's
// factory), DllGetClassObject, DllRegisterServer, DllUnregisterServer,
// DllCanUnloadNow and DumpIDL.
//
// How a container (the host program's add-on page) creates the control and
// calls it:
//
//   void* lib = dlopen(path, RTLD_NOW | RTLD_LOCAL);
//   auto getClassObject = reinterpret_cast<HRESULT (*)(REFCLSID, REFIID, void**)>(
//       dlsym(lib, "DllGetClassObject"));
//   IClassFactory* cf = nullptr;
//   getClassObject(*kx::ParseGuid("{class id}"), IID_IClassFactory, (void**)&cf);
//   IAxServerObject* control = nullptr;   // <ActiveQt/IAxServerObject>
//   cf->CreateInstance(nullptr, IID_IAxServerObject, (void**)&control);
//   cf->Release();
//   QObject* object = control->qObject();  // the widget; show or embed it
//   QMetaObject::invokeMethod(object, "onHtmlLoad",
//                             Q_ARG(int, hostWindowAsInt), Q_ARG(int, 16));
//   ...
//   control->Release();                    // the last release deletes the widget
//
// Creating through the class object also calls the control's
// QAxBindable::createAggregate(), so QueryInterface on `control` reaches the
// control's extra interfaces (IObjectSafety for a page). The shorter road,
// qax_instantiate()->createObject(key), gives a bare widget owned by the
// caller, without server object or aggregate.
//
// Either road creates the QApplication when the process has none (a host
// that is no Qt program); it then lives as long as the process.
#include "qaxglobal.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QList>

#include <atomic>
#include <unknwn.h>

class QAX_EXPORT QAxFactory : public QObject {
 public:
  QAxFactory(const QUuid& libId, const QUuid& appId);
  ~QAxFactory() override;

  using QObject::metaObject;

  // Keys of the classes this library serves.
  virtual QStringList featureList() const = 0;
  // A new object for the key without parent, or null for an unknown key.
  virtual QObject* createObject(const QString& key) = 0;
  virtual const QMetaObject* metaObject(const QString& key) const = 0;

  // Ids of a class; by default from the class infos "ClassID", "InterfaceID"
  // and "EventsID" of its meta-object; null for an unknown key.
  virtual QUuid classID(const QString& key) const;
  virtual QUuid interfaceID(const QString& key) const;
  virtual QUuid eventsID(const QString& key) const;
  virtual QUuid typeLibID() const;
  virtual QUuid appID() const;
  // The class up to which methods are exposed (its own are not).
  virtual QString exposeToSuperClass(const QString& key) const;

  // Creates the QApplication when the process has none.
  static void ensureApplication();

  // Live server objects and class-object locks, for DllCanUnloadNow.
  void addServerReference() { ++server_refs; }
  void releaseServerReference() { --server_refs; }
  long serverReferences() const { return server_refs; }

 private:
  QUuid typelib;
  QUuid app;
  std::atomic<long> server_refs{0};
};

// What DllRegisterServer records for one class.
struct QAxClassRegistration {
  QString key;
  QUuid classId;
  QUuid interfaceId;
  QUuid eventsId;
  QUuid typeLibId;
  QUuid appId;
};

// The server side behind the entry points; each takes the library's factory.
namespace QAxServer {
QAX_EXPORT HRESULT getClassObject(QAxFactory* factory, REFCLSID clsid, REFIID iid, void** ppv);
QAX_EXPORT HRESULT registerServer(QAxFactory* factory);
QAX_EXPORT HRESULT unregisterServer(QAxFactory* factory);
QAX_EXPORT HRESULT canUnloadNow(QAxFactory* factory);
// Writes the type library's IDL: one dispatch interface of the public slots
// with COM types, one events interface of the signals, one coclass per key.
QAX_EXPORT HRESULT dumpIdl(QAxFactory* factory, const QString& outfile, const QString& version);
QAX_EXPORT QString idlText(QAxFactory* factory, const QString& version);
// Classes registered in this process (the stand-in for the class registry).
QAX_EXPORT QList<QAxClassRegistration> registeredClasses();
}  // namespace QAxServer

#define QAXFACTORY_EXPORT(IMPL, TYPELIB, APPID)                                                              \
  QAX_ENTRY_POINT QAxFactory* qax_instantiate() {                                                            \
    static IMPL factory{QUuid::fromString(QLatin1String(TYPELIB)), QUuid::fromString(QLatin1String(APPID))}; \
    return &factory;                                                                                         \
  }                                                                                                          \
  QAX_ENTRY_POINT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** ppv) {                        \
    return QAxServer::getClassObject(qax_instantiate(), clsid, iid, ppv);                                    \
  }                                                                                                          \
  QAX_ENTRY_POINT HRESULT DllRegisterServer() { return QAxServer::registerServer(qax_instantiate()); }       \
  QAX_ENTRY_POINT HRESULT DllUnregisterServer() { return QAxServer::unregisterServer(qax_instantiate()); }   \
  QAX_ENTRY_POINT HRESULT DllCanUnloadNow() { return QAxServer::canUnloadNow(qax_instantiate()); }           \
  QAX_ENTRY_POINT HRESULT DumpIDL(const QString& outfile, const QString& version) {                          \
    return QAxServer::dumpIdl(qax_instantiate(), outfile, version);                                          \
  }

#define QAXFACTORY_DEFAULT(Class, IIDClass, IIDInterface, IIDEvents, IIDTypeLib, IIDApp)      \
  namespace {                                                                                 \
  class QAxDefaultFactory : public QAxFactory {                                               \
   public:                                                                                    \
    QAxDefaultFactory(const QUuid& lib, const QUuid& app) : QAxFactory(lib, app) {}           \
    using QAxFactory::metaObject;                                                             \
    QStringList featureList() const override { return QStringList(QStringLiteral(#Class)); }  \
    QObject* createObject(const QString& key) override {                                      \
      if (key != QLatin1String(#Class)) return nullptr;                                       \
      ensureApplication();                                                                    \
      return new Class(nullptr);                                                              \
    }                                                                                         \
    const QMetaObject* metaObject(const QString& key) const override {                        \
      return key == QLatin1String(#Class) ? &Class::staticMetaObject : nullptr;               \
    }                                                                                         \
    QUuid classID(const QString& key) const override { return idFor(key, IIDClass); }         \
    QUuid interfaceID(const QString& key) const override { return idFor(key, IIDInterface); } \
    QUuid eventsID(const QString& key) const override { return idFor(key, IIDEvents); }       \
                                                                                              \
   private:                                                                                   \
    static QUuid idFor(const QString& key, const char* id) {                                  \
      return key == QLatin1String(#Class) ? QUuid::fromString(QLatin1String(id)) : QUuid();   \
    }                                                                                         \
  };                                                                                          \
  }                                                                                           \
  QAXFACTORY_EXPORT(QAxDefaultFactory, IIDTypeLib, IIDApp)
